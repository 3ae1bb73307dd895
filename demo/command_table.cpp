// The table of menus and commands, and what the menus, the keys and the command line look up
// in it.
#include "command_table.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>
#include <vector>

#include "demo.hpp"

namespace qv::demo {

namespace {

// The short labels fit boxes 72 pixels (nine cells) wide and buttons four cells wide.
constexpr MenuItem ITEMS[] = {
    {NO_MENU, "Help", HELP, help_command, "help"},
    {NO_MENU, "History", HISTORY, history_command, "history", NO_MENU, nullptr, KEY_F2},
    {NO_MENU, "Snap", SNAP, snap_command, "snap", NO_MENU, nullptr, KEY_SNAP, true},
    {NO_MENU, "Grid", GRID, grid_command, "grid"},
    {NO_MENU, "Grid snap", GRID_SNAP, grid_snap_command, "gridsnap"},
    {NO_MENU, "Ortho", ORTHO, ortho_command, "ortho", NO_MENU, nullptr, KEY_ORTHO},

    {MAIN_MENU, "About QV", ABOUT, show_about, "about", ABOUT_MENU},
    {MAIN_MENU, "Points", POINTS, place_points, "points"},
    {MAIN_MENU, "Lines", NO_CODE, nullptr, "lines", LINES_MENU},
    {MAIN_MENU, "Circles", NO_CODE, nullptr, "circles", CIRCLES_MENU},
    {MAIN_MENU, "Delete", DELETE_ELEMENT, delete_elements, "delete"},
    {MAIN_MENU, "Exit", EXIT, nullptr, "exit"},
    {MAIN_MENU, "Draw", NO_CODE, nullptr, "draw", DRAW_MENU},
    {MAIN_MENU, "Undo", UNDO, undo_command, "undo", NO_MENU, nullptr, KEY_UNDO},
    {MAIN_MENU, "Redo", REDO, redo_command, "redo", NO_MENU, nullptr, KEY_REDO},

    {ABOUT_MENU, "Continue", CONTINUE},
    {ABOUT_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},

    {LAST_ABOUT_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},

    {LINES_MENU, "2 pts", LINE_TWO_POINTS, line_two_points},
    {LINES_MENU, "Horizontal", LINE_HORIZONTAL, [] { line_at_angle(0); }, nullptr, NO_MENU, "Horizntl"},
    {LINES_MENU, "Vertical", LINE_VERTICAL, [] { line_at_angle(90); }},
    {LINES_MENU, "Parallel", LINE_PARALLEL, parallel_lines},
    {LINES_MENU, "Perp To", LINE_PERPENDICULAR, perpendicular_lines},
    {LINES_MENU, "Tan Arc", LINE_TANGENT_CIRCLE, line_tangent_to_circle},
    {LINES_MENU, "Tan 2 Arcs", LINE_TANGENT_TWO_CIRCLES, line_tangent_to_two_circles, nullptr, NO_MENU, "Tan2Arcs"},
    {LINES_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},

    {CIRCLES_MENU, "3 points", CIRCLE_THREE_POINTS, circle_three_points},
    {CIRCLES_MENU, "Tan Ln Pt", CIRCLE_TANGENT_LINE_POINT, circle_tangent_line_through_point, nullptr, NO_MENU,
     "TanLn Pt"},
    {CIRCLES_MENU, "Tan Ln 2 Pts", CIRCLE_TANGENT_LINE_TWO_POINTS, circle_tangent_line_through_two_points, nullptr,
     NO_MENU, "TanLn2Pt"},
    {CIRCLES_MENU, "Tan 2 Lines", CIRCLE_TANGENT_TWO_LINES, circle_tangent_two_lines_with_radius, nullptr, NO_MENU,
     "Tan 2 Ln"},
    {CIRCLES_MENU, "Tan 2 Lns Pt", CIRCLE_TANGENT_TWO_LINES_POINT, circle_tangent_two_lines_through_point, nullptr,
     NO_MENU, "Tan2LnPt"},
    {CIRCLES_MENU, "Tan 3 Lines", CIRCLE_TANGENT_THREE_LINES, circle_tangent_three_lines, nullptr, NO_MENU, "Tan 3 Ln"},
    {CIRCLES_MENU, "Tan 2 Arcs", CIRCLE_TANGENT_TWO_CIRCLES, circle_tangent_two_circles, nullptr, NO_MENU, "Tan2Arcs"},
    {CIRCLES_MENU, "Tan Arc Ln", CIRCLE_TANGENT_CIRCLE_LINE, circle_tangent_circle_and_line, nullptr, NO_MENU,
     "TanArcLn"},
    {CIRCLES_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},

    {GET_POINT_MENU, "Element", POINT_OF_ELEMENT},
    {GET_POINT_MENU, "Around Arc", POINT_AROUND_ARC, nullptr, nullptr, NO_MENU, "Arnd Arc"},
    {GET_POINT_MENU, "Along Line", POINT_ALONG_LINE, nullptr, nullptr, NO_MENU, "Along Ln"},
    {GET_POINT_MENU, "Int 2 Lines", POINT_LINES_MEET, nullptr, nullptr, NO_MENU, "Int 2 Ln"},
    {GET_POINT_MENU, "Int Arc Ln", POINT_LINE_MEETS_ARC, nullptr, nullptr, NO_MENU, "IntArcLn"},
    {GET_POINT_MENU, "Int 2 Arcs", POINT_ARCS_MEET, nullptr, nullptr, NO_MENU, "Int2Arcs"},
    {GET_POINT_MENU, "Coordinate", POINT_TYPED, nullptr, nullptr, NO_MENU, "Coord."},
    {GET_POINT_MENU, "Screen", POINT_ON_SCREEN},
    {GET_POINT_MENU, "Return", POINT_RETURN},

    {DRAW_MENU, "Circle", DRAW_CIRCLE, circle_centre_radius, "circle"},
    {DRAW_MENU, "Arc", DRAW_ARC, arc_centre_start_end, "arc"},
    {DRAW_MENU, "Rectangle", DRAW_RECTANGLE, rectangle_two_corners, "rectangle"},
    {DRAW_MENU, "Polyline", DRAW_POLYLINE, polyline_points, "polyline"},
    {DRAW_MENU, "Text", DRAW_TEXT, text_at_point, "text"},
    {DRAW_MENU, "Save", SAVE, save_command, "save", NO_MENU, nullptr, KEY_SAVE},
    {DRAW_MENU, "Save as", SAVE_AS, save_as_command, "saveas"},
    {DRAW_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},
    {DRAW_MENU, "Modify", NO_CODE, nullptr, "modify", MODIFY_MENU},

    {MODIFY_MENU, "Move", MOVE, move_command, "move"},
    {MODIFY_MENU, "Copy", COPY, copy_command, "copy"},
    {MODIFY_MENU, "Rotate", ROTATE, rotate_command, "rotate"},
    {MODIFY_MENU, "Scale", SCALE, scale_command, "scale"},
    {MODIFY_MENU, "Mirror", MIRROR, mirror_command, "mirror"},
    {MODIFY_MENU, "Erase", ERASE, erase_command, "erase"},
    {MODIFY_MENU, "Explode", EXPLODE, explode_command, "explode"},
    {MODIFY_MENU, "More", NO_CODE, nullptr, nullptr, MODIFY_MORE_MENU},
    {MODIFY_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},

    {MODIFY_MORE_MENU, "Properties", PROPERTIES, properties_command, "properties", NO_MENU, "Props"},
    {MODIFY_MORE_MENU, "Offset", OFFSET, offset_command, "offset"},
    {MODIFY_MORE_MENU, "Trim", TRIM, trim_command, "trim"},
    {MODIFY_MORE_MENU, "Extend", EXTEND, extend_command, "extend"},
    {MODIFY_MORE_MENU, "Fillet", FILLET, fillet_command, "fillet"},
    {MODIFY_MORE_MENU, "Chamfer", CHAMFER, chamfer_command, "chamfer"},
    {MODIFY_MORE_MENU, "Break", BREAK, break_command, "break"},
    {MODIFY_MORE_MENU, "More", NO_CODE, nullptr, nullptr, MODIFY_FILES_MENU},
    {MODIFY_MORE_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},

    {MODIFY_FILES_MENU, "Open", OPEN, open_command, "open"},
    {MODIFY_FILES_MENU, "New", NEW, new_command, "new"},
    {MODIFY_FILES_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},
    {MODIFY_FILES_MENU, "Print", PRINT, print_command, "print", NO_MENU, nullptr, 0, false, 3},
    {MODIFY_FILES_MENU, "Measure", NO_CODE, nullptr, "measure", MEASURE_MENU},

    {MEASURE_MENU, "Distance", DISTANCE, distance_command, "dist"},
    {MEASURE_MENU, "Angle", ANGLE, angle_command, "angle"},
    {MEASURE_MENU, "Area", AREA, area_command, "area", NO_MENU, nullptr, 0, false, 3},
    {MEASURE_MENU, "List", LIST, list_command, "list", NO_MENU, nullptr, 0, false, 3},
    {MEASURE_MENU, "Return", NO_CODE, nullptr, nullptr, MAIN_MENU},

    // The long labels are blank-padded to one width.
    {BUTTON_ROW, "ZOOM  ", VIEW_ZOOM, nullptr, "zoom", NO_MENU, "ZOOM"},
    {BUTTON_ROW, "PAN   ", VIEW_PAN, nullptr, "pan", NO_MENU, "PAN"},
    {BUTTON_ROW, "FULL  ", VIEW_FULL, nullptr, "full", NO_MENU, "FULL"},
    {BUTTON_ROW, "SVIEW ", VIEW_SAVE, nullptr, "sview", NO_MENU, "SVW"},
    {BUTTON_ROW, "RVIEW ", VIEW_RESTORE, nullptr, "rview", NO_MENU, "RVW"},
    {BUTTON_ROW, "CLEAR ", VIEW_CLEAR, nullptr, "clear", NO_MENU, "CLR"},
};

// Indexed directly by the Menu value, so each title has to stand at its menu's number. The About
// screens, the typed-only commands and the button row have "" as theirs, and the three MODIFY
// menus share one title.
constexpr const char* TITLES[] = {"",     "MAIN",   "",       "",       "LINES",   "CIRCLES", "GET POINT",
                                  "DRAW", "MODIFY", "MODIFY", "MODIFY", "MEASURE", ""};
// BUTTON_ROW is the last Menu value, 12, so there are 13 titles. A menu added to the enum without
// a title stops the build here. The count alone is compared, so titles in the wrong order would
// still pass.
static_assert(std::size(TITLES) == BUTTON_ROW + 1);

// A menu's items stand together, the menus in the order of their numbers, so that each is a
// range of the table.
constexpr bool grouped_by_menu() {
  // Each item is compared with the one before it, hence the start at 1. Equal numbers are allowed,
  // since they are neighbours in one menu; only a step back to a lower number fails.
  for (size_t i = 1; i < std::size(ITEMS); ++i)
    if (ITEMS[i].menu < ITEMS[i - 1].menu) return false;
  return true;
}
// items_of() stops at the first item of another menu, so an item placed away from its group would
// never be shown in its menu. This makes such a table fail to compile.
static_assert(grouped_by_menu());

// Nine items fill the menu area of the CGA and the Hercules card.
constexpr bool every_menu_fits() {
  int in_menu = 0;
  for (size_t i = 0; i < std::size(ITEMS); ++i) {
    // The count goes on while the menu stays the same and starts again at 1 with the first item of
    // the next. This counts whole menus only because grouped_by_menu() holds; a split menu would
    // be counted in pieces.
    in_menu = i > 0 && ITEMS[i].menu == ITEMS[i - 1].menu ? in_menu + 1 : 1;
    // Only the button row is exempt. The typed-only commands of NO_MENU, six of them, are held to
    // nine as well.
    if (ITEMS[i].menu != BUTTON_ROW && in_menu > 9) return false;
  }
  return true;
}
// MAIN_MENU already holds nine items, so a tenth there stops the build; further commands need a
// submenu, as "More" opens from MODIFY_MENU.
static_assert(every_menu_fits());


}  // namespace

std::span<const MenuItem> menu_items() { return ITEMS; }

// The index is not checked: it must be from 0 to the table's size less 1. The state record uses -1
// for no item in selected_item and fixed_command, so callers have to rule that out first.
const MenuItem& menu_item(int16_t index) { return ITEMS[index]; }

// Two scans over the sorted table: the first passes the items of lower menus, the second those of
// this one. NO_MENU gives 0 to 6 and MAIN_MENU 6 to 15, the end being one past the last item. A
// menu without items would give an empty range, first equal to end.
ItemRange items_of(Menu menu) {
  const int16_t size = std::size(ITEMS);
  int16_t first = 0;
  while (first < size && ITEMS[first].menu < menu) ++first;
  int16_t end = first;
  while (end < size && ITEMS[end].menu == menu) ++end;
  return {first, end};
}

const char* menu_title(Menu menu) { return TITLES[menu]; }

// The first item of that code wins, so a code that is to be looked up must be used once. NO_CODE
// is shared by all the items that only open a menu: asking for it gives "Lines", whose run is
// null, and so run_command() returns false for it.
const MenuItem* item_of_code(Code code) {
  for (const MenuItem& item : ITEMS)
    if (item.code == code) return &item;
  return nullptr;
}

// Only the typed word is put in lower case, so the names in the table must be written in lower
// case to be found. On success `why` is left as it was.
const MenuItem* item_named(const std::string& word, std::string& why) {
  const std::string typed = lower(word);
  std::vector<const MenuItem*> started;
  for (const MenuItem& item : ITEMS) {
    if (!item.name) continue;
    // A full name wins at once, even when it also starts another: "grid" is Grid although
    // "gridsnap" begins with it.
    if (typed == item.name) return &item;
    // Print asks for three letters, so "pr" still means "properties" alone, and "pri" means
    // "print". One letter is never enough, as the default is two.
    if (typed.size() >= static_cast<size_t>(item.fewest_letters) && std::string_view(item.name).starts_with(typed))
      started.push_back(&item);
  }
  if (started.size() == 1) return started.front();
  if (started.empty()) {
    why = "Unknown command: " + word + " (help lists them)";
  } else {
    why = "Which command? " + typed + " starts";
    // The candidates are listed in table order: "sa" gives "Which command? sa starts save saveas".
    for (const MenuItem* item : started) {
      why += ' ';
      why += item->name;
    }
  }
  return nullptr;
}

// The first word is looked up alone, and counts only if its command takes arguments: "snap end"
// gives Snap with "end". Otherwise the whole line is taken as a name, so "undo now" is refused as
// unknown rather than run as "undo".
const MenuItem* item_typed(const std::string& line, std::string& arguments, std::string& why) {
  arguments.clear();
  const size_t blank = line.find_first_of(" \t");
  if (blank != std::string::npos) {
    // The reason from this first try is dropped; the lookup of the whole line below gives the one
    // the user sees.
    std::string not_one;
    const MenuItem* item = item_named(line.substr(0, blank), not_one);
    if (item && item->takes_arguments) {
      arguments = line.substr(line.find_first_not_of(" \t", blank));
      return item;
    }
  }
  return item_named(line, why);
}

const MenuItem* item_on_key(int16_t key) {
  // A key of 0 means the item has none; without the first test, a key value of 0 would match Help,
  // the first item. editing_key() calls run without checking it, so an item given a key must also
  // have a command.
  for (const MenuItem& item : ITEMS)
    if (item.key && item.key == key) return &item;
  return nullptr;
}

void help_command() {
  std::string names = "Commands:";
  for (const MenuItem& item : ITEMS) {
    if (!item.name) continue;
    names += ' ';
    names += item.name;
  }
  // The list replaces any notice still waiting, and with_notice() puts it before the next
  // question.
  demo.notice = names;
}

}  // namespace qv::demo
