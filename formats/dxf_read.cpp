// IMPORT STRUCTURE DXF: a DXF file's model space into a structure and each block it places into
// a structure of its own, whole or not at all. What a structure cannot hold is left out and
// counted by kind in one message.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <numbers>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "formats/drawing_file.hpp"
#include "formats/dxf.hpp"
#include "formats/dxf_parse.hpp"
#include "formats/file_input.hpp"
#include "store/call.hpp"
#include "kernel/instance.hpp"
#include "kernel/store.hpp"
#include "qv/pictor.hpp"

namespace pictor {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr double DEGREES = 180 / std::numbers::pi;
// How far a curve cut into chords may stray from itself, as a share of its radius or size.
constexpr double CURVE_TOLERANCE = 1e-4;
constexpr int MAX_POINTS = INT16_MAX;
constexpr int MAX_ARRAY = 10000;  // copies of one INSERT
constexpr int MAX_DEGREE = 62;

Point point_of(const DxfEntity& e, int code) { return {double(e.number(code)), double(e.number(code + 10))}; }

// An exact match in ACI_OF_COLOR comes first, so the sixteen numbers the writer uses come back as
// the same index: 12 gives 2. The other numbers are turned into RGB and compared with COLOR_RGB;
// those outside 1 to 255 count as white.
int16_t color_of_aci(int aci) {
  aci = std::abs(aci);
  for (int16_t c = 0; c < 16; ++c)
    if (ACI_OF_COLOR[c] == aci) return c;
  // Otherwise the nearest of the sixteen to the colour number's own colour.
  static const uint32_t FIRST[10] = {0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF,
                                     0x0000FF, 0xFF00FF, 0xFFFFFF, 0x808080, 0xC0C0C0};
  uint32_t rgb = 0xFFFFFF;
  if (aci >= 1 && aci <= 9) {
    rgb = FIRST[aci];
  } else if (aci >= 250 && aci <= 255) {
    // The greys go in steps of 51, and the product copies the value into all three channels. 252
    // gives 102, or 0x666666, which is nearest to 0x555555, index 8.
    const uint32_t grey = static_cast<uint32_t>(std::lround((aci - 250) * 51.0));
    rgb = grey * 0x010101;
  } else if (aci >= 10 && aci < 250) {
    // Hues every 15 degrees; the units step darkens, odd ones paler.
    static const double VALUE[5] = {1, 0.65, 0.5, 0.3, 0.15};
    // The tens choose the hue and the units the brightness. For 30 the hue is 30 degrees, v is 255
    // and low is 0; h is 0.5, so the sector is 0 and rise is 127.5, which gives 0xFF8000.
    const double hue = (aci / 10 - 1) * 15.0, v = VALUE[(aci % 10) / 2] * 255, low = aci % 2 ? v / 2 : 0;
    const double h = hue / 60, f = h - std::floor(h);
    double channel[3];
    const int sector = static_cast<int>(h) % 6;
    const double rise = low + (v - low) * f, fall = v - (v - low) * f;
    const double table[6][3] = {{v, rise, low}, {fall, v, low}, {low, v, rise},
                                {low, fall, v}, {rise, low, v}, {v, low, fall}};
    std::copy(table[sector], table[sector] + 3, channel);
    rgb = 0;
    for (double c : channel) rgb = rgb << 8 | static_cast<uint32_t>(std::lround(c));
  }
  int16_t best = 1;
  // Starts above the largest possible distance, 3 * 255. A tie keeps the lower index because the
  // comparison is strict: 0xFF8000 is 128 away from both index 10 and index 13, and 10 is taken.
  int best_distance = 1 << 30;
  for (int16_t c = 0; c < 16; ++c) {
    int d = 0;
    for (int shift : {0, 8, 16}) d += std::abs(int(rgb >> shift & 255) - int(COLOR_RGB[c] >> shift & 255));
    if (d < best_distance) best_distance = d, best = c;
  }
  return best;
}

// A name made of the prefix and a digit from 1 to 7 gives that style back, in any case of letters.
// Other names are matched by the words in them, and the order counts: DASHDOT contains both DASH
// and DOT, so it must be tried before either. A name with none of the words is solid.
int16_t style_of_linetype(const std::string& linetype) {
  const std::string key = dxf_key(linetype);
  const std::string prefix = dxf_key(LINETYPE_PREFIX);
  if (key.size() == prefix.size() + 1 && key.compare(0, prefix.size(), prefix) == 0 && key.back() >= '1' &&
      key.back() <= '7')
    return static_cast<int16_t>(key.back() - '0');
  auto has = [&](const char* word) { return key.find(word) != std::string::npos; };
  if (has("DASHDOT") || has("CENTER") || has("BORDER")) return 4;
  if (has("DIVIDE") || has("PHANTOM")) return 5;
  if (has("DOT")) return 6;
  if (has("DASH") || has("HIDDEN")) return 2;
  return 0;
}

// The width whose odd thickness in pixels is nearest the lineweight.
int16_t width_of_lineweight(int lineweight) {
  // Zero and the negative special values, among them the layer default -3, give the thinnest line.
  if (lineweight <= 0) return 1;
  const double pixels = double(lineweight) / LINEWEIGHT_PER_PIXEL;
  // Rounding half of (pixels - 1) and doubling it keeps the width odd. A lineweight of 50 is 2
  // pixels, 0.5 rounds up to 1, and the width is 3; 25 gives 1.
  return static_cast<int16_t>(std::max(1.0, 2 * std::round((pixels - 1) / 2) + 1));
}

// A text as TEXT and MTEXT escape it, made plain: %% codes and \U+ code points.
std::string plain_text(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s.compare(i, 2, "%%") == 0 && i + 2 < s.size()) {
      const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 2])));
      // Three characters after %% are read as a decimal character code: "%%065" becomes "A". The
      // loop's own step adds the last of the five characters to be passed.
      if (std::isdigit(static_cast<unsigned char>(c)) && i + 4 < s.size()) {
        out += static_cast<char>(std::atoi(s.substr(i + 2, 3).c_str()));
        i += 4;
        continue;
      }
      if (c == 'd') out += '\xB0';
      else if (c == 'p') out += '\xB1';
      else if (c == 'c') out += '\xD8';
      else if (c == '%') out += '%';
      i += 2;  // %%u and %%o only switch underlining and overlining
      continue;
    }
    if (s.compare(i, 3, "\\U+") == 0 && i + 6 < s.size()) {
      const unsigned long code = std::strtoul(s.substr(i + 3, 4).c_str(), nullptr, 16);
      // The text holds one byte per character, so \U+00B0 becomes the byte B0 while \U+2205, which
      // does not fit, becomes a question mark.
      out += code < 256 ? static_cast<char>(code) : '?';
      i += 6;
      continue;
    }
    out += s[i];
  }
  return out;
}

// MTEXT's formatting taken out: paragraphs become blanks, stacked fractions a/b.
std::string mtext_plain(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // Bare braces only group formatting and are dropped. Escaped ones are kept, because the
    // character after a backslash is handled further down and never comes by here.
    if (c == '{' || c == '}') continue;
    if (c != '\\' || i + 1 >= s.size()) {
      out += c;
      continue;
    }
    const char code = s[++i];
    if (code == 'P' || code == '~' || code == 'X') {
      out += ' ';
    } else if (code == '\\' || code == '{' || code == '}') {
      out += code;
    } else if (code == 'S') {
      const size_t end = s.find(';', i);
      // The separators of a stacked fraction become a slash: "\S1#2;" gives "1/2". Without a
      // semicolon the rest of the text belongs to the fraction.
      for (size_t j = i + 1; j < std::min(end, s.size()); ++j) out += s[j] == '^' || s[j] == '#' ? '/' : s[j];
      i = end == std::string::npos ? s.size() : end;
    } else if (std::strchr("fFHWQTACcp", code)) {
      // These codes carry a value up to a semicolon, as in "\H2.5;", and it all goes. Without the
      // semicolon the rest of the text goes too.
      const size_t end = s.find(';', i);
      i = end == std::string::npos ? s.size() : end;
    } else if (code == 'U') {
      out += "\\U";  // left for plain_text
    }
    // \L \l \O \o \K \k: underlining, overlining, striking; nothing to keep.
  }
  // Runs last, so that the \U put back above is decoded together with the digits that followed it.
  return plain_text(out);
}

struct Attributes {
  int16_t color = 1, style = 0, width = 1;
};

class Importer {
 public:
  Importer(const DxfDrawing& drawing, const char* target)
      : drawing_(drawing), target_(target), structure_of_block_(drawing.blocks.size()),
        recovered_(drawing.recovered) {
    for (size_t i = 0; i < drawing.blocks.size(); ++i) block_index_[dxf_key(drawing.blocks[i].name)] = i;
  }

  DxfFault run(std::vector<ReadStructure>& structures) {
    if (DxfFault f = find_cycles(); f.message) return f;
    ReadStructure model{target_, 1, {}};
    for (const DxfPlace& place : drawing_.model)
      if (DxfFault f = each_dxf_entity(drawing_, place, [&](const DxfEntity& e) { return convert(e, model.elements); });
          f.message)
        return f;
    // Blocks found while converting are converted in turn, and may find more.
    for (size_t i = 0; i < wanted_.size(); ++i) {
      const size_t index = wanted_[i].first;
      const DxfBlock& block = drawing_.blocks[index];
      ReadStructure s{wanted_[i].second, block.line, {}};
      size_t ordinal = 0;
      const DxfFault f = each_dxf_entity(drawing_, block.entities, [&](const DxfEntity& e) -> DxfFault {
        if (cycle_inserts_.count({index, ordinal++})) {
          skip("INSERT of a block inside itself");
          return {};
        }
        return convert(e, s.elements);
      });
      if (f.message) return f;
      structures.push_back(std::move(s));
    }
    structures.push_back(std::move(model));
    // Coordinates too large for the drawing's numbers are no drawing.
    for (const ReadStructure& s : structures)
      for (const ReadElement& r : s.elements) {
        ElementBody body = r.body;
        if (Point** points = owned_points(body)) *points = const_cast<Point*>(r.points.data());
        if (!element_finite(body)) return {"Value in IMPORT STRUCTURE DXF is not finite", r.line};
      }
    number_elements(structures);
    return {};
  }

  // "KIND COUNT, ..." of what was left out; "" when nothing was.
  std::string left_out() const {
    std::string text;
    for (const auto& [kind, count] : skipped_) {
      if (!text.empty()) text += ", ";
      text += kind + " " + std::to_string(count);
    }
    return text;
  }
  int32_t left_out_count() const {
    int32_t n = 0;
    for (const auto& each : skipped_) n += each.second;
    return n;
  }
  // "QUIRK, ..." of what was read past; "" when nothing was.
  std::string recovered() const {
    std::string text;
    for (const std::string& each : recovered_) text += (text.empty() ? "" : ", ") + each;
    return text;
  }

 private:
  // Counts one entity as left out and lets the import go on. It returns nothing, so the converters
  // can end with "return skip(...)".
  void skip(const std::string& kind) { ++skipped_[kind]; }

  int integer(const DxfEntity& e, int code, int otherwise, int low, int high) {
    return read_integer(e, code, otherwise, low, high, recovered_);
  }
  int flags(const DxfEntity& e, int code = 70) { return integer(e, code, 0, INT16_MIN, INT16_MAX); }

  Attributes attributes(const DxfEntity& e) {
    DxfLayer layer;
    if (auto it = drawing_.layers.find(dxf_key(e.find(8) ? e.text(8) : "0")); it != drawing_.layers.end())
      layer = it->second;
    Attributes a;
    int aci = integer(e, 62, 256, -256, 256);
    if (aci == 256) aci = layer.color;
    a.color = color_of_aci(aci == 0 ? 7 : aci);
    const std::string linetype = e.find(6) ? e.text(6) : "BYLAYER";
    a.style = style_of_linetype(dxf_key(linetype) == "BYLAYER" ? layer.linetype : linetype);
    const int lineweight = integer(e, 370, -1, -3, 211);
    a.width = width_of_lineweight(lineweight == -1 ? layer.lineweight : lineweight);
    return a;
  }

  // An element of that type with the entity's attributes; markers, texts and references are
  // always solid and one pixel wide, as the DRAW operations make them.
  ReadElement element(const DxfEntity& e, int16_t type) {
    const Attributes a = attributes(e);
    ReadElement r;
    r.line = e.line;
    r.body.type = type;
    r.body.color = a.color;
    const bool plain = type == MARKER || type == TEXT || type == REF;
    r.body.style = plain ? 0 : a.style;
    r.body.width = plain ? 1 : a.width;
    // Holds for each new element; solid overwrites it with 0 afterwards.
    r.body.interior = 1;
    return r;
  }

  void add_geometric(ReadElements& out, ReadElement r) {
    r.body.id = INT32_MIN;  // numbered once every element is read
    out.push_back(std::move(r));
  }

  // Elements written by qv keep their ids; the others take ids after every id in use.
  void number_elements(std::vector<ReadStructure>& structures) {
    // Counted in 64 bits, so that one more than the largest int32_t id does not overflow. If the
    // store's next id is 10 and the highest id read is 25, the first unnumbered element gets 26.
    int64_t next = current().store.attributes.element_id;
    for (const ReadStructure& s : structures)
      for (const ReadElement& r : s.elements)
        if (r.body.id != INT32_MIN) next = std::max<int64_t>(next, int64_t(r.body.id) + 1);
    for (ReadStructure& s : structures)
      for (ReadElement& r : s.elements)
        if (r.body.id == INT32_MIN) r.body.id = static_cast<int32_t>(std::min<int64_t>(next++, INT32_MAX));
  }

  // The structure name a block is read into, chosen once: its name cut to fit, made unique
  // against the store, the target and the other blocks.
  // Names cut to the same first characters try their suffixes from where the last one
  // stopped, so that many such blocks are named in linear time.
  std::string structure_for(size_t block) {
    if (!structure_of_block_[block].empty()) return structure_of_block_[block];
    const std::string& name = drawing_.blocks[block].name;
    auto taken = [&](const std::string& n) {
      return n.empty() || find_structure(n.c_str()) || same_name(n.c_str(), target_) || chosen_names_.count(n);
    };
    const std::string cut = name.substr(0, NAME_SIZE - 1);
    std::string chosen = cut;
    for (int& n = next_suffix_.try_emplace(cut, 2).first->second; taken(chosen); ++n) {
      std::string suffix = std::to_string(n);
      suffix.insert(suffix.begin(), '~');
      chosen.assign(name, 0, NAME_SIZE - 1 - suffix.size());
      chosen += suffix;
    }
    chosen_names_.insert(chosen);
    structure_of_block_[block] = chosen;
    wanted_.push_back({block, chosen});
    return chosen;
  }

  // The block an INSERT places, if there is one.
  std::optional<size_t> placed_block(const DxfEntity& e) const {
    if (e.type != "INSERT") return std::nullopt;
    const auto found = block_index_.find(dxf_key(e.text(2)));
    if (found == block_index_.end()) return std::nullopt;
    return found->second;
  }

  // The blocks that the INSERTs of a run of entities place, with the entity's place in the run.
  DxfFault placements(const DxfPlace& place, std::vector<std::pair<size_t, size_t>>& placed) const {
    size_t ordinal = 0;
    return each_dxf_entity(drawing_, place, [&](const DxfEntity& e) {
      if (const std::optional<size_t> block = placed_block(e)) placed.push_back({ordinal, *block});
      ++ordinal;
      return DxfFault{};
    });
  }

  // The INSERTs that would place a block inside itself, at any depth: found by one walk down
  // from model space that meets each block once, and left out, so that the drawing read is
  // one that can be saved.
  DxfFault find_cycles() {
    enum class Walk : uint8_t { unseen, open, done };
    std::vector<Walk> state(drawing_.blocks.size(), Walk::unseen);
    struct Frame {
      size_t block;
      std::vector<std::pair<size_t, size_t>> placed;  // (entity, block) in the block's order
      size_t next = 0;
    };
    std::vector<Frame> stack;
    auto open = [&](size_t block) {
      state[block] = Walk::open;
      stack.push_back({block, {}});
      return placements(drawing_.blocks[block].entities, stack.back().placed);
    };
    std::vector<std::pair<size_t, size_t>> top;
    for (const DxfPlace& place : drawing_.model)
      if (DxfFault f = placements(place, top); f.message) return f;
    for (const auto& [ordinal, first] : top) {
      if (state[first] != Walk::unseen) continue;
      if (DxfFault f = open(first); f.message) return f;
      while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.placed.size()) {
          state[frame.block] = Walk::done;
          stack.pop_back();
          continue;
        }
        const auto [entity, placed] = frame.placed[frame.next++];
        if (state[placed] == Walk::open) cycle_inserts_.insert({frame.block, entity});
        else if (state[placed] == Walk::unseen)
          if (DxfFault f = open(placed); f.message) return f;
      }
    }
    return {};
  }

  // The element qv wrote the entity from, when the entity still has its groups.
  bool written_by_qv(const DxfEntity& e, ReadElement& r, bool& vertex_marker) {
    std::vector<std::string> strings;
    bool ours = false;
    for (const DxfGroup& g : e.xdata) {
      if (g.code == 1001) ours = g.value == XDATA_APPLICATION;
      else if (ours && g.code == 1000) strings.emplace_back(g.value);
    }
    if (strings.empty()) return false;
    vertex_marker = strings.front() == VERTEX_MARKER_TAG;
    if (vertex_marker || strings.front().rfind(CHECK_PREFIX, 0) != 0) return vertex_marker;
    GroupCheck check;
    check.add(0, e.type);
    for (const DxfGroup& g : e.groups) check.add(g.code, g.value);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%016llX", static_cast<unsigned long long>(check.value()));
    if (strings.front().substr(CHECK_PREFIX.size()) != expected) return false;
    const bool points_of_entity = strings.size() > 1 && strings[1] == POINTS_OF_ENTITY_TAG;
    std::string line;
    for (size_t i = points_of_entity ? 2 : 1; i < strings.size(); ++i) line += strings[i];
    if (points_of_entity) {
      // The line ends in a point count of 0: the entity's points, as written, take its place.
      std::string points;
      size_t count = 0;
      for (const DxfGroup& g : e.groups)
        if (g.code == 10 || g.code == 20) {
          points += ' ';
          points += g.value;
          count += g.code == 10;
        }
      line.erase(line.rfind(' ') + 1);
      line += std::to_string(count) + points;
    }
    r.line = e.line;
    return read_element_line(line, r);
  }

  DxfFault convert(const DxfEntity& e, ReadElements& out) {
    if (e.number(67) == 1) {
      skip(e.type + " in paper space");
      return {};
    }
    ReadElement written;
    bool vertex_marker = false;
    if (written_by_qv(e, written, vertex_marker)) {
      if (vertex_marker) return {};
      if (written.body.type == REF) {
        const auto block = block_index_.find(dxf_key(e.text(2)));
        if (block == block_index_.end()) return {"Block in IMPORT STRUCTURE DXF does not exist", e.line};
        std::snprintf(written.body.ref.ref_name, NAME_SIZE, "%s", structure_for(block->second).c_str());
      }
      out.push_back(std::move(written));
      return {};
    }
    // Entities with their own coordinate system must lie in the drawing's plane; one seen
    // from below is mirrored.
    const double ex = e.number(210), ey = e.number(220), ez = e.number(230, 1);
    if (std::fabs(ex) > 1e-9 || std::fabs(ey) > 1e-9 || ez == 0) {
      skip(e.type + " out of the drawing plane");
      return {};
    }
    mirrored_ = ez < 0;
    const std::string& t = e.type;
    if (t == "LINE") line(e, out);
    else if (t == "POINT") marker(e, MARKER_PLUS, point_of(e, 10), out);
    else if (t == "CIRCLE" || t == "ARC") arc(e, out);
    else if (t == "ELLIPSE") ellipse(e, out);
    else if (t == "LWPOLYLINE") lwpolyline(e, out);
    else if (t == "POLYLINE") polyline(e, out);
    else if (t == "SPLINE") spline(e, out);
    else if (t == "TEXT") text(e, out);
    else if (t == "MTEXT") mtext(e, out);
    else if (t == "SOLID" || t == "TRACE") solid(e, out);
    else if (t == "INSERT") return insert(e, out);
    else if (t != "VIEWPORT") skip(t);
    return {};
  }

  // A point in the drawing's plane from the entity's own coordinates.
  Point plane(Point p) const { return mirrored_ ? Point{-p.x, p.y} : p; }
  // Turning x around maps an angle a to 180 - a, so 30 degrees becomes 150.
  double plane_angle(double degrees) const { return mirrored_ ? 180 - degrees : degrees; }

  void line(const DxfEntity& e, ReadElements& out) {
    ReadElement r = element(e, LINE);
    const Point a = point_of(e, 10), b = point_of(e, 11);
    if (a.x == b.x && a.y == b.y) return skip("LINE of no length");
    r.body.line = {a.x, a.y, b.x, b.y};
    add_geometric(out, std::move(r));
  }

  void marker(const DxfEntity& e, int16_t kind, const Point& at, ReadElements& out) {
    ReadElement r = element(e, MARKER);
    r.body.marker = {kind, at.x, at.y};
    add_geometric(out, std::move(r));
  }

  void arc(const DxfEntity& e, ReadElements& out) {
    const double radius = e.number(40);
    if (!(radius > 0) || !std::isfinite(radius)) return skip(e.type + " of no radius");
    const Point c = plane(point_of(e, 10));
    if (e.type == "CIRCLE") {
      ReadElement r = element(e, CIRCLE);
      r.body.circle = {c.x, c.y, double(radius)};
      return add_geometric(out, std::move(r));
    }
    double start = e.number(50), end = e.number(51);
    if (mirrored_) std::swap(start, end), start = plane_angle(start), end = plane_angle(end);
    double sweep = std::fmod(end - start, 360.0);
    if (sweep <= 0) sweep += 360;
    ReadElement r = element(e, ARC);
    r.body.arc = {c.x, c.y, double(radius), double(std::fmod(start, 360.0)), double(sweep)};
    add_geometric(out, std::move(r));
  }

  // Points along an arc from `from` with that sweep (radians, signed) about `centre`, without
  // the first.
  static void arc_points(std::vector<Point>& points, double cx, double cy, double radius, double from,
                         double sweep) {
    const double step = 2 * std::acos(1 - CURVE_TOLERANCE);
    const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / step)));
    for (int k = 1; k <= n && points.size() <= MAX_POINTS; ++k) {
      const double a = from + sweep * k / n;
      points.push_back({double(cx + radius * std::cos(a)), double(cy + radius * std::sin(a))});
    }
  }

  void ellipse(const DxfEntity& e, ReadElements& out) {
    const Point c = point_of(e, 10), major = point_of(e, 11);
    const double length = std::hypot(double(major.x), double(major.y)), ratio = e.number(40, 1);
    if (!(length > 0) || !(ratio > 0) || !std::isfinite(length * ratio)) return skip("ELLIPSE of no size");
    // Parameters may go round any number of times: a turn at most is drawn.
    const double start = std::fmod(e.number(41, 0), TWO_PI);
    double sweep = std::fmod(e.number(42, TWO_PI) - e.number(41, 0), TWO_PI);
    if (sweep < 0) sweep += TWO_PI;
    if (sweep < 1e-9 || TWO_PI - sweep < 1e-9) {
      ReadElement r = element(e, ELLIPSE);
      r.body.ellipse = {c.x, c.y, double(length), double(length * ratio),
                        double(std::atan2(double(major.y), double(major.x)) * DEGREES)};
      return add_geometric(out, std::move(r));
    }
    // A part of an ellipse is a polyline along it; its minor axis is a quarter turn on from
    // the major one, seen from the side of its normal.
    const double end = start + sweep;
    const double sign = mirrored_ ? -1 : 1;
    const Point minor{double(-sign * ratio * major.y), double(sign * ratio * major.x)};
    const double step = 2 * std::acos(1 - CURVE_TOLERANCE);
    const int n = std::max(2, static_cast<int>(std::ceil((end - start) / step)));
    std::vector<Point> points;
    for (int k = 0; k <= n; ++k) {
      const double t = start + (end - start) * k / n;
      points.push_back({double(c.x + major.x * std::cos(t) + minor.x * std::sin(t)),
                        double(c.y + major.y * std::cos(t) + minor.y * std::sin(t))});
    }
    polyline_element(e, points, false, out);
  }

  // Vertices with the bulges of the segments that leave them, each bulged segment cut into
  // chords.
  void bulged(const DxfEntity& e, std::vector<Point> vertices, std::vector<double> bulges, bool closed,
              ReadElements& out) {
    for (Point& p : vertices) p = plane(p);
    if (mirrored_)
      for (double& b : bulges) b = -b;
    std::vector<Point> points;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
      points.push_back(vertices[i]);
      if (i + 1 == n && !closed) break;
      const Point p = vertices[i], q = vertices[(i + 1) % n];
      const double b = bulges[i];
      const double dx = double(q.x) - p.x, dy = double(q.y) - p.y, chord = std::hypot(dx, dy);
      if (b == 0 || chord == 0 || !std::isfinite(b)) continue;
      const double sweep = 4 * std::atan(b);
      const double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
      const double offset = chord / 2 * (1 - b * b) / (2 * b);  // from the chord's middle, to the left
      const double cx = (p.x + q.x) / 2.0 - dy / chord * offset, cy = (p.y + q.y) / 2.0 + dx / chord * offset;
      arc_points(points, cx, cy, radius, std::atan2(p.y - cy, p.x - cx), sweep);
      // The arc ends on the next vertex, which comes next on its own.
      points.pop_back();
    }
    polyline_element(e, points, closed, out);
  }

  void polyline_element(const DxfEntity& e, const std::vector<Point>& points, bool closed,
                        ReadElements& out) {
    if (points.size() < 2) return skip(e.type + " of one point");
    if (points.size() > MAX_POINTS) return skip(e.type + " of too many points");
    ReadElement r = element(e, POLYLINE);
    r.body.polyline.marker = MARKER_NONE;
    r.body.polyline.closed = closed ? 1 : 0;
    r.body.polyline.count = static_cast<int16_t>(points.size());
    r.points = points;
    add_geometric(out, std::move(r));
  }

  void lwpolyline(const DxfEntity& e, ReadElements& out) {
    std::vector<Point> vertices;
    std::vector<double> bulges;
    for (const DxfGroup& g : e.groups) {
      if (g.code == 10) vertices.push_back({double(g.number), 0}), bulges.push_back(0);
      else if (g.code == 20 && !vertices.empty()) vertices.back().y = double(g.number);
      else if (g.code == 42 && !bulges.empty()) bulges.back() = g.number;
    }
    bulged(e, vertices, bulges, flags(e) & 1, out);
  }

  void polyline(const DxfEntity& e, ReadElements& out) {
    const int polyline_flags = flags(e);
    if (polyline_flags & (16 | 64)) return skip("POLYLINE mesh");
    // A polyline fitted to a spline draws its fitted vertices; the frame's are not drawn.
    const bool fitted = polyline_flags & 4;
    std::vector<Point> vertices;
    std::vector<double> bulges;
    for (const DxfEntity& v : e.parts) {
      const int vertex_flags = flags(v);
      if (vertex_flags & 16 || (fitted && !(vertex_flags & 8))) continue;
      vertices.push_back(point_of(v, 10));
      bulges.push_back(polyline_flags & 8 ? 0 : v.number(42));
    }
    // A 3D polyline is in the drawing's own coordinates.
    if (polyline_flags & 8) mirrored_ = false;
    bulged(e, vertices, bulges, polyline_flags & 1, out);
  }

  void spline(const DxfEntity& e, ReadElements& out) {
    const int degree = integer(e, 71, 0, 0, MAX_DEGREE + 1);
    std::vector<double> knots, weights;
    std::vector<Point> controls, fits;
    for (const DxfGroup& g : e.groups) {
      if (g.code == 40) knots.push_back(g.number);
      else if (g.code == 41) weights.push_back(g.number);
      else if (g.code == 10) controls.push_back({double(g.number), 0});
      else if (g.code == 20 && !controls.empty()) controls.back().y = double(g.number);
      else if (g.code == 11) fits.push_back({double(g.number), 0});
      else if (g.code == 21 && !fits.empty()) fits.back().y = double(g.number);
    }
    if (controls.empty()) return polyline_element(e, fits, false, out);
    const size_t n = controls.size();
    if (degree < 1 || degree > MAX_DEGREE || n <= size_t(degree) || knots.size() != n + degree + 1 ||
        !std::is_sorted(knots.begin(), knots.end()))
      return skip("SPLINE of broken knots");
    const bool rational = std::any_of(weights.begin(), weights.end(), [&](double w) { return w != weights[0]; });
    if (degree == 3 && !rational) {
      const double span = knots.back() - knots.front();
      auto even = [&](size_t from, size_t to) {
        for (size_t k = from + 1; k < to; ++k)
          if (std::fabs((knots[k] - knots[k - 1]) - (knots[from + 1] - knots[from])) > 1e-9 * span) return false;
        return knots[from + 1] > knots[from];
      };
      const bool bezier = n == 4 && knots[0] == knots[3] && knots[4] == knots[7] && knots[3] < knots[4];
      if (bezier || even(0, knots.size())) {
        ReadElement r = element(e, bezier ? BEZIER : BSPLINE);
        r.body.curve.count = static_cast<int16_t>(std::min<size_t>(n, MAX_POINTS));
        r.points = controls;
        if (n <= MAX_POINTS) return add_geometric(out, std::move(r));
      }
    }
    // Each span gives a point at least: too many spans are left out before any is cut.
    size_t spans = 0;
    for (size_t k = degree; k < n; ++k) spans += knots[k + 1] > knots[k];
    if (spans + 1 > MAX_POINTS) return skip("SPLINE of too many points");
    if (weights.size() != n) weights.assign(n, 1);
    polyline_element(e, spline_points(degree, knots, weights, controls), flags(e) & 1, out);
  }

  // The curve cut into chords that stray from it by less than the tolerance of its size.
  static std::vector<Point> spline_points(int p, const std::vector<double>& knots, const std::vector<double>& weights,
                                          const std::vector<Point>& controls) {
    const int n = static_cast<int>(controls.size());
    auto at = [&](double t) {
      // The span of t: the last knot at or before it, from the degree's on.
      const int k = static_cast<int>(std::upper_bound(knots.begin() + p + 1, knots.begin() + n, t) - knots.begin()) - 1;
      double x[MAX_DEGREE + 1], y[MAX_DEGREE + 1], w[MAX_DEGREE + 1];
      for (int j = 0; j <= p; ++j) {
        const int i = k - p + j;
        w[j] = weights[i];
        x[j] = controls[i].x * w[j];
        y[j] = controls[i].y * w[j];
      }
      for (int r = 1; r <= p; ++r)
        for (int j = p; j >= r; --j) {
          const int i = k - p + j;
          const double d = knots[i + p - r + 1] - knots[i];
          const double a = d > 0 ? (t - knots[i]) / d : 0;
          x[j] = (1 - a) * x[j - 1] + a * x[j];
          y[j] = (1 - a) * y[j - 1] + a * y[j];
          w[j] = (1 - a) * w[j - 1] + a * w[j];
        }
      return Point{double(x[p] / w[p]), double(y[p] / w[p])};
    };
    double lo_x = controls[0].x, hi_x = lo_x, lo_y = controls[0].y, hi_y = lo_y;
    for (const Point& c : controls) {
      lo_x = std::min(lo_x, c.x), hi_x = std::max(hi_x, c.x);
      lo_y = std::min(lo_y, c.y), hi_y = std::max(hi_y, c.y);
    }
    const double tolerance = CURVE_TOLERANCE * std::hypot(double(hi_x) - lo_x, double(hi_y) - lo_y);
    std::vector<Point> points{at(knots[p])};
    std::function<void(double, double, const Point&, const Point&, int)> cut = [&](double t0, double t1, const Point& a,
                                                                                   const Point& b, int depth) {
      const double tm = (t0 + t1) / 2;
      const Point m = at(tm);
      const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, length = std::hypot(dx, dy);
      const double off = length > 0 ? std::fabs((m.x - a.x) * dy - (m.y - a.y) * dx) / length
                                     : std::hypot(double(m.x) - a.x, double(m.y) - a.y);
      if (depth < 16 && points.size() < MAX_POINTS && (depth < 3 || off > tolerance)) {
        cut(t0, tm, a, m, depth + 1);
        cut(tm, t1, m, b, depth + 1);
      } else {
        points.push_back(b);
      }
    };
    for (int k = p; k < n; ++k)
      if (knots[k + 1] > knots[k]) cut(knots[k], knots[k + 1], points.back(), at(knots[k + 1]), 0);
    return points;
  }

  // Stroke text `height` high, whose advance is three quarters of its height at width 1.
  void text_element(const DxfEntity& e, const std::string& text, Point start, double height, double width_factor,
                    double angle, ReadElements& out) {
    if (text.empty()) return;
    if (!(height > 0) || !std::isfinite(height)) height = 2.5;
    ReadElement r = element(e, TEXT);
    TextData& t = r.body.text;
    t.x = start.x;
    t.y = start.y;
    copy_name(t.text, text.c_str(), TEXT_SIZE);
    t.text_mode = 1;
    t.text_height = double(height);
    t.text_width = double(0.75 * height * (width_factor > 0 ? width_factor : 1));
    t.angle = double(std::fmod(angle, 360.0));
    add_geometric(out, std::move(r));
  }

  // The start of a text's baseline from an anchor `across` and `up` of it, in the text's
  // own direction.
  static Point moved(const Point& anchor, double across, double up, double angle) {
    const auto [co, si] = qv::cos_sin_of_degrees(angle, 1 / DEGREES);
    return {anchor.x + across * co - up * si, anchor.y + across * si + up * co};
  }

  void text(const DxfEntity& e, ReadElements& out) {
    const std::string text = plain_text(e.text(1));
    const double height = e.number(40), factor = e.number(41, 1), angle = plane_angle(e.number(50));
    const int across = integer(e, 72, 0, 0, 5), up = integer(e, 73, 0, 0, 3);
    Point start = plane(point_of(e, 10));
    // Aligned and fitted texts start at their first point, the others stand on their second.
    if ((across != 0 || up != 0) && across != 3 && across != 5 && e.find(11)) {
      const double length = text.size() * 0.75 * height * factor;
      const double dx = across == 1 || across == 4 ? -length / 2 : across == 2 ? -length : 0;
      const double dy = across == 4 || up == 2 ? -height / 2 : up == 3 ? -height : 0;
      start = moved(plane(point_of(e, 11)), dx, dy, angle);
    }
    text_element(e, text, start, height, factor, angle, out);
  }

  void mtext(const DxfEntity& e, ReadElements& out) {
    std::string raw;
    for (const DxfGroup& g : e.groups)
      if (g.code == 3) raw += g.value;
    raw += e.text(1);
    const std::string text = mtext_plain(raw);
    const double height = e.number(40);
    double angle = e.number(50);
    if (e.find(11)) angle = std::atan2(e.number(21), e.number(11)) * DEGREES;
    // Attachment 1..9: top, middle, bottom rows of left, centre, right.
    const int attachment = integer(e, 71, 1, 1, 9);
    const double length = text.size() * 0.75 * height;
    const int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
    const Point start = moved(point_of(e, 10), -length * column / 2, row == 0 ? -height : row == 1 ? -height / 2 : 0, angle);
    text_element(e, text, start, height, 1, angle, out);
  }

  // A filled quadrilateral or triangle: its corners go 1, 2, 4, 3.
  void solid(const DxfEntity& e, ReadElements& out) {
    const Point a = plane(point_of(e, 10)), b = plane(point_of(e, 11)), c = plane(point_of(e, 12)),
                d = plane(point_of(e, 13));
    std::vector<Point> points{a, b, d};
    if (d.x != c.x || d.y != c.y) points.push_back(c);
    const size_t before = out.size();
    polyline_element(e, points, true, out);
    if (out.size() > before) out.back().body.interior = 0;
  }

  DxfFault insert(const DxfEntity& e, ReadElements& out) {
    const auto found = block_index_.find(dxf_key(e.text(2)));
    if (found == block_index_.end()) return {"Block in IMPORT STRUCTURE DXF does not exist", e.line};
    const DxfBlock& block = drawing_.blocks[found->second];
    if (block.flags & 4) {
      skip("INSERT of an external reference");
      return {};
    }
    double sx = e.number(41, 1), sy = e.number(42, 1), angle = e.number(50);
    if (mirrored_) sx = -sx, angle = -angle;
    // Both scales negative are a half turn.
    if (sx < 0 && sy < 0) sx = -sx, sy = -sy, angle += 180;
    if (sx <= 0 || sy <= 0) {
      skip("INSERT mirrored");
      return {};
    }
    if (std::fabs(sx - sy) > 1e-9 * std::max(sx, sy)) {
      skip("INSERT scaled unevenly");
      return {};
    }
    for (int16_t kind = MARKER_PLUS; kind <= MARKER_DISC; ++kind)
      if (dxf_key(block.name) == dxf_key(MARKER_BLOCKS[kind])) {
        marker(e, kind, plane(point_of(e, 10)), out);
        return {};
      }
    const std::string structure = structure_for(found->second);
    const int columns = integer(e, 70, 1, 1, MAX_ARRAY + 1), rows = integer(e, 71, 1, 1, MAX_ARRAY + 1);
    if (int64_t{columns} * rows > MAX_ARRAY) {
      skip("INSERT array of too many copies");
      return {};
    }
    const auto [co, si] = qv::cos_sin_of_degrees(angle, 1 / DEGREES);
    const Point at = plane(point_of(e, 10));
    // The block's base point lands on the insertion point; an array repeats it along the
    // turned rows and columns.
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        const double ox = column * e.number(44), oy = row * e.number(45);
        ReadElement r = element(e, REF);
        std::snprintf(r.body.ref.ref_name, NAME_SIZE, "%s", structure.c_str());
        const double bx = block.base.x * sx, by = block.base.y * sx;
        r.body.ref.transform = {double(sx * co), double(sx * si), double(-sx * si), double(sx * co),
                                double(at.x + (ox * co - oy * si) - (bx * co - by * si)),
                                double(at.y + (ox * si + oy * co) - (bx * si + by * co))};
        add_geometric(out, std::move(r));
      }
    return {};
  }

  const DxfDrawing& drawing_;
  const char* target_;
  std::map<std::string, size_t> block_index_;
  std::vector<std::pair<size_t, std::string>> wanted_;  // blocks to read, and their structures
  std::vector<std::string> structure_of_block_;        // "" until chosen
  std::unordered_set<std::string> chosen_names_;
  std::unordered_map<std::string, int> next_suffix_;
  std::set<std::pair<size_t, size_t>> cycle_inserts_;  // (block, entity in it)
  std::vector<std::string> recovered_;
  std::map<std::string, int> skipped_;
  bool mirrored_ = false;
};

}  // namespace

int16_t import_structure_dxf(const char* structure, const char* path, int32_t* left_out) {
  if (left_out) *left_out = 0;
  const Call call("IMPORT STRUCTURE DXF");
  if (call.refused()) return 0;
  if (!structure || !path) {
    report_error("Name in IMPORT STRUCTURE DXF is missing", "");
    return 0;
  }
  MappedFile file;
  if (!file.open(path, "IMPORT STRUCTURE DXF")) return 0;
  DxfDrawing drawing;
  std::vector<ReadStructure> structures;
  std::optional<Importer> importer;
  DxfFault fault;
  try {
    fault = index_dxf(file.text(), drawing);
    importer.emplace(drawing, structure);
    if (!fault.message) fault = importer->run(structures);
  } catch (const std::bad_alloc&) {
    report_error("File in IMPORT STRUCTURE DXF is too large", path);
    return 0;
  }
  if (fault.message) {
    const std::string where = std::string(path) + ":" + std::to_string(fault.line);
    report_error(fault.message, where.c_str());
    return 0;
  }
  if (!add_read_structures(structures, structure)) {
    report_error("File in IMPORT STRUCTURE DXF is too large", path);
    return 0;
  }
  if (const std::string kinds = importer->left_out(); !kinds.empty()) {
    report_error("Entities in IMPORT STRUCTURE DXF that cannot be shown are left out:", kinds.c_str());
    if (left_out) *left_out = importer->left_out_count();
  }
  // Last, so that last_error() gives it to a program that tells what it read.
  if (const std::string quirks = importer->recovered(); !quirks.empty())
    report_error("File in IMPORT STRUCTURE DXF was read past its faults:", quirks.c_str());
  return 1;
}

}  // namespace pictor
