// Deleting elements by id and changing Ref elements: the lists, the log and the screen.
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "render/render.hpp"
#include "support/fresh_store.hpp"
#include "support/screen_view.hpp"
#include "kernel/instance.hpp"

using namespace pictor;

namespace {

using Ids = std::vector<int32_t>;

// Edits stored structures and checks the result in three places: the linked class lists, the error
// log and the pixels of a screen view "V". The helpers read the store directly, so list order,
// back links, names and matrices are compared without going through the dump. Tests of the lists
// need no posting; tests of the picture post a structure to "V" and look for the default colour
// around chosen world points. Cases that call fresh_store() start from a new store, so those that
// look at the screen open "V" again.
class Editing : public FreshStore {
 protected:
  // The view is opened after the base class has set up the store it belongs to.
  void SetUp() override {
    FreshStore::SetUp();
    open_screen_view("V");
  }
};

// The structure must exist. A missing one is reported by name through EXPECT, because ASSERT can't
// be used in a function that returns a value.
Structure& structure(const char* name) {
  Structure* s = find_structure(name);
  EXPECT_NE(s, nullptr) << name;
  return *s;
}

// The ids of a class list from head to tail; the links back from the tail must agree.
Ids ids(const char* name, int16_t element_class) {
  const Structure& s = structure(name);
  Ids found;
  // Starting from null makes the loop demand that the head has no link back.
  const Element* previous = nullptr;
  for (const Element* e = s.class_head[element_class]; e; e = e->next) {
    EXPECT_EQ(e->prev, previous);
    found.push_back(e->body.id);
    previous = e;
  }
  // For an empty list this demands a null tail, so a deletion that clears the head but leaves the
  // tail behind is noticed.
  EXPECT_EQ(s.class_tail[element_class], previous);
  return found;
}

// One element of every class for each id, in the structure opened now.
void add_elements(const char* name, const Ids& with_ids) {
  // Opening a name that already exists keeps its elements and adds to them; the deletion test
  // relies on this when it calls the helper twice for "A".
  open_structure(name);
  for (int32_t id : with_ids) {
    set_element_id(id);
    draw_line({0, 0}, {1, 1});
    draw_text(0, {0, 0}, "t", 1, 1, 0);
    // No structure "elsewhere" is created: a Ref may name one that doesn't exist, and nothing is
    // logged for it.
    draw_reference("elsewhere", {0, 0}, 0, 1);
  }
  close_structure(name);
}

// The index counts Refs from 0 in drawing order and must be within the list; running off the end
// is reported.
const Element& ref_element(const char* name, int index) {
  const Element* e = structure(name).class_head[CLASS_REFERENCE];
  for (int i = 0; i < index && e; ++i) e = e->next;
  EXPECT_NE(e, nullptr);
  return *e;
}

std::vector<std::string> ref_names(const char* name) {
  std::vector<std::string> names;
  for (const Element* e = structure(name).class_head[CLASS_REFERENCE]; e; e = e->next)
    names.push_back(e->body.ref.ref_name);
  return names;
}

// A horizontal line through the origin of the structure opened now.
void draw_mark() { draw_line({-2, 0}, {2, 0}); }

void draw_ref(int32_t id, const char* name, Point at, double angle = 0, double scale = 1) {
  set_element_id(id);
  draw_reference(name, at, angle, scale);
}

// Whether the default colour shows within half a unit of a world point of the screen view.
bool shows_at(Point p) { return pixels_in(2, {p.x - 0.5, p.y - 0.5}, {p.x + 0.5, p.y + 0.5}) > 0; }

TEST_F(Editing, DeleteRangeRemovesTheIdsInsideItFromEveryClassAndKeepsTheLinksWhole) {
  // Each id is held by three elements, one in each class, so a range must be applied to all three
  // lists. The widest case spans 2^32 ids, a count that doesn't fit in 32 bits.
  const Ids all{-3, -2, 0, 2, 3, 5};
  struct Case {
    int32_t first, last;
    Ids left;
  } cases[] = {
      {5, 3, all},                   // an empty range
      {-2, 2, {-3, 3, 5}},           // bounds included, negative ids too
      {-3, -3, {-2, 0, 2, 3, 5}},    // the head moves
      {5, 5, {-3, -2, 0, 2, 3}},     // the tail moves
      {INT32_MIN, INT32_MAX, {}},    // the list is left empty
      {-100, 1, {2, 3, 5}},          // longer than the ids held: each held id is looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    // Each case needs all six ids again, since the one before has deleted some.
    fresh_store();
    add_elements("S", all);
    delete_element_range("S", c.first, c.last);
    for (int16_t cls : {CLASS_GEOMETRY, CLASS_NOTE, CLASS_REFERENCE}) EXPECT_EQ(ids("S", cls), c.left) << cls;
    EXPECT_TRUE(log_lines().empty());
  }
}

// Enough elements for the id index to grow many times; ids spread in steps, some repeated.
TEST_F(Editing, DeleteRangeFindsEveryIdOfALargeStructureAndNoOther) {
  Ids all;
  // This gives 1000 different ids, -2000000 to 2091904 in steps of 4096, each used three times and
  // 1000 elements apart, so deleting one id means unlinking at three distant places.
  for (int32_t i = 0; i < 3000; ++i) all.push_back((i % 1000) * 4096 - 2000000);
  open_structure("S");
  for (int32_t id : all) {
    set_element_id(id);
    draw_line({0, 0}, {1, 1});
  }
  close_structure("S");
  // The cases run one after another on the same structure, and each takes ids the earlier ones
  // left. The first range is 101 ids long but holds the single id -1877120, three elements; the
  // last holds just the lowest id, -2000000.
  struct Case {
    int32_t first, last;
  } cases[] = {
      {-2000000 + 4096 * 30 - 50, -2000000 + 4096 * 30 + 50},  // shorter than the index: id by id
      {-2000000 + 4096 * 10, -2000000 + 4096 * 20},            // longer: every element looked at
      {-1000000, 1000000},
      {INT32_MIN, -1999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    delete_element_range("S", c.first, c.last);
    const size_t before = all.size();
    // The plain vector is the model: the same range is removed from it, and the list must then
    // match it in content and order.
    std::erase_if(all, [&](int32_t id) { return id >= c.first && id <= c.last; });
    // Shows that the range held something, so a case can't pass by deleting nothing.
    ASSERT_LT(all.size(), before);
    EXPECT_EQ(ids("S", CLASS_GEOMETRY), all);
  }
}

TEST_F(Editing, DeleteElementTakesOneStructureOrEveryStructureForTheEmptyName) {
  add_elements("A", {7, 1, 7});
  add_elements("B", {7, 2});
  // Id 7 stands at both ends of "A", so both copies must go and the middle element becomes head
  // and tail at once.
  delete_element("A", 7);
  EXPECT_EQ(ids("A", CLASS_GEOMETRY), (Ids{1}));
  EXPECT_EQ(ids("A", CLASS_REFERENCE), (Ids{1}));
  EXPECT_EQ(ids("B", CLASS_NOTE), (Ids{7, 2}));
  // "A" becomes {1, 7}, so that the empty name has an id 7 to find in both structures.
  add_elements("A", {7});
  delete_element("", 7);
  for (int16_t cls : {CLASS_GEOMETRY, CLASS_NOTE, CLASS_REFERENCE}) {
    EXPECT_EQ(ids("A", cls), (Ids{1}));
    EXPECT_EQ(ids("B", cls), (Ids{2}));
  }
}

TEST_F(Editing, DeletedElementsAreErasedWhereTheyShowAndTheOthersStay) {
  open_structure("C");
  draw_mark();
  open_structure("S");
  // Posting comes before the drawing, so the elements must appear on the screen as they are added.
  post_structure_to_view("S", "V");
  set_element_id(1);
  draw_line({-10, 10}, {10, 10});
  // The Ref shares id 1 with the upper line. It places the mark from x = 18 to 22 at y = -10,
  // clear of the lower line, which ends at x = 10.
  draw_reference("C", {20, -10}, 0, 1);
  set_element_id(2);
  draw_line({-10, -10}, {10, -10});
  // Without these checks the EXPECT_FALSE lines below would also pass if nothing had been drawn.
  ASSERT_TRUE(shows_at({0, 10}));
  ASSERT_TRUE(shows_at({20, -10}));

  delete_element("S", 1);
  EXPECT_FALSE(shows_at({0, 10}));
  EXPECT_FALSE(shows_at({20, -10}));  // the picture the Ref placed
  EXPECT_TRUE(shows_at({0, -10}));
}

TEST_F(Editing, UnknownStructuresAreLoggedAndChangeNothing) {
  // This Ref would match the calls below by name and by id, so it shows whether a call went on
  // after failing to find its structure.
  add_elements("S", {1});
  // The texts are compared as the library writes them. The empty name means every structure for
  // deletion, renaming and relative change, but for change_reference_abs it is an unknown name,
  // which leaves a space at the end of the line.
  struct Case {
    std::function<void()> call;
    std::string line;
  } cases[] = {
      {[] { delete_element("nope", 1); }, "Structure in DELETE ELEMENT or RANGE does not exist nope"},
      {[] { delete_element_range("nope", 0, 9); }, "Structure in DELETE ELEMENT or RANGE does not exist nope"},
      {[] { change_reference_name("nope", -1, "elsewhere", "x"); }, "Structure in CHANGE REFERENCE NAME does not exist nope"},
      {[] { change_reference_abs("nope", "elsewhere", -1, {1, 1}, 0, 1); }, "Structure in CHANGE REFERENCE ABS not exist nope"},
      {[] { change_reference_abs("", "elsewhere", -1, {1, 1}, 0, 1); }, "Structure in CHANGE REFERENCE ABS not exist "},
      {[] { change_reference_rel("nope", "", -1, {1, 1}, 0, 1); }, "Structure in CHANGE REFERENCE REL not exist nope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Each case starts without a log, so exactly one line is expected.
    std::filesystem::remove("qv.err");
    c.call();
    EXPECT_EQ(log_lines(), (Lines{c.line}));
    EXPECT_EQ(ids("S", CLASS_REFERENCE), (Ids{1}));
    EXPECT_EQ(ref_names("S"), (std::vector<std::string>{"elsewhere"}));
    // The calls that place or move would have brought this to 1.
    EXPECT_EQ(ref_element("S", 0).body.ref.transform.m20, 0);
  }
}

TEST_F(Editing, ChangeReferenceNameRenamesTheRefsOfTheNameAndIdSelected) {
  // "A" holds Refs to C, C and D with ids 1, 2 and 1. Name and id must both match: id 1 renames
  // the first and leaves D alone, -1 takes both Refs to C, and 3 matches nothing.
  struct Case {
    const char* structure;
    int32_t id;
    std::vector<std::string> a, b;
  } cases[] = {
      {"A", 1, {"E", "C", "D"}, {"C"}},
      {"A", -1, {"E", "E", "D"}, {"C"}},
      {"", -1, {"E", "E", "D"}, {"E"}},
      {"A", 3, {"C", "C", "D"}, {"C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.structure << "\" " << c.id);
    fresh_store();
    open_structure("A");
    draw_ref(1, "C", {0, 0});
    draw_ref(2, "C", {0, 0});
    draw_ref(1, "D", {0, 0});
    open_structure("B");
    // This Ref takes over id 1 from the last draw_ref; the case with the empty name and -1 is the
    // one that reaches it.
    draw_reference("C", {0, 0}, 0, 1);
    change_reference_name(c.structure, c.id, "C", "E");
    EXPECT_EQ(ref_names("A"), c.a);
    EXPECT_EQ(ref_names("B"), c.b);
  }
}

TEST_F(Editing, ChangeReferenceNameErasesTheOldPictureAndDrawsTheNewOne) {
  open_structure("C");
  draw_mark();
  open_structure("D");
  // The line of "D" lies 5 above its origin, so a Ref at (20, 0) shows it at (20, 5), and the old
  // and new pictures can be told apart.
  draw_line({-2, 5}, {2, 5});
  open_structure("W");
  post_structure_to_view("W", "V");
  draw_reference("C", {20, 0}, 0, 1);
  close_structure("W");
  ASSERT_TRUE(shows_at({20, 0}));

  change_reference_name("W", -1, "C", "D");
  EXPECT_FALSE(shows_at({20, 0}));
  EXPECT_TRUE(shows_at({20, 5}));

  // A new name without a structure is allowed: the old picture goes, nothing takes its place and
  // nothing is logged.
  change_reference_name("W", -1, "D", "missing");
  EXPECT_FALSE(shows_at({20, 5}));
  EXPECT_TRUE(log_lines().empty());
}

TEST_F(Editing, ALongNewReferenceNameIsCutAndLoggedAsStored) {
  open_structure("W");
  draw_reference("C", {0, 0}, 0, 1);
  // Of 26 letters the first 19 are kept, up to "s", and the log shows the name as it was cut.
  change_reference_name("W", -1, "C", "abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(ref_names("W"), (std::vector<std::string>{"abcdefghijklmnopqrs"}));
  EXPECT_EQ(log_lines(), (Lines{"String truncated - abcdefghijklmnopqrs"}));
}

void expect_placement(const Transform& m, Point position, double angle, double scale) {
  double k = 0;
  double a = 0;
  decompose_transform(m, k, a);
  EXPECT_NEAR(m.m20, position.x, 1e-4);
  EXPECT_NEAR(m.m21, position.y, 1e-4);
  EXPECT_NEAR(k, scale, 1e-5);
  // Degrees become radians through a rounded constant.
  EXPECT_NEAR(std::remainder(a - angle, 360.0), 0, 0.01);
}

TEST_F(Editing, ChangeReferenceAbsPlacesTheSelectedRefsAnew) {
  open_structure("W");
  draw_ref(1, "C", {3, 4}, 10, 1);
  draw_ref(2, "C", {3, 4}, 10, 1);
  draw_reference("D", {3, 4}, 10, 1);
  change_reference_abs("W", "C", 1, {10, 5}, 90, 2);
  expect_placement(ref_element("W", 0).body.ref.transform, {10, 5}, 90, 2);
  expect_placement(ref_element("W", 1).body.ref.transform, {3, 4}, 10, 1);
  change_reference_abs("W", "C", -1, {-1, -2}, 200, 0.5);
  expect_placement(ref_element("W", 0).body.ref.transform, {-1, -2}, 200, 0.5);
  expect_placement(ref_element("W", 1).body.ref.transform, {-1, -2}, 200, 0.5);
  expect_placement(ref_element("W", 2).body.ref.transform, {3, 4}, 10, 1);
}

TEST_F(Editing, ChangeReferenceAbsMovesThePictureOnTheScreen) {
  open_structure("C");
  draw_mark();
  open_structure("W");
  post_structure_to_view("W", "V");
  draw_reference("C", {-20, 0}, 0, 1);
  close_structure("W");
  change_reference_abs("W", "C", -1, {20.5, 10}, 90, 2);
  EXPECT_FALSE(shows_at({-20, 0}));
  EXPECT_TRUE(shows_at({20.5, 13}));  // turned upright and twice as long
  EXPECT_FALSE(shows_at({23, 10}));
}

TEST_F(Editing, ChangeReferenceRelMovesTurnsAndScalesFromThePlacementItFinds) {
  struct Case {
    Point offset;
    double angle_change, scale_factor;
    Point position;
    double angle, scale;
  } cases[] = {
      {{0, 0}, 0, 1, {10, 0}, 30, 2},      // no change, up to rounding
      {{1, 2}, 60, 1.5, {11, 2}, 90, 3},
      {{-10, 0}, 340, 0.25, {0, 0}, 10, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle_change << " " << c.scale_factor);
    fresh_store();
    open_structure("W");
    draw_reference("C", {10, 0}, 30, 2);
    change_reference_rel("W", "C", -1, c.offset, c.angle_change, c.scale_factor);
    expect_placement(ref_element("W", 0).body.ref.transform, c.position, c.angle, c.scale);
  }
}

TEST_F(Editing, ChangeReferenceRelWithoutARefNameTakesEveryRefOfEverySelectedStructure) {
  open_structure("A");
  draw_ref(1, "C", {0, 0});
  draw_ref(2, "D", {5, 0});
  open_structure("B");
  draw_ref(3, "C", {0, 5});

  // No Ref has id 9, yet both in "A" move: with an empty Ref name the id isn't looked at.
  change_reference_rel("A", "", 9, {1, 1}, 0, 1);
  expect_placement(ref_element("A", 0).body.ref.transform, {1, 1}, 0, 1);
  expect_placement(ref_element("A", 1).body.ref.transform, {6, 1}, 0, 1);
  expect_placement(ref_element("B", 0).body.ref.transform, {0, 5}, 0, 1);

  // Id 2 belongs to the Ref to "D", so name and id together select nothing in either structure.
  change_reference_rel("", "C", 2, {1, 1}, 0, 1);  // id 2 names no Ref to "C"
  expect_placement(ref_element("B", 0).body.ref.transform, {0, 5}, 0, 1);
  // The changes add up: the first Ref of "A" goes from (1, 1) to (2, 2), while the one in "B"
  // makes its first move, from (0, 5) to (1, 6).
  change_reference_rel("", "C", -1, {1, 1}, 0, 1);
  expect_placement(ref_element("A", 0).body.ref.transform, {2, 2}, 0, 1);
  expect_placement(ref_element("B", 0).body.ref.transform, {1, 6}, 0, 1);
}

// "W" is posted to "V" and places the open structure "C" at (-20, -10) and a Ref to "D" at
// (20, 10); each change below is followed by a mark added to "C".
TEST_F(Editing, ElementsAddedToTheOpenStructureShowWhereItsChangedRefsNowPlaceIt) {
  const Point before{-20, -10};
  const Point after{20, 10};
  struct Case {
    const char* what;
    std::function<void()> change;
    bool at_before, at_after;
  } cases[] = {
      {"abs", [&] { change_reference_abs("W", "C", -1, after, 0, 1); }, false, true},
      {"rel", [&] { change_reference_rel("W", "C", -1, {40, 20}, 0, 1); }, false, true},
      {"renamed away", [] { change_reference_name("W", -1, "C", "E"); }, false, false},
      // Only a change of a Ref that named the open structure rebuilds its placements.
      {"renamed to it", [] { change_reference_name("W", -1, "D", "C"); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_store();
    open_screen_view("V");
    open_structure("W");
    post_structure_to_view("W", "V");
    draw_reference("C", before, 0, 1);
    draw_reference("D", after, 0, 1);
    // "C" is opened last and stays open and empty during the change, so what shows afterwards
    // comes from the mark alone.
    open_structure("C");
    // The change has to come before the mark: the mark is then drawn at the placements kept for
    // the open structure, and stale ones would put it at the old point.
    c.change();
    draw_mark();
    EXPECT_EQ(shows_at(before), c.at_before);
    EXPECT_EQ(shows_at(after), c.at_after);
  }
}

}  // namespace

namespace {

// "W" is posted to "V" and places the closed structure "C" twice; after each change, the mark
// that "C" holds is deleted and must be erased wherever a Ref still places it.
TEST_F(Editing, AnElementDeletedFromAPlacedStructureIsErasedWhereverItsRefsNowPlaceIt) {
  const Point first{-20, -10};
  const Point second{20, 10};
  // The cases differ in how the Refs come to name "C" by the time of the deletion. After the
  // structure is renamed its Refs still place it, which the check before the deletion confirms.
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* holder;  // the name "C" goes by afterwards
  } cases[] = {
      {"as they are", [] {}, "C"},
      {"renamed with its structure", [] { change_structure_name("C", "E"); }, "E"},
      {"one of them deleted", [] { delete_element("W", 1); }, "C"},
      {"renamed away and back",
       [] {
         // With no structure "D", both Refs place nothing in between; the second call must bring
         // both pictures back.
         change_reference_name("W", -1, "C", "D");
         change_reference_name("W", -1, "D", "C");
       },
       "C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_store();
    open_screen_view("V");
    open_structure("C");
    // The colour is set outright because shows_at counts pixels of colour 2.
    set_color(2);
    set_element_id(7);
    draw_mark();
    open_structure("W");
    post_structure_to_view("W", "V");
    draw_ref(1, "C", first);
    draw_ref(2, "C", second);
    close_structure("W");
    c.change();
    // The second place is the one checked, because the case that deletes Ref 1 has already cleared
    // the first.
    ASSERT_TRUE(shows_at(second));
    // The deletion names the structure that holds the mark, not "W", so the places to erase must
    // be found through the Refs.
    delete_element(c.holder, 7);
    EXPECT_FALSE(shows_at(first));
    EXPECT_FALSE(shows_at(second));
  }
}

}  // namespace
