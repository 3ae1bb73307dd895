// Measures as the message line writes them, and what `list` says of each kind of element.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "measure.hpp"
#include "qv/sextan.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

// Turns measured doubles into the text of the message line and builds the lines that describe an
// element. A MeasureText is first fed the coordinates and sizes concerned, which can raise its
// count of decimals, and then formats numbers with that count, so the feeding has to come before
// the formatting. element_listing does this for one element: it collects the points and sizes,
// writes a header line, and lets the table entry for the element's type add the rest. Lengths and
// perimeters come from Sextan.
constexpr int MOST_DECIMALS_TAKEN = 9;

// The decimals of the shortest text that reads back as the same double.
int decimals_of(double value) {
  // Room for any double in fixed notation: the largest has 309 digits before the point, and the
  // smallest needs well under 400 characters.
  std::array<char, 400> text;
  const auto [end, error] = std::to_chars(text.begin(), text.end(), value, std::chars_format::fixed);
  if (error != std::errc{}) return 0;
  // Whole numbers are written without a point and count as 0 decimals; 2.5 gives 1, and 0.1 + 0.2
  // comes out as 0.30000000000000004 and gives 17.
  const auto* point = std::find(text.begin(), end, '.');
  return point == end ? 0 : static_cast<int>(end - point - 1);
}

}  // namespace

void MeasureText::take(double coordinate) {
  const int needed = decimals_of(coordinate);
  // The count starts at 3 and can only grow: 1.25 leaves it at 3, 0.0625 raises it to 4. A value
  // needing more than 9 is passed over, not cut to 9, so one computed point does not lengthen the
  // other numbers.
  if (needed <= MOST_DECIMALS_TAKEN) decimals_ = std::max(decimals_, needed);
}

void MeasureText::take(const Point& p) {
  take(p.x);
  take(p.y);
}

std::string MeasureText::number(double value) const {
  char text[400];
  // With at most 9 decimals the largest double takes about 320 characters, so the buffer holds it.
  std::snprintf(text, sizeof text, "%.*f", decimals_, value);
  // A value that rounds to zero is shown without its sign.
  const std::string shown = text;
  // The search finds nothing when the text is made of minus, zeros and point alone. At 3 decimals
  // -0.0004 prints as "-0.000" and becomes "0.000", while -0.0006 stays "-0.001".
  return shown.find_first_not_of("-0.") == std::string::npos && shown[0] == '-' ? shown.substr(1) : shown;
}

std::string MeasureText::point(const Point& p) const {
  std::string text = "(";
  text.append(number(p.x)).append(", ").append(number(p.y)).append(")");
  return text;
}

std::string degrees(double angle) {
  // A fresh MeasureText keeps angles at 3 decimals however many the coordinates beside them need.
  MeasureText text;
  return text.number(angle) + " deg";
}

namespace {

using Lines = std::vector<std::string>;

// The one point that places an element: a centre for round shapes and rectangles, the tip of an
// arrow, the position of a text. Kinds described by several points fall to the default, and
// points_of handles those before it gets here.
Point centre_of(const ElementBody& e) {
  switch (e.type) {
    case MARKER: return {e.marker.x, e.marker.y};
    case CIRCLE: return {e.circle.x, e.circle.y};
    case ARC: return {e.arc.x, e.arc.y};
    case RECT: return {e.rect.x, e.rect.y};
    case ELLIPSE: return {e.ellipse.x, e.ellipse.y};
    case ARROW: return {e.arrow.x, e.arrow.y};
    case TEXT: return {e.text.x, e.text.y};
    default: return {0, 0};
  }
}

// Gathers the coordinates that set the decimals of a listing; for polylines and curves it also
// supplies the points listed. The result is a copy.
std::vector<Point> points_of(const ElementBody& e) {
  switch (e.type) {
    case LINE: return {{e.line.x1, e.line.y1}, {e.line.x2, e.line.y2}};
    case POLYLINE: return {e.polyline.points, e.polyline.points + e.polyline.count};
    case BEZIER:
    case BSPLINE: return {e.curve.points, e.curve.points + e.curve.count};
    // A reference has no points of its own; element_listing takes the numbers of its transform
    // instead.
    case REF: return {};
    default: return {centre_of(e)};
  }
}

// The numbers of an element that are not coordinates but sizes in drawing units.
std::vector<double> sizes_of(const ElementBody& e) {
  // Angles are left out because degrees() formats them with its own count.
  switch (e.type) {
    case CIRCLE: return {e.circle.radius};
    case ARC: return {e.arc.radius};
    case RECT: return {e.rect.length, e.rect.rect_width, e.rect.corner_radius};
    case ELLIPSE: return {e.ellipse.x_radius, e.ellipse.y_radius};
    case ARROW: return {e.arrow.arrow_height, e.arrow.arrow_width};
    case TEXT: return {e.text.text_height, e.text.text_width};
    default: return {};
  }
}

// Each kind's own lines, after the header line every kind shares.
struct Listed {
  const char* name;
  // A plain function pointer, which a lambda without captures converts to, so the table can be
  // constexpr.
  void (*lines)(const ElementBody& e, const MeasureText& n, Lines& out);
};

void list_points(const std::vector<Point>& points, const MeasureText& n, Lines& out) {
  // Points are numbered from 1 in the listing.
  for (size_t i = 0; i < points.size(); ++i) out.push_back(std::to_string(i + 1) + " " + n.point(points[i]));
}

sextan::Rectangle rectangle_of(const RectData& r) {
  return {{r.x, r.y}, r.length, r.rect_width, r.corner_radius, r.angle};
}

// Indexed by the element's type, so the entries must stand in the order of the type codes. The
// assertion after the table checks their number, not their order.
constexpr Listed LISTED[] = {
    {"Marker",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       out.push_back("at " + n.point(centre_of(e)) + ", marker kind " + std::to_string(e.marker.marker));
     }},
    {"Line",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       const Point a{e.line.x1, e.line.y1}, b{e.line.x2, e.line.y2};
       out.push_back("from " + n.point(a) + " to " + n.point(b));
       out.push_back("length " + n.number(sextan::distance_point_to_point(a, b)) + ", angle " +
                     degrees(sextan::direction_of(a, b)));
     }},
    {"Circle",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       const sextan::Edge circle = sextan::circle_edge(centre_of(e), e.circle.radius);
       out.push_back("centre " + n.point(circle.centre) + ", radius " + n.number(circle.radius));
       // Computed lengths are not fed to take, so they are rounded to the decimals that the
       // element's own numbers need.
       out.push_back("circumference " + n.number(sextan::edge_length(circle)));
     }},
    {"Arc",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       const sextan::Edge arc = sextan::arc_edge(centre_of(e), e.arc.radius, e.arc.start_angle, e.arc.sweep_angle);
       out.push_back("centre " + n.point(arc.centre) + ", radius " + n.number(arc.radius));
       // Start and sweep are read back from the edge that the length is measured on.
       out.push_back("start " + degrees(arc.start) + ", sweep " + degrees(arc.sweep) + ", length " +
                     n.number(sextan::edge_length(arc)));
     }},
    {"Rectangle",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       out.push_back("centre " + n.point(centre_of(e)) + ", length " + n.number(e.rect.length) + ", width " +
                     n.number(e.rect.rect_width));
       out.push_back("corner radius " + n.number(e.rect.corner_radius) + ", angle " + degrees(e.rect.angle));
       const double perimeter = sextan::rectangle_perimeter(rectangle_of(e.rect));
       // When Sextan answers NaN there is no perimeter to state, and the line is left out.
       if (!std::isnan(perimeter)) out.push_back("perimeter " + n.number(perimeter));
     }},
    {"Ellipse",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       out.push_back("centre " + n.point(centre_of(e)) + ", radii " + n.number(e.ellipse.x_radius) + " by " +
                     n.number(e.ellipse.y_radius));
       out.push_back("angle " + degrees(e.ellipse.angle));
     }},
    {"Arrow",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       out.push_back("tip " + n.point(centre_of(e)) + ", height " + n.number(e.arrow.arrow_height) + ", width " +
                     n.number(e.arrow.arrow_width));
       out.push_back("angle " + degrees(e.arrow.angle));
     }},
    {"Polyline",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       const std::vector<Point> points = points_of(e);
       const bool closed = e.polyline.closed != 0;
       // A closed polyline's length includes the edge from the last point back to the first:
       // (0,0), (3,0), (3,4) measures 7 open and 12 closed.
       out.push_back(std::to_string(points.size()) + " points, " + (closed ? "closed" : "open") + ", length " +
                     n.number(sextan::polyline_length(points, closed)));
       list_points(points, n, out);
     }},
    {"Bezier curve",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       out.push_back(std::to_string(e.curve.count) + " control points");
       list_points(points_of(e), n, out);
     }},
    {"B-spline",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       out.push_back(std::to_string(e.curve.count) + " control points");
       list_points(points_of(e), n, out);
     }},
    {"Text",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       out.push_back("at " + n.point(centre_of(e)) + ", \"" + e.text.text + "\"");
       // Height, width and angle are listed for a text mode other than 0.
       if (e.text.text_mode != 0)
         out.push_back("stroke font, height " + n.number(e.text.text_height) + ", width " +
                       n.number(e.text.text_width) + ", angle " + degrees(e.text.angle));
     }},
    {"Reference",
     [](const ElementBody& e, const MeasureText& n, Lines& out) {
       const Transform& m = e.ref.transform;
       out.push_back(std::string("places \"") + e.ref.ref_name + "\"");
       // The transform is told as where it puts the origin and the two axes; the identity reads at
       // (0.000, 0.000), x axis (1.000, 0.000), y axis (0.000, 1.000).
       out.push_back("at " + n.point({m.m20, m.m21}) + ", x axis " + n.point({m.m00, m.m01}) + ", y axis " +
                     n.point({m.m10, m.m11}));
     }},
};
static_assert(std::size(LISTED) == REF + 1);

}  // namespace

std::vector<std::string> element_listing(const ElementBody& e) {
  // The type is checked before it is used as an index into LISTED.
  if (e.type < 0 || e.type > REF) return {};
  MeasureText n;
  // All numbers are taken before the first line is written, so the whole listing shares one count:
  // a circle at (1, 2.5) with radius 0.0625 shows its centre as (1.0000, 2.5000).
  for (const Point& p : points_of(e)) n.take(p);
  for (double size : sizes_of(e)) n.take(size);
  if (e.type == REF) {
    const Transform& m = e.ref.transform;
    for (double value : {m.m00, m.m01, m.m10, m.m11, m.m20, m.m21}) n.take(value);
  }
  const Listed& kind = LISTED[e.type];
  Lines out{std::string(kind.name) + " " + std::to_string(e.id) + ", colour " + std::to_string(e.color) + ", style " +
            std::to_string(e.style) + ", width " + std::to_string(e.width)};
  kind.lines(e, n, out);
  return out;
}

}  // namespace qv::demo
