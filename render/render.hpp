// The rendering pipeline: traversal through views and references, transforms, clipping,
// and the shape, marker and stroke-text renderers that cut elements into segments.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "qv/pictor.hpp"

#include "driver/device.hpp"
#include "driver/drawing_state.hpp"
#include "store/extent.hpp"
#include "store/records.hpp"

namespace pictor {

// Degrees and radians convert with these rounded factors, not the exact ones, so that every
// angle of a drawing, a pick and an edit comes out the same.
constexpr double RADIANS_PER_DEGREE = 0.0174532;
constexpr double DEGREES_PER_RADIAN = 57.29578;
// The cosine and sine of an angle in degrees by that factor: exact at the quarter turns.
inline qv::CosSin cos_sin(double degrees) { return qv::cos_sin_of_degrees(degrees, RADIANS_PER_DEGREE); }

// a·b - c·d rounded about once (Kahan's form): where the two products nearly cancel, as the
// cross products of far points do, their roundings do not stay behind in the difference.
inline double difference_of_products(double a, double b, double c, double d) {
  const double cd = c * d;
  return std::fma(a, b, -cd) + std::fma(-c, d, cd);
}

class ChordRun;

// What the shape renderers hand on: each segment in world units of the current view, before it
// is clipped. While a sink is set (a test's recorder) it takes them in place of stroke_segment,
// which clips them and draws them on the device (or hit-tests them while a pick runs).
class SegmentSink {
 public:
  virtual void segment(const Point& start, const Point& end) = 0;

 protected:
  ~SegmentSink() = default;
};

struct RendererState {
  View* current_view = nullptr;
  SegmentSink* sink = nullptr;  // none: every segment goes straight on to stroke_segment
  // While an element that lies wholly inside the window is drawn, where its chords gather.
  ChordRun* chords = nullptr;
  // While set, the chords of an element are hit-tested instead of drawn, and hit_flag tells
  // whether one was hit.
  bool (*hit_test)(const Point& start, const Point& end) = nullptr;
  uint8_t hit_flag = 0;  // set by stroke_segment
  // The mapped points of the last transformed Polyline, Bezier or Bspline copy.
  std::vector<Point> transformed_points;
  // The drawing operation under way (see render/budget.hpp).
  int passes = 0;             // how deep drawing operations are nested
  uint64_t placements_left = 0;
  bool budget_told = false;   // the operation has logged that its budget is used up
  bool nesting_told = false;  // the operation has logged that the nesting limit cut it
  // While an erase collects, the world box of the current view it has drawn over.
  bool collecting_erased = false;
  // While set, an erase only collects its box and draws nothing.
  bool measuring = false;
  Box erased;
  // While a repair draws, only what meets this world box is drawn.
  bool repairing = false;
  Box repair_box;
  // The repair's box grown by what lines of that width set past their chords, kept for the
  // chords that follow.
  int16_t reach_width = INT16_MIN;
  Box repair_reach;
  // What a blink erased, to be drawn again once the pick is done.
  View* blink_view = nullptr;
  Box blinked;
};

// The renderer's record of the instance the calling thread acts on: bound when it becomes
// current, or found by the thread's first call.
extern thread_local constinit RendererState* bound_renderer;
inline RendererState& renderer_state() { return bound_renderer ? *bound_renderer : (current_instance(), *bound_renderer); }

// The view's grid (render/view_grid.cpp): whether its dots stand far enough apart to show at
// its window; the dots of the world box in the pixels from low to high, under the elements;
// and all of them, as after the viewport is filled.
bool grid_shown(const View& v);
void draw_grid(const View& v, const Box& world, DevicePoint low, DevicePoint high);
void draw_whole_grid(const View& v);

// Traversal and viewing.
bool draw_element(ElementBody& body, bool normal);
// A text in the bitmap font, level at its position in the current view.
void draw_bitmap_text(const ElementBody& text);
void draw_element_in_views(Structure* structure, int16_t element_class, const ElementBody& body, bool normal);
// Erasing draws in the background colour over whatever crossed what is erased; the repair
// draws again, clipped to the boxes erased, everything each view shows there.
using ErasedBoxes = std::vector<std::pair<View*, Box>>;
ErasedBoxes erase_elements_in_views(Structure* structure, const std::vector<const ElementBody*>& bodies);
// The world box of the current view that `erase` draws over in the background colour.
Box erased_by(const std::function<void()>& erase);
void repair_erased(const ErasedBoxes& erased);
// The boxes erase_elements_in_views would draw over, found without drawing, and filled with each
// view's background: what they held of the elements is gone, and repair_erased draws the rest.
ErasedBoxes clear_elements_in_views(Structure* structure, const std::vector<const ElementBody*>& bodies);
void repair_view(View* view, const Box& erased);
// The same in every active view that a box of the screen meets, after something not of the
// views (a prompt, a typed text) was erased there.
void repair_pixels(const PixelBox& erased);
// The elements of a structure, drawn (or erased) together in every view where the structure
// shows: its placements are found once for all of them.
void draw_elements_in_views(Structure* structure, const std::vector<const ElementBody*>& bodies, bool normal);
void draw_referenced_structure(const char* name, Transform& accumulated, bool normal);
// A structure whose index shows that the current view's window holds a small part of it: the
// elements near the window drawn, in their lists' order, and true; false when it must be walked.
bool draw_zoomed_structure(Structure* structure, bool normal);
void stroke_segment(const Point& start, const Point& end);
// A segment of a shape, handed to the sink, or to stroke_segment while none is set.
inline void draw_segment(const Point& start, const Point& end) {
  if (SegmentSink* sink = renderer_state().sink) return sink->segment(start, end);
  stroke_segment(start, end);
}
// The four sides of an upright box from corner to opposite and its inside, where a filled
// outline is drawn; false, with nothing drawn, where its sides must be drawn one by one.
bool draw_filled_box(const Point& corner, const Point& opposite);
bool clip_segment(Point& start, Point& end, const Point& window_min, const Point& window_max);

// The placements of a structure and the current view's mapping.
// Calls found with each Ref element through which target is reached from structure, and the
// placement it gives the target (carried on by accumulated); found answers false to end the
// walk at that level. The walk never enters a structure already on its own path.
void walk_placements(const char* structure, const char* target, const Transform& accumulated,
                     const std::function<bool(const ElementBody& ref, const Transform& placement)>& found);
// Loads the current view's window-to-pixel mapping into the drawing state.
void select_view_transform();

// Transforms.
void copy_transform(Transform& destination, const Transform& source);
void compose_transform(Transform& destination, const Transform& a, const Transform& b);
bool invert_transform(Transform& destination, const Transform& m);
void decompose_transform(const Transform& m, double& scale, double& angle);
void transform_point(Point& p, const Transform& m);
void map_point(double& x, double& y, const Transform& m);
// Maps the points into the renderer's own array and points there: a stored array is never changed.
void map_points(int32_t count, Point*& points, const Transform& m);
void transform_element(ElementBody& body, const Transform& m);
void set_reference_transform(ElementBody& ref, const Point& base, const Point& target, double angle, double scale);

// Curves and shapes, cut into chords sized to the current view.
void normalize_angle(double& angle);
double normalize_arc(double& start, double& sweep);
void render_arc(const Point& centre, double radius, double start, double sweep);
void render_ellipse(const Point& centre, double x_radius, double y_radius, double angle);
void render_rectangle(const Point& centre, double length, double width, double corner_radius, double angle);
void render_arrow(const Point& tip, double height, double width, double angle);
void render_polyline(int16_t marker, uint8_t closed, int16_t interior, int32_t count, const Point* points);
void render_bezier(int32_t count, const Point* points);
void render_bspline(int32_t count, const Point* points);
// The cubic Bezier pieces (four control points each) a Bezier chain or a B-spline is made of.
using BezierPiece = std::array<Point, 4>;
void bezier_pieces(int32_t count, const Point* points, const std::function<void(const BezierPiece&)>& piece);
void bspline_pieces(int32_t count, const Point* points, const std::function<void(const BezierPiece&)>& piece);
// The two corners of an arrow head's base.
void arrow_base(const Point& tip, double height, double width, double angle, Point& left, Point& right);

// Markers and stroke text.
void render_marker(int16_t kind, const Point& position);
void render_stroke_text(const Point& origin, const char* text, double height, double width, double angle);

}  // namespace pictor
