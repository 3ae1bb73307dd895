// SAVE STRUCTURE: a structure and every structure it reaches through references, written as
// a drawing file.
#include <string>
#include <unordered_map>
#include <vector>

#include "formats/drawing_file.hpp"
#include "formats/element_walk.hpp"
#include "store/call.hpp"
#include "formats/file_output.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "kernel/instance.hpp"

namespace pictor {

namespace {

// Copies bytes up to the terminating NUL. A quote or backslash gets a backslash before it, and a
// control byte becomes \x and two hex digits: a newline, 0x0A, gives indexes 0 and 10 into HEX and
// so \x0A. A name or text therefore cannot end its quotes or its line early.
void append_quoted(std::string& out, const char* text) {
  static const char HEX[] = "0123456789ABCDEF";
  out += '"';
  for (const char* c = text; *c; ++c) {
    // Where char is signed, bytes from 0x80 up would be negative, pass the test for control bytes
    // and index HEX out of range; as unsigned they are copied unchanged.
    const unsigned char b = static_cast<unsigned char>(*c);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += *c;
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += HEX[b >> 4];
      out += HEX[b & 15];
    } else {
      out += *c;
    }
  }
  out += '"';
}

// Appends fields to a string it does not own, with one space between them, and each call returns
// the object so that calls chain. It ends no line: the newline is left to the caller.
class Line {
 public:
  explicit Line(std::string& out) : out_(out) {}
  Line& word(const char* w) {
    blank();
    out_ += w;
    return *this;
  }
  Line& quoted(const char* text) {
    blank();
    append_quoted(out_, text);
    return *this;
  }
  // An int16_t argument would be ambiguous between this overload and the double one, so callers
  // write long{...}, whose braces also reject a narrowing conversion.
  Line& number(long v) {
    blank();
    append_number(out_, v);
    return *this;
  }
  Line& number(double v) {
    blank();
    append_number(out_, v);
    return *this;
  }
  Line& numbers(std::initializer_list<double> values) {
    for (double v : values) number(v);
    return *this;
  }
  Line& points(int16_t count, const Point* points) {
    for (int i = 0; i < count; ++i) numbers({points[i].x, points[i].y});
    return *this;
  }
 private:
  // first_ belongs to this Line and not to the string, so a line begins without a space even when
  // out_ already holds earlier lines.
  void blank() {
    if (!first_) out_ += ' ';
    first_ = false;
  }
  std::string& out_;
  bool first_ = true;
};

// The order of the values here is the file's layout for each type, so a change to it changes the
// format. Lists of points are preceded by their count.
void write_payload(Line& line, const ElementBody& e) {
  switch (e.type) {
    case MARKER: line.number(long{e.marker.marker}).numbers({e.marker.x, e.marker.y}); break;
    case LINE: line.numbers({e.line.x1, e.line.y1, e.line.x2, e.line.y2}); break;
    case CIRCLE: line.numbers({e.circle.x, e.circle.y, e.circle.radius}); break;
    case ARC: line.numbers({e.arc.x, e.arc.y, e.arc.radius, e.arc.start_angle, e.arc.sweep_angle}); break;
    case RECT:
      line.numbers({e.rect.x, e.rect.y, e.rect.length, e.rect.rect_width, e.rect.corner_radius, e.rect.angle});
      break;
    case ELLIPSE:
      line.numbers({e.ellipse.x, e.ellipse.y, e.ellipse.x_radius, e.ellipse.y_radius, e.ellipse.angle});
      break;
    case ARROW:
      line.numbers({e.arrow.x, e.arrow.y, e.arrow.arrow_height, e.arrow.arrow_width, e.arrow.angle});
      break;
    case POLYLINE:
      line.number(long{e.polyline.marker}).number(long{e.polyline.closed}).number(long{e.polyline.count});
      line.points(e.polyline.count, e.polyline.points);
      break;
    case BEZIER:
    case BSPLINE: line.number(long{e.curve.count}).points(e.curve.count, e.curve.points); break;
    case TEXT:
      line.numbers({e.text.x, e.text.y}).quoted(e.text.text).number(long{e.text.text_mode});
      line.numbers({e.text.text_height, e.text.text_width, e.text.angle});
      break;
    case REF: {
      const Transform& m = e.ref.transform;
      line.quoted(e.ref.ref_name).numbers({m.m00, m.m01, m.m10, m.m11, m.m20, m.m21});
      break;
    }
  }
}

// The element's line, for one of a known type with every value finite.
void write_line(std::string& out, const ElementBody& e) {
  Line line(out);
  // The type indexes TYPE_KEYWORDS unchecked, so both callers test its range first.
  line.word(TYPE_KEYWORDS[e.type]).number(long{e.id}).number(long{e.color}).number(long{e.style});
  line.number(long{e.width}).number(long{e.interior});
  write_payload(line, e);
}

// An element whose numbers are not all finite could not be read back, and would make the
// whole file unreadable: it is left out.
void write_element(std::string& out, const ElementBody& e) {
  if (e.type < MARKER || e.type > REF) return;
  if (!element_finite(e)) {
    const std::string id = std::to_string(e.id);
    // The save goes on with the next element, so it can still succeed with this one missing.
    return report_error("Element in SAVE STRUCTURE is not finite and is left out, id", id.c_str());
  }
  write_line(out, e);
  out += '\n';
}

void write_structure(std::string& out, const Structure& s) {
  Line(out).word(STRUCTURE_KEYWORD).quoted(s.name);
  out += '\n';
  for_each_element(s, [&](const ElementBody& e) { write_element(out, e); });
  out += END_KEYWORD;
  out += '\n';
}

}  // namespace

// The same line a saved file holds, but without its newline. An unknown type or a value that is
// not finite gives an empty string, and nothing is reported.
std::string element_line(const ElementBody& e) {
  std::string out;
  if (e.type >= MARKER && e.type <= REF && element_finite(e)) write_line(out, e);
  return out;
}

namespace {

// Whether a reference of these structures leads back to one that it was reached from: each
// comes after those it refers to, so a reference to itself or to a later one closes a cycle,
// and no file could be read back with it.
bool refers_back(const std::vector<const Structure*>& order) {
  std::unordered_map<const Structure*, size_t> place;
  for (size_t i = 0; i < order.size(); ++i) place.emplace(order[i], i);
  for (size_t i = 0; i < order.size(); ++i)
    for (const Element* e = order[i]->class_head[CLASS_REFERENCE]; e; e = e->next) {
      const auto found = place.find(find_structure(e->body.ref.ref_name));
      // With B at place 0 and A at 1, A referring to B finds 0 < 1 and passes, while B referring
      // to A finds 1 >= 0 and is a cycle. Equality catches a structure that refers to itself. A
      // name found nowhere in the order is passed over.
      if (found != place.end() && found->second >= i) {
        report_error("Structure in SAVE STRUCTURE is referenced from within itself", e->body.ref.ref_name);
        return true;
      }
    }
  return false;
}

}  // namespace

bool save_structure(const char* structure, const char* path) {
  const Call call("SAVE STRUCTURE");
  if (call.refused()) return false;
  if (!structure || !path) {
    report_error("Name in SAVE STRUCTURE is missing", "");
    return false;
  }
  Structure* s = find_structure(structure);
  if (!s) {
    report_error("Structure in SAVE STRUCTURE does not exist", structure);
    return false;
  }
  std::vector<const Structure*> order;
  if (!structures_reached(s, "SAVE STRUCTURE", order) || refers_back(order)) return false;
  // The whole text is built in memory before the path is touched, so a failure in the checks above
  // leaves a file already there as it was.
  std::string text = std::string(DRAWING_FORMAT) + " " + DRAWING_VERSION + "\n";
  for (const Structure* each : order) write_structure(text, *each);
  return replace_file(path, text, "SAVE STRUCTURE");
}

}  // namespace pictor
