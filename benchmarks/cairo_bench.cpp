// The peer: the scene of the redraw benchmark drawn by cairo's image backend at the VGA's
// resolution, without antialiasing, into the same viewport.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <string>

#include "benchmarks/drawing_area.hpp"

namespace {

using bench::Item;
using bench::Kind;

// Black, white, red, green, blue, yellow, cyan, magenta, then the darker and lighter shades.
constexpr uint32_t RGB[16] = {0x000000, 0xFFFFFF, 0xAA0000, 0x00AA00, 0x0000AA, 0xFFFF55, 0x00AAAA, 0xAA00AA,
                              0x555555, 0xAAAAAA, 0xFF5555, 0x55FF55, 0x5555FF, 0xAA5500, 0x55FFFF, 0xFF55FF};
// The window is 100 world units wide and the viewport takes 0.75 of the screen's width, so 100 /
// 0.75 * 0.008 gives about 1.07 world units. The pick aperture in drawing_area.cpp comes from the
// same formula.
constexpr double MARKER_HALF = 100 / 0.75 * 0.008;  // world units on the default window
constexpr double DEGREE = M_PI / 180;

// Paths are built under the world matrix and stroked under the identity, so the geometry scales
// with the window while pen widths stay in pixels. Call clear() once before draw(), because it
// also sets the clip. The cairo context is borrowed: whoever created it destroys it, after the
// painter's last use.
class Painter {
 public:
  Painter(cairo_t* cr, const bench::Mapping& m) : cr_(cr), m_(m) {
    // The two zeros mean no shear or rotation. y_scale is negative, so world y runs upwards while
    // pixel rows run downwards.
    cairo_matrix_init(&world_, m.x_scale, 0, 0, m.y_scale, m.x_offset, m.y_offset);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // Labels are shown under the identity matrix, so this size is 14 pixels whatever the window.
    cairo_set_font_size(cr, 14);
  }

  void clear() {
    cairo_identity_matrix(cr_);
    color(6);
    // The mapping's right and bottom are inclusive, hence the + 1: columns 159 to 639 are 481
    // pixels wide.
    cairo_rectangle(cr_, m_.left, m_.top, m_.right - m_.left + 1, m_.bottom - m_.top + 1);
    cairo_fill(cr_);
    // cairo_fill consumes the path, so the rectangle is built a second time for the clip.
    cairo_rectangle(cr_, m_.left, m_.top, m_.right - m_.left + 1, m_.bottom - m_.top + 1);
    cairo_clip(cr_);
  }

  void draw(const Item& item, const std::vector<Item>& part) {
    color(item.color);
    // Needed for each item, since the previous stroke, fill or label left the identity matrix in
    // place.
    cairo_set_matrix(cr_, &world_);
    switch (item.kind) {
      case Kind::line:
        cairo_move_to(cr_, item.a.x, item.a.y);
        cairo_line_to(cr_, item.b.x, item.b.y);
        return stroke(item);
      case Kind::circle:
        circle(item.a, item.radius);
        return stroke(item);
      case Kind::arc:
        // cairo_show_text leaves a current point behind the text, and cairo_arc would join it to
        // the arc with a line. A new sub-path drops that point.
        cairo_new_sub_path(cr_);
        // Angles grow from start to start + sweep, so 90 with a sweep of 30 ends at 120 degrees.
        // The sweep must not be negative, as cairo raises a smaller end angle by full turns.
        cairo_arc(cr_, item.a.x, item.a.y, item.radius, item.start * DEGREE, (item.start + item.sweep) * DEGREE);
        return stroke(item);
      case Kind::marker: return marker(item);
      case Kind::label: {
        double x = item.a.x, y = item.a.y;
        // The position has to be converted while the world matrix is still set. The text is then
        // drawn under the identity, where the glyphs are neither scaled nor mirrored by the
        // negative y scale.
        cairo_user_to_device(cr_, &x, &y);
        cairo_identity_matrix(cr_);
        cairo_move_to(cr_, std::trunc(x), std::trunc(y));
        cairo_show_text(cr_, item.text);
        return;
      }
      case Kind::filled_rect:
        // The item's position is the centre: at (10, 5) with radius 4 and size 2 the rectangle
        // runs from (8, 4) to (12, 6).
        cairo_rectangle(cr_, item.a.x - item.radius / 2, item.a.y - item.size / 2, item.radius, item.size);
        return fill();
      case Kind::polyline:
        cairo_move_to(cr_, item.points[0].x, item.points[0].y);
        for (int i = 1; i < bench::POLYLINE_POINTS; ++i) cairo_line_to(cr_, item.points[i].x, item.points[i].y);
        return stroke(item);
      case Kind::reference:
        // Each call applies before the ones already set, so a part point is scaled first, then
        // rotated, then moved, and last mapped to pixels. The whole part becomes one path, stroked
        // once with the colour, style and width of the reference, not of the part's items.
        cairo_translate(cr_, item.a.x, item.a.y);
        cairo_rotate(cr_, item.start * DEGREE);
        cairo_scale(cr_, item.size, item.size);
        for (const Item& p : part) {
          if (p.kind == Kind::circle) {
            circle(p.a, p.radius);
          } else {
            cairo_move_to(cr_, p.a.x, p.a.y);
            cairo_line_to(cr_, p.b.x, p.b.y);
          }
        }
        return stroke(item);
    }
  }

 private:
  void color(int16_t index) {
    // The mask keeps the index within the 16 entries, so 17 gives entry 1.
    const uint32_t c = RGB[index & 15];
    cairo_set_source_rgb(cr_, (c >> 16) / 255.0, (c >> 8 & 0xFF) / 255.0, (c & 0xFF) / 255.0);
  }

  void circle(const qv::Point& centre, double radius) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * M_PI);
  }

  // The path is in pixels once built; widths and dashes are pixels too.
  void stroke(const Item& item) {
    static const double DASHES[4][2] = {{1, 0}, {4, 12}, {8, 8}, {12, 4}};
    cairo_identity_matrix(cr_);
    cairo_set_line_width(cr_, item.width);
    // Style 0 passes a count of 0, which makes the line solid and cancels the dashes of the item
    // before. Styles 1 to 3 repeat every 16 pixels: style 1 draws 4 and skips 12.
    cairo_set_dash(cr_, DASHES[item.style & 3], item.style ? 2 : 0, 0);
    cairo_stroke(cr_);
  }

  void fill() {
    cairo_identity_matrix(cr_);
    cairo_fill(cr_);
  }

  // Markers 3 and 4 are filled shapes and return early. The others share an upright cross, to
  // which 1 adds the diagonals and 2 a circle. Sizes are world units, so markers scale with the
  // mapping.
  void marker(const Item& item) {
    const double h = MARKER_HALF, g = 0.75 * h, x = item.a.x, y = item.a.y;
    if (item.marker == 3) {
      cairo_rectangle(cr_, x - h / 2, y - 0.625 * h, h, 1.25 * h);
      return fill();
    }
    if (item.marker == 4) {
      circle(item.a, g);
      return fill();
    }
    cairo_move_to(cr_, x, y - h);
    cairo_line_to(cr_, x, y + h);
    cairo_move_to(cr_, x - h, y);
    cairo_line_to(cr_, x + h, y);
    if (item.marker == 1) {
      cairo_move_to(cr_, x - g, y - g);
      cairo_line_to(cr_, x + g, y + g);
      cairo_move_to(cr_, x - g, y + g);
      cairo_line_to(cr_, x + g, y - g);
    }
    if (item.marker == 2) circle(item.a, g);
    stroke(item);
  }

  cairo_t* cr_;
  bench::Mapping m_;
  cairo_matrix_t world_;
};

// Draws the scene into a screen-sized image once per iteration, on the drawing area's mapping.
void paint_each_iteration(benchmark::State& state, const bench::Scene& scene) {
  // A scene of one item is enough here: the view is opened only to ask for its mapping, and the
  // scene being timed goes to cairo alone.
  bench::open_drawing_area(bench::make_scene(1));
  const bench::Mapping mapping = bench::drawing_area_mapping();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, mapping.width, mapping.height);
  for (auto _ : state) {
    // A new context per iteration starts without a clip or a font, so the setup in the constructor
    // is part of the time measured. The surface is reused.
    cairo_t* cr = cairo_create(surface);
    Painter painter(cr, mapping);
    painter.clear();
    for (const Item& item : scene.items) painter.draw(item, scene.part);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
  }
  cairo_surface_destroy(surface);
}

void cairo_redraw(benchmark::State& state) {
  paint_each_iteration(state, bench::make_scene(static_cast<int>(state.range(0))));
  state.SetLabel("the same scene drawn by cairo");
}
BENCHMARK(cairo_redraw)->Name("cairo_1k_ms")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(cairo_redraw)->Name("cairo_10k_ms")->Arg(10000)->Unit(benchmark::kMillisecond);

void cairo_kind(benchmark::State& state, bench::Kind kind) { paint_each_iteration(state, bench::make_kind_scene(kind, 2000)); }

// The initializer runs before main, so the benchmarks are registered by the time the library looks
// for them. The int exists only to give the lambda a place to run.
int kinds_registered = [] {
  for (bench::Kind k : bench::KINDS)
    benchmark::RegisterBenchmark((std::string("cairo_kind_") + bench::kind_name(k) + "_ms").c_str(), cairo_kind, k)
        ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace

BENCHMARK_MAIN();
