// Primitive elements: the DRAW operations, which check and build one element body each, and
// add_element, which completes it from the current attributes, stores it and draws it.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>

#include "render/pick_index.hpp"
#include "qv/pictor.hpp"
#include "store/call.hpp"
#include "kernel/store.hpp"
#include "render/bounds.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"
#include "store/element_kind.hpp"

namespace pictor {

// Nulling the pointer makes a second release of the same body harmless. Bodies travel by value,
// though, so a copy still held by a caller keeps the old pointer and must not be released again.
void release_points(ElementBody& body) {
  if (Point** points = owned_points(body)) {
    delete[] *points;
    *points = nullptr;
  }
}

// Gives the body its own array in place of the caller's. The type must already be set, since it
// decides which member receives the count and the pointer. On failure the body is left unchanged,
// so callers simply return: in draw_element it still points at the caller's array, which must not
// be freed here.
bool copy_point_array(ElementBody& body, int32_t count, const Point* points) {
  // The nothrow form turns a lack of memory into a reported error. A count of 0 still yields a
  // non-null array, so it is not mistaken for a failure.
  Point* copy = new (std::nothrow) Point[std::max<int32_t>(count, 0)];
  if (!copy) {
    report_error("Unable to allocate points for POLYLINE or BSPLINE", "");
    return false;
  }
  std::copy(points, points + std::max<int32_t>(count, 0), copy);
  if (body.type == POLYLINE) {
    body.polyline.count = count;
    body.polyline.points = copy;
  } else {
    body.curve.count = count;
    body.curve.points = copy;
  }
  return true;
}

// Undoes allocate_element in reverse: the body lets go of what it holds while the element still
// exists, then the destructor runs by hand, because the pool deals in raw room, and the room goes
// back last.
void free_element(Element* element) {
  ++current().store.element_releases;
  element->body.release();
  element->~Element();
  current().store.element_pool.release(element);
}

// Numbers the elements of each class list anew from 1, once the numbers have run out.
static void renumber(Structure* s) {
  // Order is kept within each list but not between lists. With lists of 3, 5 and 0 elements the
  // highest number is 5, so the next element appended to any list gets 6 and still exceeds all
  // before it.
  uint32_t last = 0;
  for (Element* head : s->class_head) {
    uint32_t seq = 0;
    for (Element* e = head; e; e = e->next) e->seq = ++seq;
    last = std::max(last, seq);
  }
  s->last_seq = last;
}

// Puts the element at the tail of its class list, so list order is the order of adding and the
// numbers rise along it. The class indexes class_head and class_tail directly and must be 0, 1 or
// 2.
void append_element(Structure* s, Element* e, int16_t element_class) {
  // Must come before the increment, which would otherwise wrap to 0 and break the rising order.
  if (s->last_seq == UINT32_MAX) renumber(s);
  e->seq = ++s->last_seq;
  s->by_id.add(e);
  e->next = nullptr;
  e->prev = s->class_tail[element_class];
  if (e->prev) e->prev->next = e;
  else s->class_head[element_class] = e;
  s->class_tail[element_class] = e;
  count_reference(e->body, 1);
  index_element_added(*s, e);
  extents_changed(s);
  // The handler runs last, when the element is already numbered, linked and indexed, but before
  // store_element has drawn it. It is given a copy of the body, and nothing here touches the
  // element after the call.
  if (current().store.change_handler) {
    const ElementBody added = e->body;
    tell_change(*s, ELEMENT_ADDED, *e, nullptr, &added);
  }
}

// Overwrites whatever header the body had with the attributes in force now, so a later change of
// attribute leaves stored elements alone. draw_element goes straight to store_element to keep the
// header it was given.
static void complete_header(ElementBody& body) {
  const AttributeState& a = current().store.attributes;
  // Markers, texts and references take no line attributes. They get the fixed style 0 and width 1,
  // whatever is currently set.
  const bool plain = body.type == MARKER || body.type == TEXT || body.type == REF;
  body.id = a.element_id;
  body.color = body.type == TEXT ? a.text_color : a.color;
  body.style = plain ? 0 : a.line_style;
  body.width = plain ? 1 : a.line_width;
  // Only shapes that enclose an area take the current interior style. An open polyline, a line or
  // an arc is given 1, hollow.
  const bool area = body.type == CIRCLE || body.type == RECT || body.type == ELLIPSE || body.type == ARROW ||
                    (body.type == POLYLINE && body.polyline.closed);
  body.interior = area ? a.interior_style : 1;
}

// Returns null after reporting when either the pool or the body's take fails. The points of the
// body passed in are not released here on failure; store_element does that.
Element* allocate_element(const ElementBody& body) {
  void* room = current().store.element_pool.allocate();
  Element* e = room ? new (room) Element{} : nullptr;
  if (!e || !e->body.take(body)) {
    if (e) {
      e->~Element();
      current().store.element_pool.release(e);
    }
    report_error("Unable to allocate primitive", "");
    return nullptr;
  }
  e->vis = 1;
  e->del = 0;
  return e;
}

// Takes over the body's point array. In a stored structure the element keeps it; if no element can
// be allocated it is released and nothing is drawn. In a structure that is not stored the body is
// only drawn, so its points are released once drawing is done.
void store_element(Structure* s, ElementBody body, int16_t element_class) {
  if (s->stored) {
    Element* e = allocate_element(body);
    if (!e) return release_points(body);
    append_element(s, e, element_class);
  }
  draw_element_in_views(s, element_class, body, true);
  if (!s->stored) release_points(body);
}

// Owns the points from the moment it is called, which is why the refusal for a missing structure
// has to release them before returning.
void add_element(ElementBody body, int16_t element_class) {
  Structure* s = current().store.current_structure;
  if (!s) {
    release_points(body);
    return report_error("Attempt to add a primitive with no open structure", "");
  }
  complete_header(body);
  store_element(s, body, element_class);
}

static ElementBody new_body(ElementType type) {
  ElementBody body{};
  body.type = type;
  return body;
}

// A type without a kind entry counts as finite here, whereas element_allowed refuses it.
bool element_finite(const ElementBody& b) {
  const ElementKind* kind = element_kind(b.type);
  return !kind || kind->finite(b);
}

// Adds what a DRAW operation built, unless a number in it is a NaN or an infinity: such an
// element could never be drawn or picked.
static void add_drawn(ElementBody body, const char* refusal) {
  // This check comes after the points have been copied, so a refusal must free them. The other
  // checks in the DRAW operations come before any allocation and can just return.
  if (!element_finite(body)) {
    release_points(body);
    return report_error(refusal, "");
  }
  add_element(body, class_of_type(body.type));
}

void set_color(int16_t index) {
  const Call call("SET COLOR");
  if (call.refused()) return;
  // Affects only elements added from now on, as complete_header copies the value into each one.
  // The index is stored without a range check.
  current().store.attributes.color = index;
}
void set_text_color(int16_t index) {
  const Call call("SET TEXT COLOR");
  if (call.refused()) return;
  current().store.attributes.text_color = index;
}
void set_line_width(int16_t width) {
  const Call call("SET LINE WIDTH");
  if (call.refused()) return;
  current().store.attributes.line_width = width;
}
void set_element_id(int32_t id) {
  const Call call;
  if (call.refused()) return;
  // Unlike the other attributes, the id survives open_graphics, which resets the rest to their
  // defaults.
  current().store.attributes.element_id = id;
}

void set_line_style(int16_t style) {
  const Call call("SET LINE STYLE");
  if (call.refused()) return;
  if (style < 0 || style > 7) return report_error("Style used in SET LINE STYLE not supported", "");
  current().store.attributes.line_style = style;
}

void set_interior_style(int16_t style) {
  const Call call("SET INTERIOR STYLE");
  if (call.refused()) return;
  if (style < 0 || style > 1) return report_error("Style used in SET INTERIOR STYLE not supported", "");
  current().store.attributes.interior_style = style;
}

static bool marker_kind_valid(int16_t kind) { return kind >= MARKER_PLUS && kind <= MARKER_NONE; }

void draw_marker(int16_t kind, const Point& p) {
  const Call call("DRAW MARKER");
  if (call.refused()) return;
  if (!marker_kind_valid(kind)) return report_error("Marker specified in DRAW MARKER not supported", "");
  ElementBody body = new_body(MARKER);
  body.marker = {kind, p.x, p.y};
  add_drawn(body, "Invalid number specified in DRAW MARKER");
}

void draw_line(const Point& p1, const Point& p2) {
  const Call call("DRAW LINE");
  if (call.refused()) return;
  // Compares exactly, so ends that differ by the smallest amount make a valid line. A NaN never
  // equals itself and passes here, to be refused in add_drawn.
  if (p1.x == p2.x && p1.y == p2.y) return report_error("Zero length line not valid in DRAW LINE", "");
  ElementBody body = new_body(LINE);
  body.line = {p1.x, p1.y, p2.x, p2.y};
  add_drawn(body, "Invalid number specified in DRAW LINE");
}

// The tests are written so that a value that is not a number fails them.
void draw_circle(const Point& centre, double radius) {
  const Call call("DRAW CIRCLE");
  if (call.refused()) return;
  // An infinite radius passes this test and is left to the finite check in add_drawn.
  if (!(radius > 0)) return report_error("Invalid radius specified in DRAW CIRCLE", "");
  ElementBody body = new_body(CIRCLE);
  body.circle = {centre.x, centre.y, radius};
  add_drawn(body, "Invalid number specified in DRAW CIRCLE");
}

void draw_arc(const Point& centre, double radius, double start_angle, double sweep_angle) {
  const Call call("DRAW ARC");
  if (call.refused()) return;
  if (!(radius > 0)) return report_error("Invalid radius specified in DRAW ARC", "");
  ElementBody body = new_body(ARC);
  body.arc = {centre.x, centre.y, radius, start_angle, sweep_angle};
  add_drawn(body, "Invalid number specified in DRAW ARC");
}

void draw_rectangle(const Point& centre, double length, double width, double corner_radius, double angle) {
  const Call call("DRAW RECTANGLE");
  if (call.refused()) return;
  // A corner radius of 0 is valid and means square corners, while length and width must be above
  // 0.
  if (!(length > 0 && width > 0 && corner_radius >= 0))
    return report_error("Invalid length, width or corner radius in DRAW RECTANGLE", "");
  ElementBody body = new_body(RECT);
  body.rect = {centre.x, centre.y, length, width, corner_radius, angle};
  add_drawn(body, "Invalid number specified in DRAW RECTANGLE");
}

void draw_ellipse(const Point& centre, double x_radius, double y_radius, double angle) {
  const Call call("DRAW ELLIPSE");
  if (call.refused()) return;
  if (!(x_radius > 0 && y_radius > 0)) return report_error("Invalid x or y radius specified in DRAW ELLIPSE", "");
  ElementBody body = new_body(ELLIPSE);
  body.ellipse = {centre.x, centre.y, x_radius, y_radius, angle};
  add_drawn(body, "Invalid number specified in DRAW ELLIPSE");
}

void draw_arrow(const Point& tip, double height, double width, double angle) {
  const Call call("DRAW ARROW");
  if (call.refused()) return;
  if (!(height > 0 && width > 0)) return report_error("Invalid height or width specified in DRAW ARROW", "");
  ElementBody body = new_body(ARROW);
  body.arrow = {tip.x, tip.y, height, width, angle};
  add_drawn(body, "Invalid number specified in DRAW ARROW");
}

static_assert(MAX_POINT_COUNT == 32767, "the refusals below name the limit");

void draw_polyline(int16_t marker, int16_t closed, int32_t count, const Point* points) {
  const Call call("DRAW POLYLINE");
  if (call.refused()) return;
  if (!points) return report_error("Points in DRAW POLYLINE are missing", "");
  if (count < 2) return report_error("At least 2 points must be specified for a POLYLINE", "");
  if (count > MAX_POINT_COUNT) return report_error("More than 32767 points specified for a POLYLINE", "");
  if (!marker_kind_valid(marker)) return report_error("Marker specified in DRAW POLYLINE not supported", "");
  ElementBody body = new_body(POLYLINE);
  body.polyline.marker = marker;
  // Only the low byte is kept, and any nonzero value counts as closed: 1 stays 1 and -1 becomes
  // 255.
  body.polyline.closed = static_cast<uint8_t>(closed & 0xFF);
  if (!copy_point_array(body, count, points)) return;
  add_drawn(body, "Invalid number specified in DRAW POLYLINE");
}

// There is no count to check, so the caller must supply four readable points.
void draw_bezier(const Point* points) {
  const Call call("DRAW BEZIER");
  if (call.refused()) return;
  if (!points) return report_error("Points in DRAW BEZIER are missing", "");
  ElementBody body = new_body(BEZIER);
  if (!copy_point_array(body, 4, points)) return;
  add_drawn(body, "Invalid number specified in DRAW BEZIER");
}

void draw_bspline(int32_t count, const Point* points) {
  const Call call("DRAW BSPLINE");
  if (call.refused()) return;
  if (!points) return report_error("Points in DRAW BSPLINE are missing", "");
  if (count < 4) return report_error("At least 4 points must be specified for a BSPLINE curve", "");
  if (count > MAX_POINT_COUNT) return report_error("More than 32767 points specified for a BSPLINE curve", "");
  ElementBody body = new_body(BSPLINE);
  if (!copy_point_array(body, count, points)) return;
  add_drawn(body, "Invalid number specified in DRAW BSPLINE");
}

void draw_text(int16_t text_mode, const Point& position, const char* text, double height, double width, double angle) {
  const Call call("DRAW TEXT");
  if (call.refused()) return;
  if (!text) return report_error("Text in DRAW TEXT is missing", "");
  // Height 0 is refused only in text mode 1; other modes accept it. The first test is negated so
  // that a NaN height or width fails it.
  if (!(height >= 0 && width >= 0) || (text_mode == 1 && height == 0))
    return report_error("Invalid height or width specified in DRAW TEXT", "");
  ElementBody body = new_body(TEXT);
  body.text.x = position.x;
  body.text.y = position.y;
  copy_name(body.text.text, text, TEXT_SIZE);
  body.text.text_mode = text_mode;
  body.text.text_height = height;
  // A width of 0 asks for the default of three quarters of the height: height 10 gives width 7.5.
  body.text.text_width = width == 0 ? 0.75 * height : width;
  // The angle counts only in text mode 1. In other modes it is stored as 0, so even a NaN passed
  // there causes no refusal.
  body.text.angle = text_mode == 1 ? angle : 0;
  add_drawn(body, "Invalid number specified in DRAW TEXT");
}

void draw_reference(const char* name, const Point& position, double angle, double scale) {
  const Call call("DRAW REFERENCE");
  if (call.refused()) return;
  if (!name) return report_error("Name in DRAW REFERENCE is missing", "");
  ElementBody body = new_body(REF);
  copy_name(body.ref.ref_name, name, NAME_SIZE);
  // A name that matches no structure is not an error: the reference is still added, with its
  // transform worked out from an origin of 0, 0.
  const Structure* placed = find_structure(name);
  set_reference_transform(body, placed ? placed->origin : Point{0, 0}, position, angle, scale);
  add_drawn(body, "Invalid number specified in DRAW REFERENCE");
}

}  // namespace pictor
