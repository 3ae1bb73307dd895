// The inquiries: copies of records, lookups with their refusals, and the four list walks.
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "driver/device.hpp"
#include "input/pick.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "support/fresh_store.hpp"
#include "kernel/instance.hpp"

using namespace pictor;

namespace {

using Names = std::vector<std::string>;

// Builds small stores of structures and views through the public calls and compares what the
// inquiries answer with what was put in. The copies and lookups are tested one by one, while the
// walks run from a table of WalkCase entries, whose fill, call and change functions let one test
// body drive each listed walk. A walk begins with mode 0 and goes on with mode 1, and its position
// is kept between calls, not in the test's own variables, so an unfinished walk can reach into the
// next case. Log lines are compared whole: a refusal shows as 0 plus a line, an ordinary end as 0
// alone.
class Inquiry : public FreshStore {};

void open_view_named(const char* name) {
  Point a{0, 0};
  Point b{1, 0.5};
  open_view(name, a, b, 0, 0);
}

TEST_F(Inquiry, CopiesTheDisplayTheAttributesAndThePrompt) {
  DeviceInfo info{};
  inquire_display(info);
  const DeviceInfo& device = device_info();
  EXPECT_EQ(info.max_x, device.max_x);
  EXPECT_EQ(info.max_y, device.max_y);
  EXPECT_EQ(info.ndc_height, device.ndc_height);
  // The character cell is compared with fixed numbers, 14 high and 8 wide, while the fields above
  // follow whatever device_info() holds.
  EXPECT_EQ(info.char_height, 14);
  EXPECT_EQ(info.char_width, 8);

  // The six values all differ, so a copy that swapped two fields would fail a comparison below;
  // -77 also shows that the sign of an id survives.
  set_color(5);
  set_text_color(6);
  set_line_style(3);
  set_line_width(4);
  set_interior_style(0);
  set_element_id(-77);
  AttributeState a{};
  inquire_attributes(a);
  EXPECT_EQ(a.color, 5);
  EXPECT_EQ(a.text_color, 6);
  EXPECT_EQ(a.line_style, 3);
  EXPECT_EQ(a.line_width, 4);
  EXPECT_EQ(a.interior_style, 0);
  EXPECT_EQ(a.element_id, -77);

  set_prompt({0.25, 0.5}, 7, 3);
  Point position{};
  int16_t prompt_color = 0;
  int16_t erase_color = 0;
  inquire_prompt(position, prompt_color, erase_color);
  // 0.25 and 0.5 have exact binary forms, so plain equality holds whether they are kept as float
  // or double.
  EXPECT_EQ(position.x, 0.25);
  EXPECT_EQ(position.y, 0.5);
  EXPECT_EQ(prompt_color, 7);
  EXPECT_EQ(erase_color, 3);
}

// Each walk that hands out a name has a std::string form beside its room of char.
TEST_F(Inquiry, TheWalksGiveTheirNamesIntoStrings) {
  Point a{0, 0}, b{1, 0.5};
  open_view("V", a, b, 0, 0);
  open_structure("FIRST");
  open_structure("SECOND");
  post_structure_to_view("FIRST", "V");
  std::string name = "untouched";
  std::vector<std::string> structures, views, posted;
  // Mode 0 asks for the first entry and mode 1 for the next; a return of 0 ends the loop before
  // name is used again. The newest entry comes first: FIRST was opened before SECOND, so the walk
  // gives SECOND, then FIRST.
  for (int16_t mode = 0; inquire_structures(mode, name); mode = 1) structures.push_back(name);
  for (int16_t mode = 0; inquire_views(mode, name); mode = 1) views.push_back(name);
  for (int16_t mode = 0; inquire_structures_posted_to_view(mode, "V", name); mode = 1) posted.push_back(name);
  EXPECT_EQ(structures, (std::vector<std::string>{"SECOND", "FIRST"}));
  EXPECT_EQ(views, std::vector<std::string>{"V"});
  EXPECT_EQ(posted, std::vector<std::string>{"FIRST"});
  ASSERT_EQ(inquire_open_structure(name), 1);
  EXPECT_EQ(name, "SECOND");
  // Opening SECOND made it the open structure in place of FIRST, and closing it does not bring
  // FIRST back: the next inquiry answers 0.
  close_structure("SECOND");
  EXPECT_EQ(inquire_open_structure(name), 0);
  EXPECT_EQ(name, "SECOND") << "no answer leaves the string as it was";
}

// A name that is not found is an ordinary answer here: 0 with nothing logged, as the empty log at
// the end shows. Structures and views are named apart, so "V" is found as a view but not as a
// structure.
TEST_F(Inquiry, TellsWhetherNamesExistAndWhichStructureIsOpen) {
  char name[NAME_SIZE] = "untouched";
  EXPECT_EQ(structure_exists("S"), 0);
  EXPECT_EQ(view_exists("S"), 0);
  EXPECT_EQ(inquire_open_structure(name), 0);
  EXPECT_STREQ(name, "untouched");

  open_structure("S");
  open_view_named("V");
  EXPECT_EQ(structure_exists("S"), 1);
  EXPECT_EQ(structure_exists("V"), 0);
  EXPECT_EQ(view_exists("V"), 1);
  EXPECT_EQ(inquire_open_structure(name), 1);
  EXPECT_STREQ(name, "S");

  close_structure("S");
  EXPECT_EQ(inquire_open_structure(name), 0);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Inquiry, LooksUpSwitchesAndViewFields) {
  open_structure("S");
  Point a{0, 0};
  Point b{1, 0.5};
  open_view("V", a, b, 3, 1);
  int16_t on_off = -1;
  EXPECT_EQ(inquire_structure_visibility("S", on_off), 1);
  EXPECT_EQ(on_off, ON);
  structure_visibility("S", OFF);
  EXPECT_EQ(inquire_structure_visibility("S", on_off), 1);
  EXPECT_EQ(on_off, OFF);

  EXPECT_EQ(inquire_class_visibility("V", CLASS_NOTE, on_off), 1);
  EXPECT_EQ(on_off, ON);
  set_class_visibility("V", CLASS_NOTE, OFF);
  EXPECT_EQ(inquire_class_visibility("V", CLASS_NOTE, on_off), 1);
  EXPECT_EQ(on_off, OFF);
  // Visibility is kept for each class separately: CLASS_NOTE is off by now, yet CLASS_REFERENCE
  // still answers ON.
  EXPECT_EQ(inquire_class_visibility("V", CLASS_REFERENCE, on_off), 1);
  EXPECT_EQ(on_off, ON);

  int16_t background = -1;
  int16_t border = -1;
  EXPECT_EQ(inquire_view_attributes("V", background, border), 1);
  EXPECT_EQ(background, 3);
  EXPECT_EQ(border, 1);

  Point viewport_min{}, viewport_max{}, window_min{}, window_max{};
  EXPECT_EQ(inquire_view_transformation("V", viewport_min, viewport_max, window_min, window_max), 1);
  EXPECT_EQ(viewport_min.x, 0);
  EXPECT_EQ(viewport_min.y, 0);
  EXPECT_EQ(viewport_max.x, 1);
  EXPECT_EQ(viewport_max.y, 0.5);
  // The window as fitted to the viewport's proportions.
  EXPECT_FLOAT_EQ(window_min.x, -50);
  // The viewport is 1 wide and 0.5 high, so a window 100 wide, from -50 to 50, is 50 high, from
  // -25 to 25, with its middle at 0.
  EXPECT_FLOAT_EQ(window_min.y, -25);
  EXPECT_FLOAT_EQ(window_max.x, 50);
  EXPECT_FLOAT_EQ(window_max.y, 25);
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Inquiry, RefusedLookupsAreLoggedAndLeaveTheFieldsUnwritten) {
  open_structure("S");
  open_view_named("V");
  const Point unset{7, 7};
  // 99 here and {7, 7} in the points are marks that a refused call must not overwrite. The lambdas
  // below hold these variables by reference, so the loop can check them after each call.
  int16_t value = 99;
  int16_t other = 99;
  Point p1 = unset, p2 = unset, p3 = unset, p4 = unset;
  struct Case {
    std::function<int16_t()> call;
    std::string line;
  } cases[] = {
      {[&] { return inquire_structure_visibility("nope", value); },
       "Structure in INQUIRE STRUCTURE VISIBILITY does not exist nope"},
      {[&] { return inquire_view_attributes("nope", value, other); }, "View in INQUIRE VIEW ATTRIBUTES does not exist nope"},
      {[&] { return inquire_class_visibility("nope", 0, value); }, "View in INQUIRE CLASS VISIBILITY does not exist nope"},
      {[&] { return inquire_class_visibility("V", 3, value); }, "Invalid class specified in INQUIRE CLASS VISIBILITY "},
      {[&] { return inquire_class_visibility("V", -1, value); }, "Invalid class specified in INQUIRE CLASS VISIBILITY "},
      {[&] { return inquire_view_transformation("nope", p1, p2, p3, p4); },
       "View in INQUIRE VIEW TRANSFORMATION does not exist nope"},
      {[&] { return inquire_view_transformation("S", p1, p2, p3, p4); },
       "View in INQUIRE VIEW TRANSFORMATION does not exist S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Without the log of the earlier cases, the comparison below holds exactly the one line this
    // call wrote.
    std::filesystem::remove("qv.err");
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(log_lines(), (Lines{c.line}));
    EXPECT_EQ(value, 99);
    EXPECT_EQ(other, 99);
    for (const Point& p : {p1, p2, p3, p4}) {
      EXPECT_EQ(p.x, unset.x);
      EXPECT_EQ(p.y, unset.y);
    }
  }
}

// One list walk: what fills its list with "first" then "second" in list order, one call of
// it giving the entry as text, and a change of its list made while a walk stands between them.
struct WalkCase {
  const char* what;
  std::function<void()> fill;
  // Returns nonzero while it gives an entry. After a 0 the entry is no answer, though the walk
  // functions below still overwrite the string.
  std::function<int16_t(int16_t mode, std::string& entry)> call;
  Names entries;
  // The line expected when mode 1 is asked for while the list has entries but no walk is under
  // way.
  std::string misuse;
  // Run after the walk's first step. It has to leave at least one entry in the list, because a new
  // walk begun afterwards is expected to answer 1.
  std::function<void()> change;
};

// Each walk's entry as text.
int16_t walk_structures(int16_t mode, std::string& entry) {
  // Starts as the empty text, so that entry can be copied from it even when the inquiry gives
  // nothing and leaves the buffer unwritten.
  char name[NAME_SIZE] = "";
  const int16_t found = inquire_structures(mode, name);
  entry = name;
  return found;
}

int16_t walk_views(int16_t mode, std::string& entry) {
  char name[NAME_SIZE] = "";
  const int16_t found = inquire_views(mode, name);
  entry = name;
  return found;
}

int16_t walk_posted(int16_t mode, std::string& entry) {
  char name[NAME_SIZE] = "";
  // The view is fixed as "V", so fill has to open a view of that name. Before it exists, mode 1 is
  // still expected to answer 0 without a line.
  const int16_t found = inquire_structures_posted_to_view(mode, "V", name);
  entry = name;
  return found;
}

// structure/class/type/id
int16_t walk_picks(int16_t mode, std::string& entry) {
  PickEntry record{};
  const int16_t found = inquire_pick_list(mode, record);
  entry = std::string(record.structure) + "/" + std::to_string(record.element_class) + "/" +
          std::to_string(record.element_type) + "/" + std::to_string(record.element_id);
  return found;
}

// Puts a record into the pick list directly, with no input request. The structure is found by
// name, so it has to be opened first; fields of the body other than type and id stay zero.
void append_pick(const char* structure, int16_t element_class, int16_t type, int32_t id) {
  ElementBody body{};
  body.type = type;
  body.id = id;
  append_pick_record(find_structure(structure), element_class, body);
}

// "second" is opened before "first" because the newest structure heads the list.
void two_structures() {
  open_structure("second");
  open_structure("first");
}

std::vector<WalkCase> walk_cases() {
  // Structures, views and postings are walked newest first, so their fills make "second" before
  // "first"; pick records are walked in the order they were appended, so that fill appends "first"
  // first. "first/0/1/7" reads as structure "first", CLASS_GEOMETRY, LINE and id 7.
  return {
      {"structures", two_structures, walk_structures, {"first", "second"}, "Incorrect use of INQUIRE STRUCTURES ",
       [] { delete_structure("second"); }},
      {"structures, one added", two_structures, walk_structures, {"first", "second"},
       "Incorrect use of INQUIRE STRUCTURES ", [] { open_structure("third"); }},
      {"views",
       [] {
         open_view_named("second");
         open_view_named("first");
       },
       walk_views, {"first", "second"}, "Incorrect use of INQUIRE VIEWS ", [] { delete_view("second"); }},
      {"posted structures",
       [] {
         open_view_named("V");
         two_structures();
         post_structure_to_view("second", "V");
         post_structure_to_view("first", "V");
       },
       walk_posted, {"first", "second"}, "Incorrect use of INQUIRE STRUCTURES POSTED TO VIEW ",
       [] { delete_structure("second"); }},
      {"pick list",
       [] {
         two_structures();
         append_pick("first", CLASS_GEOMETRY, LINE, 7);
         append_pick("second", CLASS_REFERENCE, REF, -3);
       },
       walk_picks, {"first/0/1/7", "second/2/11/-3"}, "Incorrect use of INQUIRE PICK LIST ",
       [] {  // a new request empties the list and picks again
         free_pick_list();
         append_pick("second", CLASS_GEOMETRY, LINE, 1);
       }},
  };
}

TEST_F(Inquiry, WalksGiveTheirListInOrderAndMustBeginWithModeZero) {
  for (const WalkCase& w : walk_cases()) {
    SCOPED_TRACE(w.what);
    fresh_store();
    std::string entry = "unset";
    EXPECT_EQ(w.call(1, entry), 0);  // an empty list ends every walk silently
    EXPECT_TRUE(log_lines().empty());
    w.fill();
    // With entries in the list but no walk begun, mode 1 answers 0 and logs the misuse, while mode
    // 2 answers 0 silently, so the log holds one line after both calls.
    EXPECT_EQ(w.call(1, entry), 0);
    EXPECT_EQ(w.call(2, entry), 0);  // other modes go on without the check
    EXPECT_EQ(log_lines(), (Lines{w.misuse}));

    Names walked;
    for (int16_t mode = 0; w.call(mode, entry); mode = 1) walked.push_back(entry);
    EXPECT_EQ(walked, w.entries);
    EXPECT_EQ(w.call(1, entry), 0);  // the walk is over
    EXPECT_EQ(log_lines(), (Lines{w.misuse, w.misuse}));

    // A finished walk can be begun again. Mode 2 then steps like mode 1, giving the second entry
    // and after it the end.
    ASSERT_EQ(w.call(0, entry), 1);
    EXPECT_EQ(w.call(2, entry), 1);
    EXPECT_EQ(entry, w.entries[1]);
    EXPECT_EQ(w.call(2, entry), 0);  // walks outlive the store: end this one
  }
}

TEST_F(Inquiry, AWalkWhoseListChangedEndsAndTheNextOneBeginsAnew) {
  for (const WalkCase& w : walk_cases()) {
    SCOPED_TRACE(w.what);
    fresh_store();
    w.fill();
    std::string entry;
    ASSERT_EQ(w.call(0, entry), 1);
    w.change();  // the walk's position was the entry "second"
    // The first step after the change ends the walk silently. Only the step after that, with no
    // walk left to go on with, is logged as misuse.
    EXPECT_EQ(w.call(1, entry), 0);
    EXPECT_TRUE(log_lines().empty());
    EXPECT_EQ(w.call(1, entry), 0);
    EXPECT_EQ(log_lines(), (Lines{w.misuse}));
    EXPECT_EQ(w.call(0, entry), 1);
  }
}

TEST_F(Inquiry, APostedStructuresWalkEndsOnlyWhenItsOwnViewsListChanges) {
  struct Case {
    const char* what;
    std::function<void()> change;
    Names rest;  // what the walk gives after "R"
  };
  const Case cases[] = {
      {"posted to another view", [] { post_structure_to_view("P", "V2"); }, {"Q", "P"}},
      {"unposted from another view", [] { unpost_structure_from_view("Q", "V3"); }, {"Q", "P"}},
      {"nothing unposted from another view", [] { unpost_all_from_view("V2"); }, {"Q", "P"}},
      {"another view opened", [] { open_view_named("V4"); }, {"Q", "P"}},
      {"another view deleted", [] { delete_view("V3"); }, {"Q", "P"}},
      {"posted to the walked view", [] { post_structure_to_view("S", "V1"); }, {}},
      {"unposted from the walked view", [] { unpost_structure_from_view("P", "V1"); }, {}},
      {"the walked view deleted", [] { delete_view("V1"); }, {}},
      {"the walked view deleted and another made", [] {
         // The walk must end with its own view: "P", posted to the view made afterwards, must not
         // turn up in the rest.
         delete_view("V1");
         open_view_named("V5");
         post_structure_to_view("P", "V5");
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_store();
    for (const char* view : {"V1", "V2", "V3"}) open_view_named(view);
    for (const char* structure : {"P", "Q", "R", "S"}) open_structure(structure);
    // Leaves the list of "V1" as R, Q, P. "Q" goes to "V3" too, so that unposting it there changes
    // a list, while "V2" stays empty.
    for (const char* structure : {"P", "Q", "R"}) post_structure_to_view(structure, "V1");
    post_structure_to_view("Q", "V3");
    char name[NAME_SIZE] = "";
    ASSERT_EQ(inquire_structures_posted_to_view(0, "V1", name), 1);
    EXPECT_STREQ(name, "R");
    c.change();
    Names rest;
    while (inquire_structures_posted_to_view(1, "V1", name)) rest.push_back(name);
    EXPECT_EQ(rest, c.rest);
    EXPECT_TRUE(log_lines().empty());
  }
}

TEST_F(Inquiry, ThePostedStructuresWalkMovesTheViewsWalkToTheViewItLooksUp) {
  open_view_named("X");
  open_view_named("Y");
  open_view_named("Z");
  char name[NAME_SIZE] = "";
  ASSERT_EQ(inquire_views(0, name), 1);
  EXPECT_STREQ(name, "Z");
  // The lookup leaves "Y" as the next view to be given, so the views walk goes on with "Y" and
  // then "X".
  EXPECT_EQ(inquire_structures_posted_to_view(0, "Y", name), 0);  // nothing posted to "Y"
  ASSERT_EQ(inquire_views(1, name), 1);
  EXPECT_STREQ(name, "Y");
  EXPECT_EQ(inquire_views(1, name), 1);
  EXPECT_STREQ(name, "X");
  EXPECT_TRUE(log_lines().empty());

  // An unknown view leaves none to walk on from.
  ASSERT_EQ(inquire_views(0, name), 1);
  std::strcpy(name, "untouched");
  EXPECT_EQ(inquire_structures_posted_to_view(0, "nope", name), 0);
  EXPECT_STREQ(name, "untouched");
  // The views walk ends without a misuse line of its own: the log below holds only the refusal of
  // "nope".
  EXPECT_EQ(inquire_views(1, name), 0);
  EXPECT_EQ(log_lines(), (Lines{"View in INQUIRE STRUCTURES POSTED TO VIEW does not exist nope"}));
}

}  // namespace
