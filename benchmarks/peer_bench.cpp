// Pictor against a peer: each scene redrawn by Pictor on the virtual VGA and drawn by cairo's
// image backend at the VGA's resolution, without antialiasing, into the same viewport. The
// two take turns in rounds, so that both meet the same load on the machine, and each ratio is
// told as its median and its minimum over the rounds. Prints metric,value,unit,what rows.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/drawing_area.hpp"
#include "qv/pictor.hpp"

namespace {

using bench::Item;
using bench::Kind;

// Black, white, red, green, blue, yellow, cyan, magenta, then the darker and lighter shades.
constexpr uint32_t RGB[16] = {0x000000, 0xFFFFFF, 0xAA0000, 0x00AA00, 0x0000AA, 0xFFFF55, 0x00AAAA, 0xAA00AA,
                              0x555555, 0xAAAAAA, 0xFF5555, 0x55FF55, 0x5555FF, 0xAA5500, 0x55FFFF, 0xFF55FF};
// About 1.07, by the same sum as the pick aperture in pick_drawing_area.
constexpr double MARKER_HALF = 100 / 0.75 * 0.008;  // world units on the default window
constexpr double DEGREE = M_PI / 180;

// Each item's path is built under the world matrix and painted under the identity matrix. The
// context is borrowed: the owner keeps it alive and destroys it.
class Painter {
 public:
  Painter(cairo_t* cr, const bench::Mapping& m) : cr_(cr), m_(m) {
    cairo_matrix_init(&world_, m.x_scale, 0, 0, m.y_scale, m.x_offset, m.y_offset);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 14);
  }

  void clear() {
    // The clip and matrix left by the previous draw are dropped first, so that the rectangle below
    // is in pixels and reaches the whole viewport.
    cairo_reset_clip(cr_);
    cairo_identity_matrix(cr_);
    // The index open_drawing_area gives the view as CYAN, so both start from the same background.
    color(6);
    // The mapping's edges are inclusive, hence the + 1: columns 159 to 639 are 481 pixels wide.
    // The rectangle is built again for the clip because cairo_fill uses up the path.
    cairo_rectangle(cr_, m_.left, m_.top, m_.right - m_.left + 1, m_.bottom - m_.top + 1);
    cairo_fill(cr_);
    cairo_rectangle(cr_, m_.left, m_.top, m_.right - m_.left + 1, m_.bottom - m_.top + 1);
    cairo_clip(cr_);
  }

  void draw(const Item& item, const std::vector<Item>& part) {
    color(item.color);
    // Set again for each item, since stroke, fill and the label case leave the identity matrix
    // behind.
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
        // A label leaves cairo's current point at the end of its text; without a new sub-path the
        // arc would be joined to that point by a line.
        cairo_new_sub_path(cr_);
        // cairo_arc runs towards increasing angles, so the sweep has to be positive: start 30 and
        // sweep 90 draw from 30 to 120 degrees.
        cairo_arc(cr_, item.a.x, item.a.y, item.radius, item.start * DEGREE, (item.start + item.sweep) * DEGREE);
        return stroke(item);
      case Kind::marker: return marker(item);
      case Kind::label: {
        double x = item.a.x, y = item.a.y;
        // Only the anchor goes through the world matrix. The text is shown under the identity
        // matrix, so its 14-pixel font is neither scaled by the window nor mirrored by the
        // negative y scale.
        cairo_user_to_device(cr_, &x, &y);
        cairo_identity_matrix(cr_);
        cairo_move_to(cr_, std::trunc(x), std::trunc(y));
        cairo_show_text(cr_, item.text);
        return;
      }
      case Kind::filled_rect:
        // The item's point is the centre, radius the width and size the height: centre (10, 5),
        // radius 4 and size 2 start at corner (8, 4).
        cairo_rectangle(cr_, item.a.x - item.radius / 2, item.a.y - item.size / 2, item.radius, item.size);
        return fill();
      case Kind::polyline:
        cairo_move_to(cr_, item.points[0].x, item.points[0].y);
        for (int i = 1; i < bench::POLYLINE_POINTS; ++i) cairo_line_to(cr_, item.points[i].x, item.points[i].y);
        return stroke(item);
      case Kind::reference:
        // Cairo applies the latest call to a point first: scale, then turn, then move. With size
        // 2, start 90 and a = (10, 5), the part's point (1, 0) goes to (2, 0), (0, 2) and at last
        // (10, 7). Another order would turn or scale the placement too.
        cairo_translate(cr_, item.a.x, item.a.y);
        cairo_rotate(cr_, item.start * DEGREE);
        cairo_scale(cr_, item.size, item.size);
        // The whole part becomes one path, stroked once with the reference's colour, width and
        // style; those of the part's own items are not used. Whatever is not a circle is taken as
        // a line from a to b.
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
    const uint32_t c = RGB[index & 15];
    cairo_set_source_rgb(cr_, (c >> 16) / 255.0, (c >> 8 & 0xFF) / 255.0, (c & 0xFF) / 255.0);
  }

  void circle(const qv::Point& centre, double radius) {
    // Keeps the circle apart from what the path already holds, such as the part's earlier lines or
    // a marker's cross.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * M_PI);
  }

  // The path is in pixels once built; widths and dashes are pixels too.
  void stroke(const Item& item) {
    // On and off lengths by style; each dashed pattern repeats every 16 pixels. Style 0 passes a
    // count of 0 below, which turns dashing off.
    static const double DASHES[4][2] = {{1, 0}, {4, 12}, {8, 8}, {12, 4}};
    cairo_identity_matrix(cr_);
    cairo_set_line_width(cr_, item.width);
    cairo_set_dash(cr_, DASHES[item.style & 3], item.style ? 2 : 0, 0);
    cairo_stroke(cr_);
  }

  void fill() {
    cairo_identity_matrix(cr_);
    cairo_fill(cr_);
  }

  // Markers 3 and 4 are filled shapes and return early. The others share an upright cross, to
  // which 1 adds diagonals and 2 a circle. Sizes are in world units, so markers scale with the
  // window.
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

// The same program draws every scene, as an application would: one context, one font face.
class Cairo {
 public:
  explicit Cairo(const bench::Mapping& m)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, m.width, m.height)),
        cr_(cairo_create(surface_)),
        painter_(cr_, m) {}
  ~Cairo() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  // A copy would destroy the same context and surface a second time.
  Cairo(const Cairo&) = delete;
  Cairo& operator=(const Cairo&) = delete;

  void draw(const bench::Scene& scene) {
    painter_.clear();
    for (const Item& item : scene.items) painter_.draw(item, scene.part);
    cairo_surface_flush(surface_);
  }

 private:
  // Members are initialised in this order, and each needs the one before: the context draws on the
  // surface, the painter on the context.
  cairo_surface_t* surface_;
  cairo_t* cr_;
  Painter painter_;
};

// Milliseconds one draw takes, over as many draws as fill a few tens of milliseconds.
double milliseconds_per_draw(const std::function<void()>& draw) {
  using Clock = std::chrono::steady_clock;
  constexpr auto SPAN = std::chrono::milliseconds(25);
  // One draw goes untimed, so that first-use costs stay out of the mean. The loop then runs for at
  // least 25 ms and at least 3 draws: a 40 ms draw is timed 3 times, a 1 ms draw about 25 times.
  draw();
  int draws = 0;
  const Clock::time_point start = Clock::now();
  Clock::duration spent{};
  do {
    draw();
    ++draws;
    spent = Clock::now() - start;
  } while (spent < SPAN || draws < 3);
  return std::chrono::duration<double, std::milli>(spent).count() / draws;
}

// Sorts its own copy, leaving the caller's rounds in order. Needs at least one value; {9, 1, 4, 2}
// gives (2 + 4) / 2 = 3.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A scene held by a Pictor instance of its own, with what each round measured of it.
struct Contest {
  std::string pictor_metric, cairo_metric, ratio_metric, what;
  bench::Scene scene;
  pictor::Instance* instance = nullptr;
  std::vector<double> pictor_ms, cairo_ms, ratios;
};

// The texts are printed unquoted, so a comma in one would split the row.
void row(const std::string& metric, double value, const char* unit, const std::string& what) {
  std::printf("%s,%.4g,%s,%s\n", metric.c_str(), value, unit, what.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is no number counts as 0 and is raised to 1, so the medians and minima below have a
  // value to work on.
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
  std::vector<Contest> contests;
  auto enter = [&](std::string pictor_metric, std::string cairo_metric, std::string ratio_metric, std::string what,
                   bench::Scene scene) {
    // This reference holds only until the next emplace_back, which may move the contests.
    Contest& c = contests.emplace_back();
    c.pictor_metric = std::move(pictor_metric);
    c.cairo_metric = std::move(cairo_metric);
    c.ratio_metric = std::move(ratio_metric);
    c.what = std::move(what);
    c.scene = std::move(scene);
    c.instance = pictor::create_instance();
    // Made current first, so that the drawing area opens in this contest's own instance.
    pictor::make_current(c.instance);
    bench::open_drawing_area(c.scene);
  };
  // The empty name leaves out the row of Pictor's own time for this scene.
  enter("", "cairo_10k_ms", "redraw_vs_cairo", "10000-element redraw", bench::make_scene(10000));
  for (bench::Kind k : bench::KINDS) {
    const std::string kind = bench::kind_name(k);
    enter("kind_" + kind + "_ms", "cairo_kind_" + kind + "_ms", "kind_" + kind + "_vs_cairo",
          "2000 " + kind + " elements alone", bench::make_kind_scene(k, 2000));
  }
  // Read from the instance entered last, which is still current; it serves all contests because
  // each opens the same view.
  Cairo cairo(bench::drawing_area_mapping());

  for (int r = 0; r < rounds; ++r) {
    for (Contest& c : contests) {
      pictor::make_current(c.instance);
      // Acts on the current instance, hence make_current just before. Setting the default window
      // again redraws the whole view.
      const double p = milliseconds_per_draw([] { pictor::set_window(bench::GRAPHIC_VIEW, 100, 1); });
      const double q = milliseconds_per_draw([&] { cairo.draw(c.scene); });
      c.pictor_ms.push_back(p);
      c.cairo_ms.push_back(q);
      // Paired within the round: 3 ms against 2 ms gives 1.5, and below 1 Pictor was faster. The
      // median is later taken of these ratios, not of the times.
      c.ratios.push_back(p / q);
    }
  }

  const std::string over = " over " + std::to_string(rounds) + " rounds";
  for (const Contest& c : contests) {
    if (!c.pictor_metric.empty()) row(c.pictor_metric, median(c.pictor_ms), "ms", c.what + " by Pictor" + over);
    row(c.cairo_metric, median(c.cairo_ms), "ms", c.what + " drawn by cairo" + over);
    row(c.ratio_metric, median(c.ratios), "ratio", c.what + ": Pictor's time over cairo's in the same round (median)");
    row(c.ratio_metric + "_min", *std::min_element(c.ratios.begin(), c.ratios.end()), "ratio",
        c.what + ": the same ratio's least" + over);
  }
  for (Contest& c : contests) pictor::destroy_instance(c.instance);
  pictor::make_current(nullptr);
  return 0;
}
