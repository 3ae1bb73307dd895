// Reading a DXF file's text into its groups, and its groups into layers, blocks and entities.
#include "formats/dxf_parse.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace pictor {

namespace {

constexpr const char* NOT_PARSED = "Line in IMPORT STRUCTURE DXF does not parse";

enum class Kind { text, real, integer };

// What a group's value holds, by its code.
Kind kind_of(int code) {
  auto in = [code](int low, int high) { return code >= low && code <= high; };
  if (in(10, 59) || in(110, 149) || in(210, 239) || in(460, 469) || in(1010, 1059)) return Kind::real;
  if (in(60, 79) || in(90, 99) || in(160, 179) || in(270, 299) || in(370, 389) || in(400, 409) || in(420, 429) ||
      in(440, 459) || in(1060, 1071))
    return Kind::integer;
  return Kind::text;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Every number strtod reads, as it reads it: one too small for a double is its nearest value
// (0 or subnormal), as other readers take it, and one too large infinite, refused with the
// values that are not finite.
bool parse_number(std::string_view text, Kind kind, double& value) {
  const std::string s(trimmed(text));
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  if (kind == Kind::integer) {
    const long long v = std::strtoll(s.c_str(), &end, 10);
    value = static_cast<double>(v);
    return *end == '\0' && errno != ERANGE;
  }
  value = std::strtod(s.c_str(), &end);
  return *end == '\0';
}

// Every pair of lines as a group; a code that is not a number, or a value that is not the
// number its code holds, stops the reading there.
DxfFault read_groups(std::string_view text, std::vector<DxfGroup>& groups) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  for (size_t i = 0; i < lines.size(); i += 2) {
    const int line = static_cast<int>(i + 1);
    double code = 0;
    if (!parse_number(lines[i], Kind::integer, code) || code < 0 || code > 1071) return {NOT_PARSED, line};
    if (i + 1 >= lines.size()) return {"File in IMPORT STRUCTURE DXF ends inside a group", line};
    DxfGroup g{static_cast<int>(code), std::string(lines[i + 1]), line};
    const Kind kind = kind_of(g.code);
    if (kind != Kind::text && !parse_number(g.value, kind, g.number)) return {NOT_PARSED, line + 1};
    if (!std::isfinite(g.number)) return {"Value in IMPORT STRUCTURE DXF is not finite", line + 1};
    if (g.code == 999) continue;  // a comment
    groups.push_back(std::move(g));
  }
  return {};
}

class Reader {
 public:
  explicit Reader(const std::vector<DxfGroup>& groups) : groups_(groups) {}

  DxfFault read(DxfDrawing& drawing) {
    while (true) {
      if (at_end()) {
        // Some writers stop after the last section.
        if (!groups_.empty()) note_recovered(drawing.recovered, "no EOF");
        return groups_.empty() ? DxfFault{"File in IMPORT STRUCTURE DXF has no EOF", last_line()} : DxfFault{};
      }
      if (is(0, "EOF")) return {};
      if (groups_[at_].code == 9) {
        // Header variables an old writer put after the header's ENDSEC: nothing that is drawn.
        while (!at_end() && groups_[at_].code != 0) ++at_;
        note_recovered(drawing.recovered, "header variables after ENDSEC");
        continue;
      }
      if (!is(0, "SECTION")) return {"Section in IMPORT STRUCTURE DXF does not begin with SECTION", line()};
      const int start = line();
      ++at_;
      if (at_end() || groups_[at_].code != 2) return {"Section in IMPORT STRUCTURE DXF has no name", last_line()};
      const std::string name(trimmed(groups_[at_++].value));
      if (name != "ENTITIES" && name != "BLOCKS" && name != "TABLES") {
        // The header's variables and the objects say nothing that is drawn.
        while (!at_end() && !is(0, "ENDSEC") && !is(0, "EOF")) ++at_;
        if (!is(0, "ENDSEC")) return {"Section in IMPORT STRUCTURE DXF has no ENDSEC", start};
        ++at_;
        continue;
      }
      std::vector<DxfEntity> records;
      if (DxfFault f = entities_until("ENDSEC", records, start); f.message) return f;
      ++at_;
      if (name == "ENTITIES") {
        if (DxfFault f = fold(records, drawing.entities); f.message) return f;
      } else if (name == "BLOCKS") {
        if (DxfFault f = blocks(records, drawing.blocks, drawing.recovered); f.message) return f;
      } else if (name == "TABLES") {
        layers(records, drawing.layers, drawing.recovered);
      }
    }
  }

 private:
  bool at_end() const { return at_ >= groups_.size(); }
  bool is(int code, const char* value) const {
    return !at_end() && groups_[at_].code == code && trimmed(groups_[at_].value) == value;
  }
  int line() const { return at_end() ? last_line() : groups_[at_].line; }
  int last_line() const { return groups_.empty() ? 1 : groups_.back().line; }

  // The records from here up to the 0 group `end`, each from its 0 group to the next.
  DxfFault entities_until(const char* end, std::vector<DxfEntity>& records, int start) {
    while (!is(0, end)) {
      if (at_end()) return {"Section in IMPORT STRUCTURE DXF has no ENDSEC", start};
      if (groups_[at_].code != 0) return {NOT_PARSED, line()};
      DxfEntity e;
      e.type = std::string(trimmed(groups_[at_].value));
      e.line = groups_[at_++].line;
      if (e.type == "SECTION" || e.type == "EOF") return {"Section in IMPORT STRUCTURE DXF has no ENDSEC", start};
      for (; !at_end() && groups_[at_].code != 0; ++at_)
        (groups_[at_].code >= 1000 || !e.xdata.empty() ? e.xdata : e.groups).push_back(groups_[at_]);
      records.push_back(std::move(e));
    }
    return {};
  }

  // A POLYLINE takes the VERTEX entities after it, an INSERT with attributes its ATTRIB
  // entities, up to their SEQEND.
  static DxfFault fold(std::vector<DxfEntity>& records, std::vector<DxfEntity>& entities) {
    for (size_t i = 0; i < records.size(); ++i) {
      DxfEntity& e = records[i];
      const bool polyline = e.type == "POLYLINE";
      const bool attributes = e.type == "INSERT" && e.number(66) == 1;
      if (polyline || attributes) {
        size_t j = i + 1;
        for (; j < records.size() && records[j].type == (polyline ? "VERTEX" : "ATTRIB"); ++j)
          e.parts.push_back(std::move(records[j]));
        if (j >= records.size() || records[j].type != "SEQEND")
          return {"Entity in IMPORT STRUCTURE DXF has no SEQEND", e.line};
        entities.push_back(std::move(e));
        i = j;
      } else if (e.type == "VERTEX" || e.type == "SEQEND" || e.type == "ATTRIB") {
        return {"Entity in IMPORT STRUCTURE DXF stands outside its POLYLINE or INSERT", e.line};
      } else {
        entities.push_back(std::move(e));
      }
    }
    return {};
  }

  static DxfFault blocks(std::vector<DxfEntity>& records, std::vector<DxfBlock>& blocks,
                         std::vector<std::string>& recovered) {
    std::vector<DxfEntity>* inside = nullptr;
    std::vector<DxfEntity> entities;
    for (DxfEntity& e : records) {
      if (e.type == "BLOCK") {
        if (inside) return {"Block in IMPORT STRUCTURE DXF has no ENDBLK", blocks.back().line};
        blocks.push_back({e.text(2), {e.number(10), e.number(20)},
                          read_integer(e, 70, 0, 0, INT16_MAX, recovered), e.line, {}});
        inside = &entities;
      } else if (e.type == "ENDBLK") {
        if (!inside) return {"ENDBLK in IMPORT STRUCTURE DXF ends no block", e.line};
        if (DxfFault f = fold(entities, blocks.back().entities); f.message) return f;
        entities.clear();
        inside = nullptr;
      } else {
        if (!inside) return {"Entity in IMPORT STRUCTURE DXF stands outside a block", e.line};
        entities.push_back(std::move(e));
      }
    }
    if (inside) return {"Block in IMPORT STRUCTURE DXF has no ENDBLK", blocks.back().line};
    return {};
  }

  static void layers(const std::vector<DxfEntity>& records, std::map<std::string, DxfLayer>& layers,
                     std::vector<std::string>& recovered) {
    for (const DxfEntity& e : records) {
      if (e.type != "LAYER") continue;
      DxfLayer layer;
      // A negative colour is a layer turned off, drawn in its colour all the same.
      layer.color = static_cast<int16_t>(std::abs(read_integer(e, 62, 7, -256, 256, recovered)));
      if (e.find(6)) layer.linetype = e.text(6);
      layer.lineweight = static_cast<int16_t>(read_integer(e, 370, -3, -3, 211, recovered));
      layers[dxf_key(e.text(2))] = layer;
    }
  }

  const std::vector<DxfGroup>& groups_;
  size_t at_ = 0;
};

}  // namespace

const DxfGroup* DxfEntity::find(int code) const {
  for (const DxfGroup& g : groups)
    if (g.code == code) return &g;
  return nullptr;
}

double DxfEntity::number(int code, double otherwise) const {
  const DxfGroup* g = find(code);
  return g ? g->number : otherwise;
}

void note_recovered(std::vector<std::string>& recovered, const std::string& quirk) {
  if (std::find(recovered.begin(), recovered.end(), quirk) == recovered.end()) recovered.push_back(quirk);
}

int read_integer(const DxfEntity& e, int code, int otherwise, int low, int high, std::vector<std::string>& recovered) {
  const DxfGroup* g = e.find(code);
  if (!g) return otherwise;
  if (!(g->number >= low && g->number <= high))
    note_recovered(recovered, e.type + " group " + std::to_string(code) + " out of range (line " +
                                  std::to_string(g->line) + ")");
  return !(g->number > low) ? low : g->number >= high ? high : static_cast<int>(g->number);
}

std::string DxfEntity::text(int code) const {
  const DxfGroup* g = find(code);
  return g ? std::string(trimmed(g->value)) : std::string();
}

std::string dxf_key(const std::string& name) {
  std::string key(trimmed(name));
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

DxfFault parse_dxf(const std::string& text, DxfDrawing& drawing) {
  // A binary file's first line ends with these words and a control character.
  if (text.find("Binary DXF\r\n\x1a") < 32) return {"File in IMPORT STRUCTURE DXF is binary, which is not read", 1};
  std::vector<DxfGroup> groups;
  // A byte-order mark before the first group, as some writers of UTF-8 put there.
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  std::string_view groups_text(text);
  const bool marked = groups_text.substr(0, 3) == BYTE_ORDER_MARK;
  if (marked) groups_text.remove_prefix(3);
  if (DxfFault f = read_groups(groups_text, groups); f.message) return f;
  if (marked) note_recovered(drawing.recovered, "byte-order mark");
  return Reader(groups).read(drawing);
}

}  // namespace pictor
