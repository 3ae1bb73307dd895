// How the program draws its screen on the display it found: the colours of its areas, boxes,
// labels, highlight, prompt and palette, and the sizes its menus take where the screen has few
// pixels. The driver's colour map is left as it is; the program chooses indices that show.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "qv/pictor.hpp"

namespace qv::demo {

struct Look {
  int16_t area_color;          // the menu area, the button row, the palette and the title bar
  int16_t drawing_color;       // the drawing area
  int16_t title_color;         // the title line
  int16_t menu_title_color;
  int16_t about_color;         // the About text, over the drawing area
  int16_t prompt_color;        // prompts and typed text; erased in the drawing area's colour
  int16_t box_color;           // item and button boxes
  int16_t label_color;
  int16_t selected_box_color;  // the item hit last (when selection_inverts)
  int16_t selected_label_color;
  bool selection_inverts;      // the whole box changes colour, not its label alone
  bool framed;                 // boxes get an outline in label_color (a one-bit screen)
  bool shadowed;               // boxes stand on a black shadow
  int16_t swatch_outline;
  int16_t selection_color;  // taken elements, dashed over the drawing in this width
  int16_t selection_width;
  int16_t grid_color;             // the dots of the drawing area's grid
  std::vector<int16_t> swatches;  // the colour of each palette place: those that look different
  std::array<uint8_t, 16> swatch_of;  // the place whose swatch shows like each colour index
  bool short_labels;              // labels that fit boxes a few pixels wide

  // In the menu area's window: the first item's centre below the area's top, the distance
  // between items, an item box's height, its label's baseline below the box's centre, the
  // menu title's baseline below the top, and whether that title is centred.
  double first_item;
  double item_pitch;
  double item_height;
  double label_drop;
  double title_drop;
  bool centred_title;
  // In the button row's window (-150..150 by -10..10): a button's centre height, its size and
  // its label's baseline below its centre. Labels are centred on their buttons.
  double button_y;
  double button_length;
  double button_height;
  double button_label_drop;
  // In the title bar's window: where the title line starts, and the line.
  pictor::Point title_start;
  const char* title;
};

// Chosen once from what inquire_display says of the display, before anything is drawn.
void choose_look(const pictor::DeviceInfo& display);
const Look& look();

}  // namespace qv::demo
