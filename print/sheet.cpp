// Each kind of element as cairo paths on a sheet.
#include "print/sheet.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "driver/device.hpp"
#include "formats/drawing_look.hpp"
#include "kernel/store.hpp"
#include "render/render.hpp"
#include "render/stroke_font.hpp"

namespace pictor {

namespace {

// What the screen draws in pixels (widths, dashes, markers, bitmap texts) takes this many
// millimetres on paper, as a lineweight does.
constexpr double PIXEL_MM = 0.25;
// Half the span of a marker's upright and level strokes, which marker() draws from -h to h.
constexpr double MARKER_HALF_MM = SCREEN_PIXELS * MARKER_SHARE * PIXEL_MM;
// The bitmap font's cell: 8 pixels across, its capitals 10 rows high.
constexpr double BITMAP_ADVANCE_MM = 8 * PIXEL_MM;
constexpr double BITMAP_HEIGHT_MM = 10 * PIXEL_MM;

constexpr double radians(double degrees) { return degrees * (std::numbers::pi / 180); }

// The new sub-path keeps cairo from joining the circle to the point where an earlier stroke ended.
void full_circle(cairo_t* cairo, const qv::Point& c, double radius) {
  cairo_new_sub_path(cairo);
  cairo_arc(cairo, c.x, c.y, radius, 0, 2 * std::numbers::pi);
  cairo_close_path(cairo);
}

// The stroke font's glyphs, in units of the frame: `advance` across a cell, `height` the
// capitals, turned by `angle` degrees about the origin.
void stroke_text_path(cairo_t* cairo, const qv::Point& origin, const char* text, double advance, double height,
                      double angle) {
  // Cairo fixes path points in device space as they are added, so the frame can be restored before
  // the path is stroked.
  cairo_save(cairo);
  cairo_translate(cairo, origin.x, origin.y);
  cairo_rotate(cairo, radians(angle));
  // A glyph byte holds x in bits 4 to 6 and y, raised by 3, in its low four bits, on a grid of 8
  // units a cell. With an advance of 2 and a height of 2.5, x bits of 2 and low bits of 11 give
  // the point (0.5, 2.5), level with the top of the capitals.
  const double sx = advance / 8, sy = height / 8;
  double x = 0;
  for (const char* s = text; *s != '\0'; ++s, x += advance)
    for (uint8_t v : glyph_strokes(static_cast<unsigned char>(*s))) {
      const double gx = x + ((v >> 4) & 7) * sx, gy = ((v & 15) - 3) * sy;
      if (v & STROKE_PEN_DOWN) cairo_line_to(cairo, gx, gy);
      else cairo_move_to(cairo, gx, gy);
    }
  cairo_restore(cairo);
}

}  // namespace

// The context is borrowed and must outlive the sheet; the layout is copied. Colour, cap and join
// are set once here and hold for every element, because draw() puts back what an element changes.
Sheet::Sheet(cairo_t* cairo, const PageLayout& layout, double paper_height, double device_per_mm)
    : cairo_(cairo), layout_(layout), paper_height_(paper_height), device_per_mm_(device_per_mm) {
  cairo_set_source_rgb(cairo_, 0, 0, 0);
  // A line ends where it ends, so that lengths measure true on paper.
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
}

// Taking the centre off first keeps the numbers given to cairo small for a drawing far from the
// world's origin.
qv::Point Sheet::local(const Point& world) const { return {world.x - layout_.centre.x, world.y - layout_.centre.y}; }

// Cairo counts y down from the top edge, so y is flipped here. On A4 at a unit a millimetre, a
// point 10 units above the centre lies 297 - 148.5 - 10 = 138.5 mm below the top.
qv::Point Sheet::device(const Point& world) const {
  const qv::Point l = local(world);
  return {(layout_.paper_centre.x + l.x * layout_.paper_per_unit) * device_per_mm_,
          (paper_height_ - layout_.paper_centre.y - l.y * layout_.paper_per_unit) * device_per_mm_};
}

// Starts from the identity, so entering a frame replaces the last one instead of adding to it. The
// negative y scale makes positive angles turn counterclockwise.
void Sheet::enter_drawing_frame() {
  const qv::Point origin = device(layout_.centre);
  const double scale = layout_.paper_per_unit * device_per_mm_;
  cairo_identity_matrix(cairo_);
  cairo_translate(cairo_, origin.x, origin.y);
  cairo_scale(cairo_, scale, -scale);
}

// Leaves paper_per_unit out of the scale, so what is drawn here has the same size at 1:50 as at
// 2:1.
void Sheet::enter_paper_frame(const Point& world) {
  const qv::Point origin = device(world);
  cairo_identity_matrix(cairo_);
  cairo_translate(cairo_, origin.x, origin.y);
  cairo_scale(cairo_, device_per_mm_, -device_per_mm_);
}

void Sheet::finish(const ElementBody& e, bool hollow) {
  // The path is already fixed in device space, so dropping the frame leaves its shape alone but
  // gives the pen and dashes device units. In an ellipse's frame the line would come out thicker
  // along one axis.
  cairo_identity_matrix(cairo_);
  if (!hollow) cairo_fill_preserve(cairo_);
  cairo_set_line_width(cairo_, line_thickness(e.width) * PIXEL_MM * device_per_mm_);
  std::vector<double> dashes;
  const uint32_t pattern = line_style_pattern(e.style);
  // A full pattern leaves the list empty, which cairo takes as a solid line. Otherwise each run of
  // equal bits, read from the highest, becomes one length: 16 on and 16 off give 4 mm and 4 mm.
  if (pattern != 0xFFFFFFFF)
    for (int bit = 31; bit >= 0;) {
      const bool on = pattern >> bit & 1;
      int run = 0;
      for (; bit >= 0 && bool(pattern >> bit & 1) == on; --bit) ++run;
      // The pattern starts with a gap: a dash of no length keeps the on-off order.
      if (dashes.empty() && !on) dashes.push_back(0);
      dashes.push_back(run * PIXEL_MM * device_per_mm_);
    }
  // Cairo would swap dashes and gaps on each repeat of an odd list. Runs of 12 on, 8 off and 12 on
  // become 3, 2, 3 and 0 mm, so the last dash runs on into the first.
  if (dashes.size() % 2 == 1) dashes.push_back(0);
  cairo_set_dash(cairo_, dashes.data(), int(dashes.size()), 0);
  // Stroking also clears the path, so a polyline's markers start from an empty one.
  cairo_stroke(cairo_);
}

void Sheet::marker(int16_t kind, const Point& at) {
  // Polylines pass their marker kind unchecked, so a kind outside the range must draw nothing.
  if (kind < MARKER_PLUS || kind > MARKER_DISC) return;
  enter_paper_frame(at);
  const double h = MARKER_HALF_MM, g = 0.75 * h;
  auto stroke = [&](qv::Point a, qv::Point b) {
    cairo_move_to(cairo_, a.x, a.y);
    cairo_line_to(cairo_, b.x, b.y);
  };
  // A stand-alone body, so that a marker does not take the width or style of the element it
  // belongs to.
  ElementBody plain{};
  plain.width = 1;
  bool hollow = true;
  switch (kind) {
    case MARKER_BOX:
      cairo_rectangle(cairo_, -h / 2, -0.625 * h, h, 1.25 * h);
      hollow = false;
      break;
    case MARKER_DISC:
      full_circle(cairo_, {0, 0}, g);
      hollow = false;
      break;
    // The star is two diagonals plus the upright and level strokes it falls through to.
    case MARKER_STAR:
      stroke({-g, -g}, {g, g});
      stroke({-g, g}, {g, -g});
      [[fallthrough]];
    default:
      stroke({0, -h}, {0, h});
      stroke({-h, 0}, {h, 0});
      if (kind == MARKER_CIRCLE_PLUS) full_circle(cairo_, {0, 0}, g);
  }
  finish(plain, hollow);
}

void Sheet::text(const ElementBody& e) {
  const TextData& t = e.text;
  // The screen's font keeps its size on paper as on the screen; the stroke font is the drawing's.
  if (t.text_mode == 0) {
    // This text stays level whatever its angle, as 0 is passed on.
    enter_paper_frame({t.x, t.y});
    stroke_text_path(cairo_, {0, 0}, t.text, BITMAP_ADVANCE_MM, BITMAP_HEIGHT_MM, 0);
  } else {
    enter_drawing_frame();
    stroke_text_path(cairo_, local({t.x, t.y}), t.text, t.text_width, t.text_height, t.angle);
  }
  finish(e, true);
}

void Sheet::shape(const ElementBody& e) {
  enter_drawing_frame();
  // Only closed shapes and polylines heed this; lines, arcs, curves and texts always pass true, or
  // cairo would fill the area they span.
  const bool hollow = e.interior == 1;
  switch (e.type) {
    case MARKER: return marker(e.marker.marker, {e.marker.x, e.marker.y});
    case TEXT: return text(e);
    case LINE: {
      const qv::Point a = local({e.line.x1, e.line.y1}), b = local({e.line.x2, e.line.y2});
      cairo_move_to(cairo_, a.x, a.y);
      cairo_line_to(cairo_, b.x, b.y);
      return finish(e, true);
    }
    case CIRCLE: full_circle(cairo_, local({e.circle.x, e.circle.y}), e.circle.radius); return finish(e, hollow);
    case ARC: {
      double start = e.arc.start_angle, sweep = e.arc.sweep_angle;
      // Cairo draws towards growing angles, so a negative sweep is turned round first: 90 with -30
      // becomes 60 with 30.
      normalize_arc(start, sweep);
      const qv::Point c = local({e.arc.x, e.arc.y});
      if (sweep >= 360) full_circle(cairo_, c, e.arc.radius);
      else cairo_arc(cairo_, c.x, c.y, e.arc.radius, radians(start), radians(start + sweep));
      return finish(e, true);
    }
    case RECT: {
      const RectData& r = e.rect;
      const double hl = r.length / 2, hw = r.rect_width / 2;
      // Corners cannot take more than half the shorter side: 10 by 4 with a radius of 3 gets 2.
      const double round = std::clamp(r.corner_radius, 0.0, std::min(hl, hw));
      const qv::Point c = local({r.x, r.y});
      cairo_translate(cairo_, c.x, c.y);
      cairo_rotate(cairo_, radians(r.angle));
      const double q = std::numbers::pi / 2;
      // Corners go counterclockwise from the lower right. Cairo joins each arc to the one before
      // with a straight line, which makes the sides, and closing the path adds the bottom one.
      cairo_arc(cairo_, hl - round, -hw + round, round, -q, 0);
      cairo_arc(cairo_, hl - round, hw - round, round, 0, q);
      cairo_arc(cairo_, -hl + round, hw - round, round, q, 2 * q);
      cairo_arc(cairo_, -hl + round, -hw + round, round, 2 * q, 3 * q);
      cairo_close_path(cairo_);
      return finish(e, hollow);
    }
    case ELLIPSE: {
      const EllipseData& l = e.ellipse;
      const qv::Point c = local({l.x, l.y});
      cairo_translate(cairo_, c.x, c.y);
      cairo_rotate(cairo_, radians(l.angle));
      // A unit circle stretched to both radii; a radius of 0 would make the matrix singular, which
      // is why draw() turns it away beforehand.
      cairo_scale(cairo_, l.x_radius, l.y_radius);
      full_circle(cairo_, {0, 0}, 1);
      return finish(e, hollow);
    }
    case ARROW: {
      const Point tip{e.arrow.x, e.arrow.y};
      Point left{}, right{};
      arrow_base(tip, e.arrow.arrow_height, e.arrow.arrow_width, e.arrow.angle, left, right);
      for (const Point& p : {tip, left, right}) {
        const qv::Point l = local(p);
        cairo_line_to(cairo_, l.x, l.y);
      }
      cairo_close_path(cairo_);
      return finish(e, hollow);
    }
    case POLYLINE: {
      const PolylineData& l = e.polyline;
      for (int i = 0; i < l.count; ++i) {
        const qv::Point p = local(l.points[i]);
        cairo_line_to(cairo_, p.x, p.y);
      }
      if (l.closed) cairo_close_path(cairo_);
      // Filling closes an open polyline for the fill alone; its outline stays open. Markers come
      // afterwards, since marker() changes the frame and they must lie on top.
      finish(e, hollow);
      for (int i = 0; i < l.count; ++i) marker(l.marker, l.points[i]);
      return;
    }
    case BEZIER:
    case BSPLINE: {
      const auto pieces = e.type == BEZIER ? bezier_pieces : bspline_pieces;
      bool first = true;
      pieces(e.curve.count, e.curve.points, [&](const BezierPiece& piece) {
        qv::Point q[4];
        for (int k = 0; k < 4; ++k) q[k] = local(piece[k]);
        // Later pieces carry on from the current point. Moving for each would split the curve,
        // losing the joins and restarting the dashes.
        if (first) cairo_move_to(cairo_, q[0].x, q[0].y);
        first = false;
        cairo_curve_to(cairo_, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y);
      });
      return finish(e, true);
    }
  }
}

void Sheet::draw(const ElementBody& e) {
  // A cairo error sticks to the context, so one bad number would stop all later elements and make
  // the whole print fail.
  if (!element_finite(e)) return;
  // A radius or a placement that collapses a shape would leave cairo unable to draw again.
  const bool collapsed = (e.type == CIRCLE && !(e.circle.radius > 0)) || (e.type == ARC && !(e.arc.radius > 0)) ||
                         (e.type == ELLIPSE && !(e.ellipse.x_radius > 0 && e.ellipse.y_radius > 0));
  if (collapsed) return;
  // Saves the pen, dashes and frame, but not the path, which is why the path is cleared separately
  // below.
  cairo_save(cairo_);
  shape(e);
  cairo_new_path(cairo_);
  cairo_restore(cairo_);
}

}  // namespace pictor
