// The three looks of the screen: sixteen colours, the four of the CGA and the one bit of the
// Hercules card, told apart by the size of the screen that inquire_display reports.
#include "look.hpp"

namespace qv::demo {

namespace {

constexpr const char* TITLE_TEXT = "Sextan (v 1.0)  Copyright (c) 2026 the QV project";

const Look SIXTEEN_COLORS{
    .area_color = 9,
    .drawing_color = 6,
    .title_color = 0,
    .menu_title_color = 2,
    .about_color = 1,
    .prompt_color = 0,
    .box_color = 2,
    .label_color = 1,
    .selected_box_color = 2,
    .selected_label_color = 0,
    .selection_inverts = false,
    .framed = false,
    .shadowed = true,
    .swatch_outline = 0,
    .selection_color = 15,
    .selection_width = 3,
    .grid_color = 8,  // dark grey: apart from the prompt's black
    .swatches = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    .swatch_of = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    .short_labels = false,
    .first_item = 20,
    .item_pitch = 25,
    .item_height = 15,
    .label_drop = 3,
    .title_drop = 10,
    .centred_title = false,
    .button_y = 1,
    .button_length = 40,
    .button_height = 15,
    .button_label_drop = 3,
    .title_start = {-45, -1},
    .title = TITLE_TEXT,
};

// Palette 0 of the CGA shows black, green, red and brown; the colour map sends the sixteen
// indices onto them four by four (red onto black, blue onto green, green onto red, white onto
// brown). Black labels on green boxes, brown text on black; the drawing keeps its brown.
// A pixel of the menu area is 1.25 units across and 1.7 up, so its items stand 17 pixels apart
// in boxes 13 pixels high, below a title 11 pixels down.
const Look FOUR_COLORS{
    .area_color = 0,
    .drawing_color = 6,
    .title_color = 1,
    .menu_title_color = 1,
    .about_color = 0,
    .prompt_color = 0,
    .box_color = 4,
    .label_color = 0,
    .selected_box_color = 1,
    .selected_label_color = 0,
    .selection_inverts = true,
    .framed = false,
    .shadowed = false,
    .swatch_outline = 1,
    .selection_color = 4,
    .selection_width = 3,
    .grid_color = 4,           // green: apart from the black of the prompt and the drawing
    .swatches = {2, 4, 3, 1},  // black, green, red, brown
    .swatch_of = {0, 3, 0, 2, 1, 2, 3, 1, 0, 3, 0, 2, 1, 2, 3, 1},
    .short_labels = true,
    .first_item = 34,
    .item_pitch = 29,
    .item_height = 22,
    .label_drop = 7,
    .title_drop = 19,
    .centred_title = true,
    .button_y = 0,
    .button_length = 46,
    .button_height = 19,
    .button_label_drop = 7.7,
    .title_start = {-48, -2.4},
    .title = "Sextan (v 1.0)  (c) 2026 QV",
};

// One bit: every view is cleared to dark whatever its colour, so everything is drawn lit on
// dark and erased dark; boxes are frames, and the selected item is a lit box. Taken elements
// are drawn dashed in dark over themselves.
const Look TWO_COLORS{
    .area_color = 0,
    .drawing_color = 0,
    .title_color = 1,
    .menu_title_color = 1,
    .about_color = 1,
    .prompt_color = 1,
    .box_color = 0,
    .label_color = 1,
    .selected_box_color = 1,
    .selected_label_color = 0,
    .selection_inverts = true,
    .framed = true,
    .shadowed = false,
    .swatch_outline = 1,
    .selection_color = 0,
    .selection_width = 1,
    .grid_color = 1,
    .swatches = {1, 0},  // lit, dark
    .swatch_of = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    .short_labels = false,
    .first_item = 20,
    .item_pitch = 25,
    .item_height = 12,  // the ninth item stays inside the menu area
    .label_drop = 3,
    .title_drop = 10,
    .centred_title = false,
    .button_y = 1,
    .button_length = 40,
    .button_height = 15,
    .button_label_drop = 3,
    .title_start = {-45, -1},
    .title = TITLE_TEXT,
};

const Look* chosen = &SIXTEEN_COLORS;

}  // namespace

void choose_look(const pictor::DeviceInfo& display) {
  if (display.max_x == 719 && display.max_y == 347) {
    chosen = &TWO_COLORS;
  } else if (display.max_x == 319 && display.max_y == 199) {
    chosen = &FOUR_COLORS;
  } else {
    chosen = &SIXTEEN_COLORS;
  }
}

const Look& look() { return *chosen; }

}  // namespace qv::demo
