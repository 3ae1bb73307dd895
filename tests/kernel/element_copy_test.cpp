// Reading a structure's elements back with INQUIRE ELEMENTS and storing them again with DRAW
// ELEMENT: the order of the walk, its end when the structure changes, exact copies, refusals.
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"

using namespace pictor;

namespace {

// Stores elements, reads them back and stores them again, comparing what comes out with what went
// in. The helper elements_of runs a whole walk over one structure, and ids_of reduces the result
// to ids, so a single comparison checks both content and order. The tests give elements distinct
// ids where order matters, and read the log to tell a quiet end from a refusal.
class ElementCopy : public FreshStore {};

std::vector<ElementBody> elements_of(const char* structure) {
  std::vector<ElementBody> found;
  ElementBody body;
  // Mode 0 begins the walk, and the loop's step then sets mode to 1 for each later call, which
  // continues it. A return of 0 ends the loop, so an empty structure yields an empty vector.
  for (int16_t mode = 0; inquire_elements(mode, structure, body); mode = 1) found.push_back(body);
  return found;
}

std::vector<int32_t> ids_of(const std::vector<ElementBody>& elements) {
  std::vector<int32_t> ids;
  for (const ElementBody& e : elements) ids.push_back(e.id);
  return ids;
}

// Added text, line, reference, circle: read back geometry first, then the notes, then the
// references, each class in the order of its adding.
TEST_F(ElementCopy, TheWalkGoesClassByClassInTheOrderOfAdding) {
  open_structure("S");
  set_element_id(1);
  draw_text(0, {0, 0}, "a", 0, 0, 0);
  set_element_id(2);
  draw_line({0, 0}, {1, 1});
  set_element_id(3);
  draw_reference("T", {0, 0}, 0, 1);
  set_element_id(4);
  draw_circle({0, 0}, 2);
  EXPECT_EQ(ids_of(elements_of("S")), (std::vector<int32_t>{2, 4, 1, 3}));
  int32_t counts[3];
  uint32_t removals = 0;
  ASSERT_EQ(inquire_element_counts("S", counts, removals), 1);
  // The counts stand in the same order as the walk: geometry (line and circle) 2, notes 1,
  // references 1.
  EXPECT_EQ((std::vector<int32_t>(counts, counts + 3)), (std::vector<int32_t>{2, 1, 1}));
  ElementBody body;
  // A negative index counts from the end of the class: with two geometry elements, -1 is the
  // circle with id 4 and -2 the line with id 2. The valid range is therefore -2 to 1, and both
  // neighbours of it, 2 and -3, give 0 below.
  for (const auto& [index, id] : {std::pair{0, 2}, {1, 4}, {-1, 4}, {-2, 2}}) {
    ASSERT_EQ(inquire_element("S", CLASS_GEOMETRY, index, body), 1) << index;
    EXPECT_EQ(body.id, id) << index;
  }
  EXPECT_EQ(inquire_element("S", CLASS_GEOMETRY, 2, body), 0);
  EXPECT_EQ(inquire_element("S", CLASS_GEOMETRY, -3, body), 0);
  // Additions leave the count of removals as it was; a deletion anywhere moves it.
  const uint32_t before = removals;
  draw_marker(MARKER_PLUS, {1, 1});
  inquire_element_counts("S", counts, removals);
  EXPECT_EQ(removals, before);
  delete_element("S", 1);
  inquire_element_counts("S", counts, removals);
  EXPECT_NE(removals, before);
  open_structure("EMPTY");
  EXPECT_TRUE(elements_of("EMPTY").empty());
  // An index out of range and a walk over an empty structure are ordinary answers of 0, not
  // refusals, so nothing may be logged.
  EXPECT_EQ(log_lines(), Lines{});
}

TEST_F(ElementCopy, TheWalkEndsWhenAnElementGoesAndRefusesWhatItCannotWalk) {
  open_structure("S");
  for (int32_t id = 1; id <= 3; ++id) {
    set_element_id(id);
    draw_line({0, 0}, {1, static_cast<double>(id)});
  }
  ElementBody body;
  ASSERT_EQ(inquire_elements(0, "S", body), 1);
  delete_element("S", 2);
  // The deletion comes between two steps, so the walk stops here although element 3 is still
  // stored. This first stop is silent, as the empty log on the next line shows.
  EXPECT_EQ(inquire_elements(1, "S", body), 0);
  EXPECT_EQ(log_lines(), Lines{});
  // The walk is already over, so going on with mode 1 now counts as misuse and is logged, unlike
  // the call before it. A mode 0 call on an unknown name is refused with a message of its own.
  EXPECT_EQ(inquire_elements(1, "S", body), 0);
  EXPECT_EQ(inquire_elements(0, "NONE", body), 0);
  EXPECT_EQ(log_lines(), (Lines{"Incorrect use of INQUIRE ELEMENTS ", "Structure in INQUIRE ELEMENTS does not exist NONE"}));
}

// Each structure keeps its own walk: walking two at once, step by step, reads each one's own
// elements, and mode 1 names the structure it goes on in.
TEST_F(ElementCopy, WalksThroughTwoStructuresGoOnSideBySide) {
  for (const char* name : {"A", "B"}) {
    open_structure(name);
    for (int32_t id = 1; id <= 3; ++id) {
      // A gets ids 1 to 3 and B gets 11 to 13, so every id tells which structure it was read from.
      set_element_id(name[0] == 'A' ? id : 10 + id);
      draw_line({0, 0}, {1, static_cast<double>(id)});
    }
    close_structure(name);
  }
  ElementBody a, b;
  std::vector<int32_t> ids;
  // When A's walk ends, && skips the call for B in that round. B has then handed out its three
  // elements but has not yet reported its end, which is why the first mode 1 call on B after the
  // loop returns 0 without a log line.
  for (int16_t mode = 0; inquire_elements(mode, "A", a) && inquire_elements(mode, "B", b); mode = 1) {
    ids.push_back(a.id);
    ids.push_back(b.id);
  }
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 11, 2, 12, 3, 13}));
  EXPECT_EQ(inquire_elements(1, "B", b), 0) << "B's walk ends by itself";
  EXPECT_EQ(log_lines(), Lines{});
  EXPECT_EQ(inquire_elements(1, "B", b), 0) << "and is over";
  EXPECT_EQ(inquire_elements(1, "NONE", b), 0);
  EXPECT_EQ(log_lines(),
            (Lines{"Incorrect use of INQUIRE ELEMENTS ", "Structure in INQUIRE ELEMENTS does not exist NONE"}));
}

// Every element read back and stored again elsewhere is the same element, header and points
// included, whatever the attributes are now.
TEST_F(ElementCopy, DrawElementStoresAnExactCopy) {
  open_structure("S");
  set_color(5);
  set_line_style(3);
  set_line_width(3);
  set_interior_style(0);
  set_element_id(42);
  const Point points[] = {{0, 0}, {1, 2}, {3, 1}, {4, 4}};
  draw_polyline(MARKER_NONE, 1, 4, points);
  draw_bspline(4, points);
  draw_rectangle({1, 1}, 4, 2, 0.5, 30);
  set_text_color(7);
  draw_text(1, {2, 3}, "copy me", 2, 1.5, 45);
  draw_reference("T", {1, 1}, 30, 2);
  const std::vector<ElementBody> original = elements_of("S");
  ASSERT_EQ(original.size(), 5u);

  // The colour, style and id set here differ from those stored in S. A copy that took its header
  // from the current attributes would show 1, 0 and 0 and fail the checks below.
  open_structure("COPY");
  set_color(1);
  set_line_style(0);
  set_element_id(0);
  // The copies have to be stored before S is emptied, because a body read from S refers to its
  // points through a pointer. After that only the types of the originals are read.
  for (const ElementBody& e : original) draw_element(e);
  empty_structure("S");  // the copies own their points
  const std::vector<ElementBody> copy = elements_of("COPY");
  ASSERT_EQ(copy.size(), original.size());
  for (size_t i = 0; i < copy.size(); ++i) {
    SCOPED_TRACE(i);
    const ElementBody& c = copy[i];
    EXPECT_EQ(c.type, original[i].type);
    EXPECT_EQ(c.id, 42);
    // Text was stored with the text colour 7, everything else with colour 5. Text and references
    // carry style 0 even though style 3 was set when they were drawn.
    EXPECT_EQ(c.color, c.type == TEXT ? 7 : 5);
    EXPECT_EQ(c.style, c.type == TEXT || c.type == REF ? 0 : 3);
  }
  EXPECT_EQ(copy[0].polyline.count, 4);
  EXPECT_EQ(copy[0].polyline.closed, 1);
  EXPECT_EQ(copy[0].polyline.points[3].y, 4);
  EXPECT_EQ(copy[1].curve.points[1].x, 1);
  EXPECT_EQ(copy[2].rect.angle, 30);
  EXPECT_STREQ(copy[3].text.text, "copy me");
  EXPECT_EQ(copy[3].text.angle, 45);
  EXPECT_STREQ(copy[4].ref.ref_name, "T");
  EXPECT_EQ(log_lines(), Lines{});
}

TEST_F(ElementCopy, DrawElementRefusesWhatNoDrawOperationWouldStore) {
  ElementBody line{};
  line.type = LINE;
  line.line = {0, 0, 1, 1};
  line.width = 1;
  line.interior = 1;
  // The line is valid in itself, so the missing open structure is the reason for this refusal.
  draw_element(line);
  EXPECT_EQ(log_lines(), Lines{"No structure open in DRAW ELEMENT "});

  open_structure("S");
  // This and the next three bodies start from the valid line and spoil one thing each: the type,
  // the length, a coordinate or the style.
  ElementBody unknown = line;
  unknown.type = 12;
  ElementBody zero_length = line;
  zero_length.line = {1, 1, 1, 1};
  ElementBody not_finite = line;
  not_finite.line.x2 = NAN;
  ElementBody bad_style = line;
  bad_style.style = 8;
  ElementBody short_polyline{};
  short_polyline.type = POLYLINE;
  const Point one[] = {{0, 0}};
  short_polyline.polyline = {MARKER_NONE, 0, 1, const_cast<Point*>(one)};
  ElementBody no_points = short_polyline;
  // The count of 2 would be enough points, but there is no array behind it.
  no_points.polyline = {MARKER_NONE, 0, 2, nullptr};
  ElementBody unending_text{};
  unending_text.type = TEXT;
  // Filling all TEXT_SIZE bytes leaves no room for a terminating zero, so the text has no end
  // within its field.
  std::memset(unending_text.text.text, 'a', TEXT_SIZE);
  for (const ElementBody& bad : {unknown, zero_length, not_finite, bad_style, short_polyline, no_points, unending_text}) {
    // Each round starts from a fresh store, so the log must hold exactly the one line that this
    // body causes.
    fresh_store();
    open_structure("S");
    draw_element(bad);
    EXPECT_EQ(log_lines(), Lines{"Invalid element specified in DRAW ELEMENT "}) << bad.type;
  }
  EXPECT_TRUE(elements_of("S").empty());
}

}  // namespace
