// The program's menus and commands in one table: every menu item and button with its label
// (and the short label of narrow screens), what it stands for, the menu it opens, the command
// it runs, its name on the command line and its Ctrl key. Menus, keys, the command line and
// "help" all read it; the menu layout is computed from it.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace qv::demo {

// The menus, by the number the program keeps as the one on screen; the buttons are a row of
// their own after the last menu. The commands of no menu are typed only.
enum Menu : int16_t {
  NO_MENU = 0,
  MAIN_MENU,
  ABOUT_MENU,
  LAST_ABOUT_MENU,
  LINES_MENU,
  CIRCLES_MENU,
  GET_POINT_MENU,
  DRAW_MENU,
  MODIFY_MENU,
  MODIFY_MORE_MENU,
  MODIFY_FILES_MENU,
  MEASURE_MENU,
  BUTTON_ROW,
};

// What an item stands for: the main loop, the About screen, GET POINT and the buttons tell
// their items apart by these.
enum Code : int16_t {
  NO_CODE = 0,  // an item that only opens a menu
  ABOUT,
  EXIT,
  CONTINUE,
  POINTS,
  DELETE_ELEMENT,
  UNDO,
  REDO,
  LINE_TWO_POINTS,
  LINE_HORIZONTAL,
  LINE_VERTICAL,
  LINE_PARALLEL,
  LINE_PERPENDICULAR,
  LINE_TANGENT_CIRCLE,
  LINE_TANGENT_TWO_CIRCLES,
  CIRCLE_THREE_POINTS,
  CIRCLE_TANGENT_LINE_POINT,
  CIRCLE_TANGENT_LINE_TWO_POINTS,
  CIRCLE_TANGENT_TWO_LINES,
  CIRCLE_TANGENT_TWO_LINES_POINT,
  CIRCLE_TANGENT_THREE_LINES,
  CIRCLE_TANGENT_TWO_CIRCLES,
  CIRCLE_TANGENT_CIRCLE_LINE,
  DRAW_CIRCLE,
  DRAW_ARC,
  DRAW_RECTANGLE,
  DRAW_POLYLINE,
  DRAW_TEXT,
  SAVE,
  SAVE_AS,
  HELP,
  MOVE,
  COPY,
  ROTATE,
  SCALE,
  MIRROR,
  ERASE,
  EXPLODE,
  PROPERTIES,
  OFFSET,
  TRIM,
  EXTEND,
  FILLET,
  CHAMFER,
  BREAK,
  OPEN,
  NEW,
  PRINT,
  DISTANCE,
  ANGLE,
  AREA,
  LIST,
  // The ways of GET POINT.
  POINT_OF_ELEMENT,
  POINT_AROUND_ARC,
  POINT_ALONG_LINE,
  POINT_LINES_MEET,
  POINT_LINE_MEETS_ARC,
  POINT_ARCS_MEET,
  POINT_TYPED,
  POINT_ON_SCREEN,
  POINT_RETURN,
  // The buttons.
  VIEW_ZOOM,
  VIEW_PAN,
  VIEW_FULL,
  VIEW_SAVE,
  VIEW_RESTORE,
  VIEW_CLEAR,
  HISTORY,
  SNAP,
  // The drafting aids.
  GRID,
  GRID_SNAP,
  ORTHO,
};

struct MenuItem {
  Menu menu;
  const char* label;
  Code code;
  void (*run)() = nullptr;            // the command the main loop runs for it (none: the code is handled where it is read)
  const char* name = nullptr;         // what the command line calls it (none: no name)
  Menu submenu = NO_MENU;             // the menu it opens
  const char* short_label = nullptr;  // where the screen has room for no more (none: the label)
  int16_t key = 0;                    // a Ctrl or function key that runs it at any question (0: none)
  bool takes_arguments = false;       // typed with words after its name, which it reads
  // The fewest letters of its name the command line takes for it, so that a name added later
  // leaves the shorter starts of the names before it as they were.
  int16_t fewest_letters = 2;
};

// Every item, menu by menu in the order they are shown; an item's place in it is its index.
std::span<const MenuItem> menu_items();
const MenuItem& menu_item(int16_t index);
// The indices of the items of a menu (or of the buttons): first to end - 1.
struct ItemRange {
  int16_t first;
  int16_t end;
  int size() const { return end - first; }
};
ItemRange items_of(Menu menu);
const char* menu_title(Menu menu);

// The item that runs a command or opens a menu: the one of that code, or of that name.
const MenuItem* item_of_code(Code code);
// A typed word (in any case) names the item whose name it is, or starts that name alone
// (with its fewest letters at least); otherwise it gives null and why.
const MenuItem* item_named(const std::string& word, std::string& why);
// A typed line: a command's name, and for one that takes them its arguments after a blank
// (`arguments` gets them, "" for none); otherwise as item_named().
const MenuItem* item_typed(const std::string& line, std::string& arguments, std::string& why);
// The item on a Ctrl key, or null.
const MenuItem* item_on_key(int16_t key);
// "help": the names the command line takes, on the message line.
void help_command();

}  // namespace qv::demo
