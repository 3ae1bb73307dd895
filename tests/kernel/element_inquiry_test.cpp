// Reading a structure back element by element: the order, the attributes and values as
// stored, a point array that outlives its element, and the refusals.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/pictor.hpp"
#include "support/fresh_store.hpp"

using namespace pictor;

namespace {

// Reads stored elements by position with inquire_element_count and inquire_element. SetUp fills
// one structure with five elements, each with its own id, and the helper at() reads one back,
// recording a failure unless the call returns 1. Positions start at 0 and follow the drawing order
// instead of the order of adding: line, polyline, circle, text, reference. The tests depend on
// these positions when they check classes, stored values, a deletion and the refusals.
class ElementInquiry : public FreshStore {
 protected:
  // Added out of their drawing order: a text, a line, a reference, a polyline and a circle.
  void SetUp() override {
    FreshStore::SetUp();
    open_structure("S");
    set_element_id(10);
    set_text_color(5);
    draw_text(1, {1, 2}, "note", 3, 2, 45);
    set_element_id(11);
    // Attributes stay current until they are set again, so this colour, the style and the width
    // also reach the polyline and the circle drawn later.
    set_color(-3);
    set_line_style(2);
    set_line_width(3);
    draw_line({0, 0}, {4, 5});
    set_element_id(12);
    draw_reference("OTHER", {7, 8}, 0, 2);
    set_element_id(13);
    set_interior_style(0);
    const Point corners[] = {{0, 0}, {3, 0}, {3, 3}};
    draw_polyline(MARKER_BOX, 1, 3, corners);
    set_element_id(14);
    draw_circle({-1, -1}, 6);
    // The structure is closed before any test reads it: the inquiries find it by name and need no
    // open structure.
    close_structure("S");
  }

  static ElementEntry at(int32_t position) {
    ElementEntry entry{};
    // A fatal ASSERT cannot be used in a function that returns a value. After a failure here the
    // caller goes on with the entry zeroed above.
    EXPECT_EQ(inquire_element("S", position, entry), 1);
    return entry;
  }
};

TEST_F(ElementInquiry, GivesTheElementsInDrawingOrderWithTheirClassAndId) {
  int32_t count = -1;
  ASSERT_EQ(inquire_element_count("S", count), 1);
  ASSERT_EQ(count, 5);
  struct Expected {
    int16_t element_class;
    int16_t type;
    int32_t id;
  } expected[] = {
      {CLASS_GEOMETRY, LINE, 11},     {CLASS_GEOMETRY, POLYLINE, 13}, {CLASS_GEOMETRY, CIRCLE, 14},
      {CLASS_NOTE, TEXT, 10},         {CLASS_REFERENCE, REF, 12},
  };
  for (int32_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    const ElementEntry e = at(i);
    EXPECT_EQ(e.element_class, expected[i].element_class);
    EXPECT_EQ(e.element.type, expected[i].type);
    EXPECT_EQ(e.element.id, expected[i].id);
  }
}

TEST_F(ElementInquiry, GivesTheAttributesAndValuesAsStored) {
  const ElementEntry line = at(0);
  // The colour index is kept as given, not brought into 0..15.
  EXPECT_EQ(line.element.color, -3);
  EXPECT_EQ(line.element.style, 2);
  EXPECT_EQ(line.element.width, 3);
  EXPECT_EQ(line.element.line.x2, 4);
  EXPECT_EQ(line.element.line.y2, 5);

  const ElementEntry polyline = at(1);
  EXPECT_EQ(polyline.element.interior, 0);
  EXPECT_EQ(polyline.element.polyline.marker, MARKER_BOX);
  EXPECT_EQ(polyline.element.polyline.closed, 1);
  ASSERT_EQ(polyline.element.polyline.count, 3);
  EXPECT_EQ(polyline.element.polyline.points[2].x, 3);
  EXPECT_EQ(polyline.element.polyline.points[2].y, 3);

  const ElementEntry circle = at(2);
  EXPECT_EQ(circle.element.circle.radius, 6);

  const ElementEntry text = at(3);
  EXPECT_EQ(text.element.color, 5);
  EXPECT_STREQ(text.element.text.text, "note");
  EXPECT_EQ(text.element.text.text_height, 3);
  EXPECT_EQ(text.element.text.angle, 45);

  const ElementEntry ref = at(4);
  EXPECT_STREQ(ref.element.ref.ref_name, "OTHER");
  // Scale 2 at angle 0 gives 2 * cos 0 = 2 in m00. The position {7, 8} sits in the third row, m20
  // and m21.
  EXPECT_EQ(ref.element.ref.transform.m00, 2);
  EXPECT_EQ(ref.element.ref.transform.m20, 7);
  EXPECT_EQ(ref.element.ref.transform.m21, 8);
}

TEST_F(ElementInquiry, APointArrayReadBackOutlivesItsElement) {
  const ElementEntry polyline = at(1);
  // The 13 is the polyline's id, whereas at(1) took its position.
  delete_element("S", 13);
  EXPECT_EQ(polyline.element.polyline.points[1].x, 3);
  int32_t count = 0;
  ASSERT_EQ(inquire_element_count("S", count), 1);
  EXPECT_EQ(count, 4);
  // Positions close up after a deletion: the circle moves from 2 to 1, so a position kept across a
  // deletion may name another element.
  EXPECT_EQ(at(1).element.id, 14);
}

TEST_F(ElementInquiry, RefusesAMissingStructureAndPositionsOutOfRange) {
  // The 99 in count and in the entry's id marks them as untouched: a refused inquiry must leave
  // its output as the caller had it.
  int32_t count = 99;
  ElementEntry entry{};
  entry.element.id = 99;
  EXPECT_EQ(inquire_element_count("NONE", count), 0);
  EXPECT_EQ(inquire_element("NONE", 0, entry), 0);
  // Positions for five elements run from 0 to 4. Here -1 is refused, unlike the inquiry by class,
  // where a negative index counts from the end.
  EXPECT_EQ(inquire_element("S", -1, entry), 0);
  EXPECT_EQ(inquire_element("S", 5, entry), 0);
  EXPECT_EQ(count, 99);
  EXPECT_EQ(entry.element.id, 99);
  EXPECT_EQ(log_lines(), (Lines{"Structure in INQUIRE ELEMENT COUNT does not exist NONE",
                                "Structure in INQUIRE ELEMENT does not exist NONE",
                                "Position in INQUIRE ELEMENT is out of range ",
                                "Position in INQUIRE ELEMENT is out of range "}));
}

}  // namespace
