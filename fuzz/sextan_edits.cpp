// Sextan's editing calls on random, degenerate and non-finite segments, arcs, circles and
// polylines: nothing may crash, a call that answers OK must have written finite results, and
// one that refuses must have left its outputs as they were.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_bytes.hpp"
#include "qv/sextan.hpp"

using qv::Point;
using sextan::Edge;
using sextan::EditStatus;

namespace {

// Aborting is how a broken promise reaches the fuzzer: libFuzzer treats the abort as a crash and
// keeps the input, and the line on stderr says which call broke which rule.
[[noreturn]] void fail(const char* call, const char* what) {
  std::fprintf(stderr, "%s %s\n", call, what);
  std::abort();
}

bool all_finite(double v) { return std::isfinite(v); }
bool all_finite(const Point& p) { return qv::finite(p); }
// Reads the fields of both shapes whatever the edge's kind, so a segment must carry a finite
// centre, radius and angles too.
bool all_finite(const Edge& e) {
  return all_finite(e.a) && all_finite(e.b) && all_finite(e.centre) && all_finite(e.radius) && all_finite(e.start) &&
         all_finite(e.sweep);
}
// Calls itself for a vector of polylines. An empty vector passes, so an OK with nothing left is
// accepted.
template <class T>
bool all_finite(const std::vector<T>& items) {
  for (const T& item : items)
    if (!all_finite(item)) return false;
  return true;
}
bool all_finite(const sextan::Corner& c) {
  return all_finite(c.join) && all_finite(c.at_first) && all_finite(c.at_second) && all_finite(c.first) &&
         all_finite(c.second);
}

// Finite results on OK; on a refusal the output still the sentinel it was given.
template <class T>
void check(const char* call, EditStatus status, const T& output, bool untouched) {
  if (status == EditStatus::OK && !all_finite(output)) fail(call, "answered OK with a result that is not finite");
  // Looked at only on a refusal: an OK result may happen to equal the sentinel.
  if (status != EditStatus::OK && !untouched) fail(call, "refused but wrote its output");
}

// Points on a few coordinates that coincide or line up more often than chance would have them.
Point figure_point(FuzzBytes& in) {
  // Otherwise both coordinates come from five values, which makes only 25 points: repeated ends,
  // level or upright lines and collinear triples turn up often.
  if (in.chance(160)) return in.point();
  static const double grid[] = {0, 1, -1, 2, 10};
  return {grid[in.below(5)], grid[in.below(5)]};
}

// The second branch gives 0, 1, 2 or 3, so a zero radius or distance is drawn often, and sizes
// match the spacing of the small grid coordinates.
double size(FuzzBytes& in) { return in.chance(200) ? in.number() : double(in.below(4)); }

Edge edge(FuzzBytes& in) {
  // Nothing is filtered here: a negative radius or a segment of no length goes on to the call,
  // which has to answer for it.
  switch (in.below(3)) {
    case 0: return sextan::segment_edge(figure_point(in), figure_point(in));
    case 1: return sextan::circle_edge(figure_point(in), size(in));
    default: return sextan::arc_edge(figure_point(in), size(in), in.number(), in.number());
  }
}

std::vector<Edge> edges(FuzzBytes& in) {
  // From none to three edges, so the calls also meet an empty list.
  std::vector<Edge> out(in.below(4));
  for (Edge& e : out) e = edge(in);
  return out;
}

std::vector<Point> polyline(FuzzBytes& in) {
  // Up to six points; none and one are drawn too, which make no segment.
  std::vector<Point> out(in.below(7));
  for (Point& p : out) p = figure_point(in);
  return out;
}

// Finite, so that == can recognise it (a NaN would never equal itself), and off the small grid. It
// must stay above SENTINEL_EDGE, which is built from it when the program starts.
const Point SENTINEL{12345, 54321};
const Edge SENTINEL_EDGE = sextan::segment_edge(SENTINEL, SENTINEL);

bool is_sentinel(const Point& p) { return p.x == SENTINEL.x && p.y == SENTINEL.y; }
bool is_sentinel(const Edge& e) { return is_sentinel(e.a) && is_sentinel(e.b); }

using Call = std::function<void(FuzzBytes&)>;

// The input picks an entry by its index, so inserting or reordering entries changes what saved
// inputs run. Each entry sets its outputs to the sentinel before the call and hands the status to
// check.
const Call CALLS[] = {
    [](FuzzBytes& in) {
      Point o1 = SENTINEL, o2 = SENTINEL;
      const EditStatus s = sextan::offset_line(figure_point(in), figure_point(in), size(in), figure_point(in), o1, o2);
      // Both points go in one vector so that a refusal that wrote just one of them is caught.
      check("offset_line", s, std::vector<Point>{o1, o2}, is_sentinel(o1) && is_sentinel(o2));
    },
    [](FuzzBytes& in) {
      double r = 12345;
      const EditStatus s = sextan::offset_arc(figure_point(in), size(in), size(in), figure_point(in), r);
      check("offset_arc", s, r, r == 12345);
    },
    [](FuzzBytes& in) {
      std::vector<Point> out{SENTINEL};
      const EditStatus s = sextan::offset_polyline(polyline(in), in.chance(128), size(in), figure_point(in), out);
      // The size is tested first: it catches a cleared or lengthened vector and keeps out[0]
      // within bounds.
      check("offset_polyline", s, out, out.size() == 1 && is_sentinel(out[0]));
    },
    [](FuzzBytes& in) {
      const Edge e = edge(in);
      // There is no status or output to compare here, so the distances themselves are tested.
      for (const double s : sextan::edge_crossings(e, edges(in)))
        if (!all_finite(s)) fail("edge_crossings", "gave a distance that is not finite");
      // The point is dropped: this asks only that any distance along the edge, however far off its
      // ends, does not crash.
      sextan::edge_point(e, in.number());
    },
    [](FuzzBytes& in) {
      std::vector<Edge> out{SENTINEL_EDGE};
      const EditStatus s = sextan::trim_edge(edge(in), edges(in), figure_point(in), out);
      check("trim_edge", s, out, out.size() == 1 && is_sentinel(out[0]));
    },
    [](FuzzBytes& in) {
      Edge out = SENTINEL_EDGE;
      const EditStatus s = sextan::extend_edge(edge(in), edges(in), figure_point(in), out);
      check("extend_edge", s, out, is_sentinel(out));
    },
    [](FuzzBytes& in) {
      std::vector<Edge> out{SENTINEL_EDGE};
      const EditStatus s = sextan::break_edge(edge(in), figure_point(in), figure_point(in), out);
      check("break_edge", s, out, out.size() == 1 && is_sentinel(out[0]));
    },
    [](FuzzBytes& in) {
      // One polyline holding one point, the nested form of the sentinel.
      std::vector<std::vector<Point>> out{{SENTINEL}};
      const EditStatus s = sextan::trim_polyline(polyline(in), in.chance(128), edges(in), figure_point(in), out);
      check("trim_polyline", s, out, out.size() == 1 && is_sentinel(out[0][0]));
    },
    [](FuzzBytes& in) {
      std::vector<std::vector<Point>> out{{SENTINEL}};
      const EditStatus s =
          sextan::break_polyline(polyline(in), in.chance(128), figure_point(in), figure_point(in), out);
      check("break_polyline", s, out, out.size() == 1 && is_sentinel(out[0][0]));
    },
    [](FuzzBytes& in) {
      sextan::Corner out;
      // Only the join is marked, and it alone tells whether a refusal wrote the corner; on OK all
      // five members are tested.
      out.join = SENTINEL_EDGE;
      const EditStatus s = sextan::fillet_edges(edge(in), figure_point(in), edge(in), figure_point(in), size(in), out);
      check("fillet_edges", s, out, is_sentinel(out.join));
    },
    [](FuzzBytes& in) {
      sextan::Corner out;
      out.join = SENTINEL_EDGE;
      const EditStatus s =
          sextan::chamfer_edges(edge(in), figure_point(in), edge(in), figure_point(in), size(in), size(in), out);
      check("chamfer_edges", s, out, is_sentinel(out.join));
    },
};

}  // namespace

// One input runs a chain of calls until its bytes run out. They share nothing but the reader, so
// each depends only on the bytes it draws.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzBytes in(data, size);
  while (!in.used_up()) CALLS[in.below(std::size(CALLS))](in);
  return 0;
}
