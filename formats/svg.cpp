// SVG export of a view: what it shows, in its window, every element as its natural SVG shape
// with the palette's colours, the line styles as dash patterns, widths and fills. Markers and
// bitmap text keep their size on the screen, as they do when drawn.
#include <cmath>
#include <string>
#include <unordered_map>

#include "driver/device.hpp"
#include "store/call.hpp"
#include "formats/file_output.hpp"
#include "qv/pictor.hpp"
#include "driver/driver_state.hpp"
#include "formats/drawing_look.hpp"
#include "formats/element_walk.hpp"
#include "render/bounds.hpp"
#include "render/chords.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {

namespace {

// The colours of a colour display for each adapter colour value.
constexpr uint32_t DISPLAY_RGB[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                      0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr int GLYPH_WIDTH = 8;    // pixels of a bitmap-font cell
constexpr int GLYPH_HEIGHT = 14;
// Of a monospace font's size: its capitals' height and its advance.
constexpr double CAP_HEIGHT = 0.72;
constexpr double ADVANCE = 0.6;

std::string hex_colour(uint32_t rgb) {
  static const char HEX[] = "0123456789ABCDEF";
  std::string text = "#";
  for (int shift = 20; shift >= 0; shift -= 4) text += HEX[(rgb >> shift) & 15];
  return text;
}

// As the screen shows the colour, through the adapter's colour map.
std::string colour(int16_t index) { return hex_colour(DISPLAY_RGB[map_color(index) & 15]); }

class Svg {
 public:
  // What the view shows, in the screen's pixels and colours.
  explicit Svg(const View& view)
      : pixel_x_(view.window_width / (device_info().max_x * double(view.viewport_width))),
        pixel_y_((view.window_max.y - double(view.window_min.y)) /
                 (device_info().max_y * double(view.viewport_height) / device_info().ndc_height)),
        marker_half_(view_scale() * MARKER_SHARE),
        screen_colours_(true) {}
  // A whole drawing: `pixel` world units to a pixel both ways, markers of that half size, the
  // colours of a colour screen whatever the adapter.
  Svg(double pixel, double marker_half) : pixel_x_(pixel), pixel_y_(pixel), marker_half_(marker_half) {}

  std::string out;
  // Whether every number written since it was last set was finite: an element with one that
  // is not is left out whole, as a file with "inf" in it is not SVG.
  bool finite = true;

  void number(std::string& to, double value) {
    if (!std::isfinite(value)) finite = false;
    append_number(to, value);
  }
  // SVG's y runs down the page, the world's up it: every y is written negated.
  void point_to(std::string& to, const Point& p) {
    number(to, p.x);
    to += ',';
    number(to, -p.y);
    to += ' ';
  }

  void open(const char* tag) {
    out += '<';
    out += tag;
  }
  void close() { out += "/>\n"; }
  void attribute(const char* name, double value) {
    out += ' ';
    out += name;
    out += "=\"";
    number(out, value);
    out += '"';
  }
  void attribute(const char* name, const std::string& value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
  }
  void x(const char* name, double v) { attribute(name, v); }
  void y(const char* name, double v) { attribute(name, -v); }
  void point(const Point& p) { point_to(out, p); }
  void rotation(double degrees, const Point& centre) {
    if (degrees == 0) return;
    out += " transform=\"rotate(";
    number(out, -degrees);
    out += ' ';
    point(centre);
    out.back() = ')';
    out += '"';
  }
  // Stroke in the element's colour, width and dash pattern; filled in the same colour unless
  // hollow. A drawing has few such looks and many elements: each is written once and kept.
  void paint(const ElementBody& e, bool hollow) {
    const uint64_t look = uint64_t(uint16_t(e.color)) << 48 | uint64_t(uint16_t(e.width)) << 32 |
                          uint64_t(uint16_t(e.style)) << 16 | uint64_t(hollow);
    auto [kept, first] = paints_.try_emplace(look);
    Paint& p = kept->second;
    if (first) {
      const bool finite_before = finite;
      const size_t start = out.size();
      finite = true;
      write_paint(e, hollow);
      p = {out.substr(start), finite};
      finite = finite_before && p.finite;
      return;
    }
    out += p.text;
    if (!p.finite) finite = false;
  }
  // Off the screen, white is drawn black, as on paper.
  std::string colour_of(int16_t index) const {
    if (screen_colours_) return colour(index);
    return hex_colour(color_index(index) == 1 ? 0x000000 : COLOR_RGB[color_index(index)]);
  }
  double pixel_x() const { return pixel_x_; }
  double pixel_y() const { return pixel_y_; }
  double marker_half() const { return marker_half_; }

 private:
  double pixel_x_;  // world units across one pixel
  double pixel_y_;
  double marker_half_;  // a marker's half size in world units
  bool screen_colours_ = false;
  struct Paint {
    std::string text;
    bool finite;
  };
  std::unordered_map<uint64_t, Paint> paints_;  // by colour, width, style and hollowness
  void write_paint(const ElementBody& e, bool hollow) {
    const std::string c = colour_of(e.color);
    attribute("stroke", c);
    attribute("stroke-width", double(line_thickness(e.width) * pixel_x_));
    const uint32_t pattern = line_style_pattern(e.style);
    if (pattern != 0xFFFFFFFF) {
      std::string dashes;
      for (int bit = 31; bit >= 0;) {
        const bool on = pattern >> bit & 1;
        int run = 0;
        for (; bit >= 0 && bool(pattern >> bit & 1) == on; --bit) ++run;
        if (!dashes.empty()) dashes += ' ';
        number(dashes, double(run * pixel_x_));
      }
      attribute("stroke-dasharray", dashes);
      // The pattern counts whole pixels: a dash ends where its last pixel does.
      attribute("stroke-linecap", std::string("butt"));
    }
    attribute("fill", hollow ? std::string("none") : c);
  }
};

void circle(Svg& svg, const ElementBody& e, const Point& c, double radius, bool hollow) {
  svg.open("circle");
  svg.x("cx", c.x);
  svg.y("cy", c.y);
  svg.attribute("r", radius);
  svg.paint(e, hollow);
  svg.close();
}

void path(Svg& svg, const ElementBody& e, const std::string& d, bool hollow = true) {
  svg.open("path");
  svg.attribute("d", d);
  svg.paint(e, hollow);
  svg.close();
}

void points(Svg& svg, const char* tag, const ElementBody& e, int count, const Point* p, bool hollow) {
  svg.open(tag);
  svg.out += " points=\"";
  for (int i = 0; i < count; ++i) svg.point(p[i]);
  if (count > 0) svg.out.pop_back();
  svg.out += '"';
  svg.paint(e, hollow);
  svg.close();
}

void line(Svg& svg, const ElementBody& e) {
  svg.open("line");
  svg.x("x1", e.line.x1);
  svg.y("y1", e.line.y1);
  svg.x("x2", e.line.x2);
  svg.y("y2", e.line.y2);
  svg.paint(e, true);
  svg.close();
}

void arc(Svg& svg, const ElementBody& e) {
  double start = e.arc.start_angle, sweep = e.arc.sweep_angle;
  normalize_arc(start, sweep);
  const Point c{e.arc.x, e.arc.y};
  if (sweep >= 360) return circle(svg, e, c, e.arc.radius, true);
  auto at = [&](double degrees) {
    const qv::CosSin a = cos_sin(degrees);
    return Point{c.x + e.arc.radius * a.cos, c.y + e.arc.radius * a.sin};
  };
  std::string d = "M";
  svg.point_to(d, at(start));
  d += "A";
  svg.number(d, e.arc.radius);
  d += ' ';
  svg.number(d, e.arc.radius);
  // Counter-clockwise in the world is counter-clockwise on the page too: sweep flag 0.
  d += sweep > 180 ? " 0 1 0 " : " 0 0 0 ";
  svg.point_to(d, at(double(start) + sweep));
  d.pop_back();
  path(svg, e, d);
}

void rectangle(Svg& svg, const ElementBody& e) {
  const RectData& r = e.rect;
  svg.open("rect");
  svg.x("x", r.x - r.length / 2);
  svg.y("y", r.y + r.rect_width / 2);
  svg.attribute("width", r.length);
  svg.attribute("height", r.rect_width);
  if (r.corner_radius > 0) {
    svg.attribute("rx", r.corner_radius);
    svg.attribute("ry", r.corner_radius);
  }
  svg.rotation(r.angle, {r.x, r.y});
  svg.paint(e, e.interior == 1);
  svg.close();
}

void ellipse(Svg& svg, const ElementBody& e) {
  const EllipseData& l = e.ellipse;
  svg.open("ellipse");
  svg.x("cx", l.x);
  svg.y("cy", l.y);
  svg.attribute("rx", l.x_radius);
  svg.attribute("ry", l.y_radius);
  svg.rotation(l.angle, {l.x, l.y});
  svg.paint(e, e.interior == 1);
  svg.close();
}

void arrow(Svg& svg, const ElementBody& e) {
  const Point tip{e.arrow.x, e.arrow.y};
  Point corners[3] = {tip, {}, {}};
  arrow_base(tip, e.arrow.arrow_height, e.arrow.arrow_width, e.arrow.angle, corners[1], corners[2]);
  points(svg, "polygon", e, 3, corners, e.interior == 1);
}

// Markers are drawn plain, in a size fixed on the screen.
void marker(Svg& svg, ElementBody e, int16_t kind, const Point& p) {
  if (kind < MARKER_PLUS || kind > MARKER_DISC) return;
  e.style = 0;
  e.width = 1;
  const double h = double(svg.marker_half());
  const double g = 0.75 * h;
  std::string d;
  auto stroke = [&](Point a, Point b) {
    d += 'M';
    svg.point_to(d, a);
    d += 'L';
    svg.point_to(d, b);
  };
  stroke({p.x, p.y - h}, {p.x, p.y + h});
  stroke({p.x - h, p.y}, {p.x + h, p.y});
  switch (kind) {
    case MARKER_STAR:
      stroke({p.x - g, p.y - g}, {p.x + g, p.y + g});
      stroke({p.x - g, p.y + g}, {p.x + g, p.y - g});
      break;
    case MARKER_CIRCLE_PLUS: circle(svg, e, p, g, true); break;
    case MARKER_BOX: {
      const Point box[4] = {{p.x + h / 2, p.y - 0.625 * h},
                            {p.x + h / 2, p.y + 0.625 * h},
                            {p.x - h / 2, p.y + 0.625 * h},
                            {p.x - h / 2, p.y - 0.625 * h}};
      return points(svg, "polygon", e, 4, box, false);
    }
    case MARKER_DISC: return circle(svg, e, p, g, false);
  }
  d.pop_back();
  path(svg, e, d);
}

void polyline(Svg& svg, const ElementBody& e) {
  const PolylineData& l = e.polyline;
  points(svg, l.closed ? "polygon" : "polyline", e, l.count, l.points, e.interior == 1);
  if (l.marker != MARKER_NONE)
    for (int i = 0; i < l.count; ++i) marker(svg, e, l.marker, l.points[i]);
}

// Both curves are written as the cubic pieces they are made of.
void cubic_path(Svg& svg, const ElementBody& e,
                void (*pieces)(int32_t, const Point*, const std::function<void(const BezierPiece&)>&)) {
  std::string d;
  pieces(e.curve.count, e.curve.points, [&](const BezierPiece& q) {
    if (d.empty()) {
      d.push_back('M');
      svg.point_to(d, q[0]);
    }
    d += 'C';
    for (int k = 1; k <= 3; ++k) svg.point_to(d, q[k]);
  });
  if (d.empty()) return;
  d.pop_back();
  path(svg, e, d);
}

void bezier(Svg& svg, const ElementBody& e) { cubic_path(svg, e, bezier_pieces); }

void bspline(Svg& svg, const ElementBody& e) { cubic_path(svg, e, bspline_pieces); }

// Characters without a glyph still take their cell, as on the screen.
std::string escaped(const char* text) {
  std::string out;
  for (const char* c = text; *c; ++c) {
    if (*c == '&') out += "&amp;";
    else if (*c == '<') out += "&lt;";
    else if (*c == '>') out += "&gt;";
    else if (*c < 32 || *c > 126) out += ' ';
    else out += *c;
  }
  return out;
}

// The font's glyphs are stretched to the cell of the text: its advance across, its capitals'
// height (or the bitmap font's cell) up.
void text(Svg& svg, const ElementBody& e) {
  const TextData& t = e.text;
  if (t.text[0] == '\0') return;
  const bool bitmap = t.text_mode == 0;
  const double size = bitmap ? double(GLYPH_HEIGHT * svg.pixel_y()) : t.text_height / CAP_HEIGHT;
  const double advance = bitmap ? double(GLYPH_WIDTH * svg.pixel_x()) : t.text_width;
  svg.open("text");
  svg.out += " transform=\"translate(";
  svg.point({t.x, t.y});
  svg.out.back() = ')';
  if (!bitmap && t.angle != 0) {
    svg.out += " rotate(";
    svg.number(svg.out, -t.angle);
    svg.out += ')';
  }
  svg.out += " scale(";
  svg.number(svg.out, advance / (ADVANCE * size));
  svg.out += " 1)\"";
  svg.attribute("font-family", std::string("monospace"));
  svg.attribute("font-size", size);
  svg.attribute("fill", svg.colour_of(e.color));
  svg.out += " xml:space=\"preserve\">";
  svg.out += escaped(t.text);
  svg.out += "</text>\n";
}

// An element with a value that is not a number is not drawn on the screen either.
void shape(Svg& svg, const ElementBody& e) {
  switch (e.type) {
    case MARKER: return marker(svg, e, e.marker.marker, {e.marker.x, e.marker.y});
    case LINE: return line(svg, e);
    case CIRCLE: return circle(svg, e, {e.circle.x, e.circle.y}, e.circle.radius, e.interior == 1);
    case ARC: return arc(svg, e);
    case RECT: return rectangle(svg, e);
    case ELLIPSE: return ellipse(svg, e);
    case ARROW: return arrow(svg, e);
    case POLYLINE: return polyline(svg, e);
    case BEZIER: return bezier(svg, e);
    case BSPLINE: return bspline(svg, e);
    case TEXT: return text(svg, e);
  }
}

void element(Svg& svg, const ElementBody& e) {
  if (!element_finite(e)) return;
  const size_t start = svg.out.size();
  svg.finite = true;
  shape(svg, e);
  if (!svg.finite) svg.out.resize(start);
}

// A drawing whose references place more than the budget would be written without what they
// cut: no file is written then, and the refusal says why.
bool refuse_cut(const char* operation, const char* path) {
  const std::string message = std::string("Drawing in ") + operation + " places too much to be written whole";
  report_error(message.c_str(), path);
  return false;
}

}  // namespace

bool export_view_svg(const char* view_name, const char* path) {
  const Call call("EXPORT VIEW SVG");
  if (call.refused()) return false;
  if (!view_name || !path) {
    report_error("Name in EXPORT VIEW SVG is missing", "");
    return false;
  }
  View* view = find_view(view_name);
  if (!view) {
    report_error("View in EXPORT VIEW SVG does not exist", view_name);
    return false;
  }
  const double width = view->window_max.x - view->window_min.x;
  const double height = view->window_max.y - view->window_min.y;
  if (!(std::isfinite(view->window_min.x) && std::isfinite(view->window_min.y) && width > 0 && height > 0 &&
        std::isfinite(width) && std::isfinite(height))) {
    report_error("Window of the view in EXPORT VIEW SVG is not finite", view_name);
    return false;
  }
  current().renderer.current_view = view;
  Svg svg(*view);
  svg.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  // One scale both ways: a world unit is as long across as up, as the window shows it.
  svg.attribute("width", double(width / svg.pixel_x()));
  svg.attribute("height", double(height / svg.pixel_x()));
  svg.out += " viewBox=\"";
  svg.point({view->window_min.x, view->window_max.y});
  svg.number(svg.out, width);
  svg.out += ' ';
  svg.number(svg.out, height);
  svg.out += "\" stroke-linecap=\"square\">\n";
  svg.open("rect");
  svg.x("x", view->window_min.x);
  svg.y("y", view->window_max.y);
  svg.attribute("width", width);
  svg.attribute("height", height);
  svg.attribute("fill", colour(view->background));
  svg.close();
  if (!svg.finite) {
    current().renderer.current_view = nullptr;
    report_error("Window of the view in EXPORT VIEW SVG is not finite", view_name);
    return false;
  }
  bool whole = true;
  for (const PostedEntry* p = view->posted; p; p = p->next)
    if (p->structure->visible)
      whole = for_each_placed_element(*p->structure, view->class_visible, nullptr,
                                      [&](const ElementBody& e) { element(svg, e); }) &&
              whole;
  svg.out += "</svg>\n";
  current().renderer.current_view = nullptr;
  if (!whole) return refuse_cut("EXPORT VIEW SVG", path);
  return replace_file(path, svg.out, "EXPORT VIEW SVG");
}

bool export_structure_svg(const char* structure, const char* path, bool transparent) {
  const Call call("EXPORT STRUCTURE SVG");
  if (call.refused()) return false;
  if (!structure || !path) {
    report_error("Name in EXPORT STRUCTURE SVG is missing", "");
    return false;
  }
  const Structure* s = find_structure(structure);
  if (!s) {
    report_error("Structure in EXPORT STRUCTURE SVG does not exist", structure);
    return false;
  }
  Box box = extent_box(structure_extent(s));
  const double size = drawing_size(box);
  if (box.empty()) box = {double(-size / 2), double(-size / 2), double(size / 2), double(size / 2)};
  Svg svg(size / SCREEN_PIXELS, size * MARKER_SHARE);
  // Room for what is drawn at a fixed size about a point: markers, the widest line's half.
  const double margin = double(size * MARKER_SHARE + 8 * svg.pixel_x());
  const Point top_left{box.min_x - margin, box.max_y + margin};
  const double width = box.max_x - box.min_x + 2 * margin, height = box.max_y - box.min_y + 2 * margin;
  svg.out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"";
  svg.attribute("width", double(width / svg.pixel_x()));
  svg.attribute("height", double(height / svg.pixel_x()));
  svg.out += " viewBox=\"";
  svg.point(top_left);
  svg.number(svg.out, width);
  svg.out += ' ';
  svg.number(svg.out, height);
  svg.out += "\" stroke-linecap=\"square\">\n";
  if (!transparent) {
    svg.open("rect");
    svg.x("x", top_left.x);
    svg.y("y", top_left.y);
    svg.attribute("width", width);
    svg.attribute("height", height);
    svg.attribute("fill", std::string("#FFFFFF"));
    svg.close();
  }
  const uint8_t every_class[3] = {1, 1, 1};
  if (!for_each_placed_element(*s, every_class, nullptr, [&](const ElementBody& e) { element(svg, e); }))
    return refuse_cut("EXPORT STRUCTURE SVG", path);
  svg.out += "</svg>\n";
  return replace_file(path, svg.out, "EXPORT STRUCTURE SVG");
}

}  // namespace pictor
