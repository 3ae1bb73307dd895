// The menu area, the view-command buttons and the palette: drawn through Pictor, hit-tested
// against the boxes the drawing used.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <iterator>
#include <vector>

#include "demo.hpp"
#include "look.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// Draws the item menu, the button row and the palette, and turns clicks, keys and typed names into
// menu choices. Drawing and hit-testing work out places from the same origins in the shared demo
// state; those of the button row and palette are set when they are drawn, so drawing must come
// first. select_menu_item is the main loop: a menu key is rewritten as a click on its item,
// check_menu_hit finds what a click struck and leaves the result in demo, and the loop returns an
// item's code or runs a button's view command and asks again.
constexpr int16_t SHADOW_COLOR = 0;
constexpr int16_t FILLED = 0;
constexpr int16_t HOLLOW = 1;
constexpr double CORNER_RADIUS = 5;

struct Box {
  Point centre;
  double length;
  double width;
  // Points on the edge count as inside. A box of 90 by 10 centred on (0, 0) answers for x from -45
  // to 45 and y from -5 to 5.
  bool contains(const Point& p) const {
    return p.x >= centre.x - length / 2 && p.x <= centre.x + length / 2 && p.y >= centre.y - width / 2 &&
           p.y <= centre.y + width / 2;
  }
};

void draw_box(const Box& box, double corner_radius) {
  draw_rectangle(box.centre, box.length, box.width, corner_radius, 0);
}

void draw_label(const Point& at, const char* label) { draw_text(0, at, label, 0, 0, 0); }

// The width of a text cell in a view's world units.
double cell_width(const char* view) {
  Point viewport_min, viewport_max, window_min, window_max;
  inquire_view_transformation(view, viewport_min, viewport_max, window_min, window_max);
  DeviceInfo display{};
  inquire_display(display);
  const double pixels = (viewport_max.x - viewport_min.x) * display.max_x;
  // The viewport is a fraction of the screen, so its width times max_x is in pixels. A viewport
  // 0.25 wide on 640 pixels has 160; with a window 100 units wide and 8-pixel characters, a cell
  // is 8 * 100 / 160 = 5 units. A viewport without width gives 0 instead of a division by zero.
  return pixels > 0 ? display.char_width * (window_max.x - window_min.x) / pixels : 0;
}

// The face of an item or a button, filled while the interior style is FILLED.
void draw_face(const Box& box, bool selected) {
  set_color(selected ? look().selected_box_color : look().box_color);
  draw_box(box, CORNER_RADIUS);
  if (!look().framed) return;
  // The outline goes over the filled face, and the style returns to FILLED because the next box
  // drawn expects it. The colour is left changed, for the caller to restore.
  set_interior_style(HOLLOW);
  set_color(look().label_color);
  draw_box(box, CORNER_RADIUS);
  set_interior_style(FILLED);
}

// A box over its shadow, where the look has one.
void draw_raised(Box box, double shadow_offset) {
  // The shadow goes first so that the face covers all but its edge. A negative offset puts it to
  // the left and below.
  if (look().shadowed) {
    set_color(SHADOW_COLOR);
    draw_box({{box.centre.x + shadow_offset, box.centre.y + shadow_offset}, box.length, box.width}, CORNER_RADIUS);
  }
  draw_face(box, false);
}

Box item_box(int k) { return {menu_item_centre(k), 90, look().item_height}; }
// Labels start 40 units left of the centre, which is 5 in from the left edge of the 90-unit box.
// show_item reverses this sum to find the box again, so the two must change together.
Point item_label_start(int k) {
  const Point c = menu_item_centre(k);
  return {c.x - 40, c.y - look().label_drop};
}

// The label of an item shown selected or not; the whole box too where selection inverts it.
// The colours of new elements stay as they were.
void show_item(int16_t item, const Point& label_start, bool selected) {
  AttributeState kept;
  inquire_attributes(kept);
  if (look().selection_inverts) {
    set_interior_style(FILLED);
    draw_face({{label_start.x + 40, label_start.y + look().label_drop}, 90, look().item_height}, selected);
    set_interior_style(kept.interior_style);
  }
  set_text_color(selected ? look().selected_label_color : look().label_color);
  draw_label(label_start, shown_label(menu_item(item)));
  set_color(kept.color);
  set_text_color(kept.text_color);
}

Point button_centre(int k) { return {demo.fixed_origin.x + 25 + 50.0 * k, look().button_y}; }
// Not the drawn box: it reaches 5 units further left and stops short of the top.
bool button_hit(int k, const Point& p) {
  // Each button answers over 40 units of its 50-unit step: button 1 from 50 to 90 right of the
  // origin. A click in the 10 units before the next button hits nothing.
  const double left = demo.fixed_origin.x + 50.0 * k;
  return p.x >= left && p.x <= left + 40 && p.y >= demo.fixed_origin.y && p.y <= demo.fixed_origin.y + 15;
}

// The k-th place of the palette, row k / 4 from the bottom and column k % 4.
Box swatch_box(size_t k) {
  // Place 5 is row 1, column 1: its centre lies 13 right of and 7 above the palette's origin.
  // Boxes of 6 by 3 on steps of 8 by 5 leave gaps of 2 units, so a point falls in one swatch at
  // most.
  const size_t row = k / 4, column = k % 4;
  return {{demo.color_origin.x + 5 + 8.0 * column, demo.color_origin.y + 2 + 5.0 * row}, 6, 3};
}

bool menu_hit(const Point& p) {
  const auto [first, end] = items_of(demo.current_menu);
  for (int16_t i = first; i < end; ++i) {
    // i numbers the item in the whole menu table, k its place in the menu shown; positions are
    // worked out from k.
    const int k = i - first;
    if (!item_box(k).contains(p)) continue;
    open_structure_immediate(MENU);
    // The former highlight is taken off before its item and position are overwritten, since those
    // are what is needed to redraw it plain.
    if (demo.highlight_shown) show_item(demo.highlight_item, demo.highlight_position, false);
    demo.highlight_item = i;
    demo.highlight_position = item_label_start(k);
    demo.highlight_shown = true;
    show_item(i, demo.highlight_position, true);
    // Elements drawn from here on belong to the drawing again, not to the menu's structure.
    open_structure(DRAWING);
    demo.selected_item = i;
    demo.return_chosen = std::strcmp(menu_item(i).label, "Return") == 0;
    return true;
  }
  return false;
}

bool button_row_hit(const Point& p) {
  for (int k = 0; k < items_of(BUTTON_ROW).size(); ++k) {
    if (!button_hit(k, p)) continue;
    // The place in the row is stored, not the item's index. selected_item stays at -1 from
    // check_menu_hit, which is how select_menu_item tells a button from a menu item.
    demo.fixed_command = static_cast<int16_t>(k);
    return true;
  }
  return false;
}

// Sets the colour for both lines and text and notes it in swatch_chosen. A click between swatches
// changes nothing.
void palette_hit(const Point& p) {
  const std::vector<int16_t>& swatches = look().swatches;
  for (size_t k = 0; k < swatches.size(); ++k) {
    if (!swatch_box(k).contains(p)) continue;
    set_color(swatches[k]);
    set_text_color(swatches[k]);
    demo.swatch_chosen = swatches[k];
  }
}

bool same_label(const std::string& name, const char* label) {
  std::string l = label;
  // Drops the blanks that pad a label, so "return" matches "Return  ". For a label of blanks alone
  // the search gives npos, which plus 1 wraps to 0, and the whole text is erased.
  l.erase(l.find_last_not_of(' ') + 1);
  return name.size() == l.size() && std::equal(name.begin(), name.end(), l.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool names(const std::string& name, const MenuItem& item) {
  // Either label is accepted, whichever of them the screen shows; the short one may be null.
  return same_label(name, item.label) || (item.short_label && same_label(name, item.short_label));
}

}  // namespace

// Finds the screen position of something named: items of the current menu first, then buttons,
// then "swatch N". A name shared by an item and a button therefore means the item. When nothing
// matches, ndc is left as it was.
bool menu_place(const std::string& name, Point& ndc) {
  const auto [first, end] = items_of(demo.current_menu);
  for (int16_t i = first; i < end; ++i) {
    if (!names(name, menu_item(i))) continue;
    ndc = ndc_of(MENU_VIEW, menu_item_centre(i - first));
    return true;
  }
  const ItemRange buttons = items_of(BUTTON_ROW);
  for (int k = 0; k < buttons.size(); ++k) {
    if (!names(name, menu_item(static_cast<int16_t>(buttons.first + k)))) continue;
    // The middle of the box that answers, which lies left of and below the drawn one.
    ndc = ndc_of(FIXED_VIEW, {demo.fixed_origin.x + 20 + 50.0 * k, demo.fixed_origin.y + 7.5});
    return true;
  }
  int color = -1;
  if (std::sscanf(name.c_str(), "swatch %d", &color) == 1 && color >= 0 && color < 16) {
    // Colours that look alike share a swatch, so the index goes through swatch_of to the place
    // that shows it. The range check above matches the 16 entries of that array.
    ndc = ndc_of(COLOR_VIEW, swatch_box(look().swatch_of[color]).centre);
    return true;
  }
  return false;
}

const char* shown_label(const MenuItem& item) {
  // An item without a short label keeps its full one, even on a small screen.
  return look().short_labels && item.short_label ? item.short_label : item.label;
}

Point menu_item_centre(int k) {
  // Places count from 0 downwards: with a first_item of 20 and a pitch of 15, place 2 lies 50
  // below the origin.
  return {demo.menu_origin.x, demo.menu_origin.y - look().first_item - look().item_pitch * k};
}

// Replaces the current response with a click in the menu's view, so that keys take the same path
// as the mouse. The point must not be a reference into demo.response, which is cleared before the
// point is read.
void click_in_menu_area(const Point& at) {
  InputResponse& r = demo.response;
  r = {};
  r.type = LOCATOR;
  std::strcpy(r.view, MENU_VIEW);
  r.point = at;
}

// Digits 1 to 9 choose the first nine places and 0 the tenth, Enter chooses "Return", and another
// printable character the first item whose label begins with it, in either case. When it returns
// false the response has not been touched.
bool key_to_menu_click(int16_t key) {
  const ItemRange shown = items_of(demo.current_menu);
  const int items = shown.size();
  auto is = [&](int k, auto&& test) {
    // The bound is tested first, so that no item beyond the menu is looked at.
    return k < items && test(menu_item(static_cast<int16_t>(shown.first + k)).label);
  };
  int k = -1;
  if (key >= '1' && key <= '9') {
    k = key - '1';
  } else if (key == '0') {
    k = 9;
  } else if (key == KEY_ENTER) {
    for (int i = 0; i < items && k < 0; ++i)
      if (is(i, [](const char* label) { return std::strcmp(label, "Return") == 0; })) k = i;
  } else if (key > ' ' && key < 127) {
    const int letter = std::tolower(key);
    for (int i = 0; i < items && k < 0; ++i)
      if (is(i, [&](const char* label) { return std::tolower(static_cast<unsigned char>(label[0])) == letter; })) k = i;
  }
  // Catches a digit past the end as well: 7 in a menu of 5 items gives place 6 and is refused.
  if (k < 0 || k >= items) return false;
  click_in_menu_area(menu_item_centre(k));
  return true;
}

void draw_menu(Menu menu) {
  open_structure_immediate(MENU);
  empty_structure(MENU);
  AttributeState kept;
  inquire_attributes(kept);
  set_text_color(look().menu_title_color);
  set_interior_style(FILLED);
  set_line_style(0);
  const char* title = menu_title(menu);
  // Half the title's width is taken off the centre: 4 characters in cells of 5 units start 10
  // units to the left.
  const double title_x = look().centred_title
                            ? demo.menu_origin.x - std::strlen(title) * cell_width(MENU_VIEW) / 2
                            : demo.menu_origin.x - 20;
  draw_label({title_x, demo.menu_origin.y - look().title_drop}, title);
  const auto [first, end] = items_of(menu);
  for (int16_t i = first; i < end; ++i) {
    const int k = i - first;
    draw_raised(item_box(k), -4);
    set_text_color(look().label_color);
    draw_label(item_label_start(k), shown_label(menu_item(i)));
  }
  set_interior_style(HOLLOW);
  open_structure(DRAWING);
  set_color(kept.color);
  set_text_color(kept.text_color);
  // The old highlight went with the old menu. Left set, it would make the next hit redraw an item
  // of that menu over this one.
  demo.highlight_shown = false;
  demo.current_menu = menu;
}

void draw_fixed_menu() {
  set_window(FIXED_VIEW, 1, 20);
  // Read after set_window, which settles the window. button_centre, button_hit and menu_place all
  // measure from this corner.
  demo.fixed_origin = window_of(FIXED_VIEW).min;
  open_structure_immediate(FIXED_MENU);
  post_structure_to_view(FIXED_MENU, FIXED_VIEW);
  set_interior_style(FILLED);
  set_line_style(0);
  const ItemRange buttons = items_of(BUTTON_ROW);
  for (int k = 0; k < buttons.size(); ++k) {
    const Point c = button_centre(k);
    draw_raised({c, look().button_length, look().button_height}, -3);
    const char* label = shown_label(menu_item(static_cast<int16_t>(buttons.first + k)));
    // The long labels are blank-padded to one width.
    const double label_x = look().short_labels ? c.x - std::strlen(label) * cell_width(FIXED_VIEW) / 2 : c.x - 15;
    set_text_color(look().label_color);
    draw_label({label_x, c.y - look().button_label_drop}, label);
  }
  // The button row's structure is still open on return; whoever draws next must open their own, as
  // select_menu_item does.
  set_interior_style(HOLLOW);
}

void draw_color_menu() {
  set_window(COLOR_VIEW, 1, 20);
  // swatch_box measures from this corner, so it must be stored before the loop below draws and
  // before a click is tested.
  demo.color_origin = window_of(COLOR_VIEW).min;
  open_structure_immediate(COLOR_MENU);
  post_structure_to_view(COLOR_MENU, COLOR_VIEW);
  set_line_style(0);
  const std::vector<int16_t>& swatches = look().swatches;
  for (size_t k = 0; k < swatches.size(); ++k) {
    set_color(swatches[k]);
    set_interior_style(FILLED);
    draw_box(swatch_box(k), 0);
    set_color(look().swatch_outline);
    set_interior_style(HOLLOW);
    draw_box(swatch_box(k), 0);
  }
  set_interior_style(HOLLOW);
}

namespace {

// What choosing an item does here: its menu shown, its code handed to the caller.
int16_t chosen(const MenuItem& item) {
  // A submenu of 0 means that the item leads to no other menu, and the current one stays on show.
  if (item.submenu) draw_menu(item.submenu);
  return item.code;
}

std::string trimmed(const char* text) {
  std::string t = text;
  // Text of blanks alone becomes empty here, and the next line then erases from 0, which does no
  // harm.
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

}  // namespace

// A line typed at the menu is a menu key when it is one character (Enter alone is "Return"),
// and the name of a command, a menu or a button when it is a word.
int16_t select_menu_item() {
  open_structure(DRAWING);
  set_element_id(0);
  for (;;) {
    // A response left over from an earlier command is handled before a new one is asked for.
    if (!demo.response_pending) {
      before_request();
      NameSet asked = set_of(LOCATOR);
      name_set_add(asked, STRING);
      name_set_add(asked, WHEEL);
      name_set_add(asked, KEY);
      request_input(asked, 0, with_notice("Select menu item").c_str(), demo.response);
    }
    // Cleared before the response is acted on, because view_command can set it again, and the
    // tests after it rely on that.
    demo.response_pending = false;
    // A reference, not a copy: when key_to_menu_click rewrites the response as a click,
    // check_menu_hit sees the new one.
    const InputResponse& r = demo.response;
    if (r.type == CANCEL) continue;  // Escape clears the line
    if (r.type == WHEEL) {
      wheel_zoom(r);
      continue;
    }
    if (r.type == KEY) {
      // The editing keys act and ask again, or pass on a menu choice made meanwhile.
      if (!editing_key()) refuse("No command on that key");
      continue;
    }
    if (r.type == STRING) {
      const std::string typed = trimmed(r.text);
      // Two characters or more are a name; a single one, or an empty line, goes on to the menu
      // keys below.
      if (typed.size() > 1) {
        std::string why;
        const MenuItem* item = item_typed(typed, demo.arguments, why);
        if (!item) {
          refuse(why);
        } else if (item->menu != BUTTON_ROW) {
          return chosen(*item);
        } else {
          // The distance from the row's first item gives the button's place, the same number that
          // a click on it would store.
          demo.fixed_command = static_cast<int16_t>(item - &menu_item(items_of(BUTTON_ROW).first));
          view_command();
          // The view command ended on an answer meant for the menu. It stays pending, and the next
          // call takes it up without asking.
          if (demo.response_pending) return NO_CODE;
        }
        continue;
      }
      // The cast keeps characters above 127 positive, so they fail the printable test and are
      // refused.
      if (!key_to_menu_click(typed.empty() ? KEY_ENTER : static_cast<unsigned char>(typed[0]))) {
        refuse("No menu item for that key");
        continue;
      }
    }
    // A palette click has done its work by now but also returns false, so the loop goes on asking,
    // as after a miss.
    if (!check_menu_hit()) continue;
    if (demo.selected_item >= 0) return chosen(menu_item(demo.selected_item));
    view_command();
    if (demo.response_pending) return NO_CODE;
  }
}

// Clears the results of the last click, then sends this one to the area whose view it fell in.
// True means that an item or a button was hit; clicks in other views give false.
bool check_menu_hit() {
  demo.selected_item = -1;
  demo.fixed_command = -1;
  demo.return_chosen = false;
  const InputResponse& r = demo.response;
  const Point p = r.point;
  if (std::strcmp(r.view, MENU_VIEW) == 0) return menu_hit(p);
  if (std::strcmp(r.view, FIXED_VIEW) == 0) return button_row_hit(p);
  if (std::strcmp(r.view, COLOR_VIEW) == 0) palette_hit(p);
  return false;
}

}  // namespace qv::demo
