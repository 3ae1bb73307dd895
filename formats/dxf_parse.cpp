// Reading a DXF file's text as a stream of groups, and its groups as layers, blocks and
// entities, without copying the text.
#include "formats/dxf_parse.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace pictor {

namespace {

constexpr const char* NOT_PARSED = "Line in IMPORT STRUCTURE DXF does not parse";
constexpr const char* NO_ENDSEC = "Section in IMPORT STRUCTURE DXF has no ENDSEC";

enum class Kind { text, real, integer };

// What a group's value holds, by its code.
Kind kind_of(int code) {
  // Both ends of a range count. Code 40 is real, 70 an integer, and 5 or 1000 falls through to
  // text, which is never parsed as a number and so cannot fail there.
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
  text = trimmed(text);
  if (text.empty()) return false;
  // strtod wants its text ended; a number longer than any writer writes is copied.
  char buffer[128];
  std::string longer;
  const char* s = buffer;
  if (text.size() < sizeof buffer) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
  } else {
    longer.assign(text);
    s = longer.c_str();
  }
  char* end = nullptr;
  errno = 0;
  if (kind == Kind::integer) {
    const long long v = std::strtoll(s, &end, 10);
    value = static_cast<double>(v);
    return *end == '\0' && errno != ERANGE;
  }
  value = std::strtod(s, &end);
  return *end == '\0';
}

// The text's groups, two lines each; a code that is not a number, or a value that is not the
// number its code holds, is a fault at its line.
class Groups {
 public:
  Groups(std::string_view text, DxfPlace from) : text_(text), at_(from.offset), line_(from.line) {}

  // The next group, or false at the end of the text (or at a fault).
  bool next(DxfGroup& g, DxfFault& fault) {
    while (at_ < text_.size()) {
      const int line = line_;
      double code = 0;
      // A code's line is short: a file without one (a file of zeros) is refused at its first
      // bytes, not once it has been read whole.
      constexpr size_t CODE_LENGTH = 64;
      if (text_.substr(at_, CODE_LENGTH + 1).find('\n') == std::string_view::npos && text_.size() - at_ > CODE_LENGTH) {
        fault = {NOT_PARSED, line};
        return false;
      }
      if (!parse_number(next_line(), Kind::integer, code) || code < 0 || code > 1071) {
        fault = {NOT_PARSED, line};
        return false;
      }
      if (at_ >= text_.size()) {
        fault = {"File in IMPORT STRUCTURE DXF ends inside a group", line};
        return false;
      }
      g.code = static_cast<int>(code);
      g.value = next_line();
      g.line = line;
      g.number = 0;
      const Kind kind = kind_of(g.code);
      if (kind != Kind::text && !parse_number(g.value, kind, g.number)) {
        fault = {NOT_PARSED, line + 1};
        return false;
      }
      if (!std::isfinite(g.number)) {
        fault = {"Value in IMPORT STRUCTURE DXF is not finite", line + 1};
        return false;
      }
      if (g.code != 999) return true;  // 999 is a comment
    }
    return false;
  }
  // Where the group next read starts.
  DxfPlace place() const { return {at_, line_}; }

 private:
  std::string_view next_line() {
    const size_t end = std::min(text_.find('\n', at_), text_.size());
    std::string_view line = text_.substr(at_, end - at_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at_ = end + 1;
    if (line_ < INT_MAX) ++line_;
    return line;
  }

  std::string_view text_;
  size_t at_;
  int line_;
};

// Groups with one looked at ahead, read as records: a 0 group and those after it.
class Records {
 public:
  Records(std::string_view text, DxfPlace from) : groups_(text, from) { advance(); }

  const DxfFault& fault() const { return fault_; }
  bool at_end() const { return !have_; }
  const DxfGroup& group() const { return group_; }
  bool is(int code, const char* value) const {
    return have_ && group_.code == code && trimmed(group_.value) == value;
  }
  // The line of the group looked at, or of the last one read at the end.
  int line() const { return group_.line; }
  // Where the group looked at starts.
  DxfPlace place() const { return place_; }
  bool advance() {
    place_ = groups_.place();
    have_ = groups_.next(group_, fault_);
    return have_;
  }

  // The record at a 0 group, with the VERTEX entities of a POLYLINE and the ATTRIB entities of
  // an INSERT that has them, up to their SEQEND.
  DxfFault entity(DxfEntity& e) {
    if (DxfFault f = record(e); f.message) return f;
    e.parts.clear();
    const bool polyline = e.type == "POLYLINE";
    if (!polyline && !(e.type == "INSERT" && e.number(66) == 1)) return {};
    const char* part = polyline ? "VERTEX" : "ATTRIB";
    while (is(0, part)) {
      e.parts.emplace_back();
      if (DxfFault f = record(e.parts.back()); f.message) return f;
    }
    if (!is(0, "SEQEND")) return fault_.message ? fault_ : DxfFault{"Entity in IMPORT STRUCTURE DXF has no SEQEND", e.line};
    DxfEntity end;
    return record(end);
  }

 private:
  DxfFault record(DxfEntity& e) {
    e.type.assign(trimmed(group_.value));
    e.line = group_.line;
    e.groups.clear();
    e.xdata.clear();
    while (advance() && group_.code != 0)
      (group_.code >= 1000 || !e.xdata.empty() ? e.xdata : e.groups).push_back(group_);
    return fault_;
  }

  Groups groups_;
  DxfGroup group_;
  DxfFault fault_;
  DxfPlace place_;
  bool have_ = false;
};

// The one pass that checks the whole file and finds its layers, blocks and model space.
class Indexer {
 public:
  Indexer(std::string_view text, DxfDrawing& drawing) : records_(text, {}), drawing_(drawing) {}

  DxfFault read() {
    bool any = false;
    while (true) {
      if (records_.at_end()) {
        if (records_.fault().message) return records_.fault();
        // Some writers stop after the last section.
        if (!any) return {"File in IMPORT STRUCTURE DXF has no EOF", 1};
        note_recovered(drawing_.recovered, "no EOF");
        return {};
      }
      any = true;
      if (records_.is(0, "EOF")) return {};
      if (records_.group().code == 9) {
        // Header variables an old writer put after the header's ENDSEC: nothing that is drawn.
        while (records_.advance() && records_.group().code != 0) {
        }
        note_recovered(drawing_.recovered, "header variables after ENDSEC");
        continue;
      }
      if (!records_.is(0, "SECTION"))
        return {"Section in IMPORT STRUCTURE DXF does not begin with SECTION", records_.line()};
      const int start = records_.line();
      if (!records_.advance() || records_.group().code != 2)
        return records_.fault().message ? records_.fault()
                                        : DxfFault{"Section in IMPORT STRUCTURE DXF has no name", records_.line()};
      const std::string name(trimmed(records_.group().value));
      records_.advance();
      DxfFault f;
      if (name == "ENTITIES") f = entities(start);
      else if (name == "BLOCKS") f = blocks(start);
      else if (name == "TABLES") f = tables(start);
      else f = skipped(start);
      if (f.message) return f;
      records_.advance();  // past ENDSEC
    }
  }

 private:
  // The header's variables and the objects say nothing that is drawn.
  DxfFault skipped(int start) {
    while (!records_.at_end() && !records_.is(0, "ENDSEC") && !records_.is(0, "EOF")) records_.advance();
    if (records_.fault().message) return records_.fault();
    if (!records_.is(0, "ENDSEC")) return {NO_ENDSEC, start};
    return {};
  }

  // Each record of the section up to its ENDSEC, given to `take`.
  template <typename Take>
  DxfFault each_record(int start, Take take) {
    while (!records_.is(0, "ENDSEC")) {
      if (records_.at_end()) return records_.fault().message ? records_.fault() : DxfFault{NO_ENDSEC, start};
      if (records_.group().code != 0) return {NOT_PARSED, records_.line()};
      if (records_.is(0, "SECTION") || records_.is(0, "EOF")) return {NO_ENDSEC, start};
      const DxfPlace place = records_.place();
      if (DxfFault f = records_.entity(entity_); f.message) return f;
      if (DxfFault f = take(entity_, place); f.message) return f;
    }
    return {};
  }

  static DxfFault loose(const DxfEntity& e) {
    if (e.type == "VERTEX" || e.type == "SEQEND" || e.type == "ATTRIB")
      return {"Entity in IMPORT STRUCTURE DXF stands outside its POLYLINE or INSERT", e.line};
    return {};
  }

  DxfFault entities(int start) {
    drawing_.model.push_back(records_.place());
    return each_record(start, [](const DxfEntity& e, const DxfPlace&) { return loose(e); });
  }

  DxfFault blocks(int start) {
    bool inside = false;
    DxfFault f = each_record(start, [&](const DxfEntity& e, const DxfPlace&) -> DxfFault {
      if (e.type == "BLOCK") {
        if (inside) return {"Block in IMPORT STRUCTURE DXF has no ENDBLK", drawing_.blocks.back().line};
        drawing_.blocks.push_back({e.text(2), {e.number(10), e.number(20)},
                                   read_integer(e, 70, 0, 0, INT16_MAX, drawing_.recovered), e.line,
                                   records_.place()});
        inside = true;
      } else if (e.type == "ENDBLK") {
        if (!inside) return {"ENDBLK in IMPORT STRUCTURE DXF ends no block", e.line};
        inside = false;
      } else {
        if (!inside) return {"Entity in IMPORT STRUCTURE DXF stands outside a block", e.line};
        return loose(e);
      }
      return {};
    });
    if (!f.message && inside) return {"Block in IMPORT STRUCTURE DXF has no ENDBLK", drawing_.blocks.back().line};
    return f;
  }

  DxfFault tables(int start) {
    return each_record(start, [&](const DxfEntity& e, const DxfPlace&) -> DxfFault {
      if (e.type != "LAYER") return {};
      DxfLayer layer;
      // A negative colour is a layer turned off, drawn in its colour all the same.
      layer.color = static_cast<int16_t>(std::abs(read_integer(e, 62, 7, -256, 256, drawing_.recovered)));
      if (e.find(6)) layer.linetype = e.text(6);
      layer.lineweight = static_cast<int16_t>(read_integer(e, 370, -3, -3, 211, drawing_.recovered));
      drawing_.layers[dxf_key(e.text(2))] = layer;
      return {};
    });
  }

  Records records_;
  DxfDrawing& drawing_;
  DxfEntity entity_;  // reused: one record at a time
};

}  // namespace

const DxfGroup* DxfEntity::find(int code) const {
  for (const DxfGroup& g : groups)
    if (g.code == code) return &g;
  return nullptr;
}

// The fallback serves only when the group is absent; a group that holds 0 gives 0. Where a code
// repeats, find returns the first, so repeated codes must be read from groups directly.
double DxfEntity::number(int code, double otherwise) const {
  const DxfGroup* g = find(code);
  return g ? g->number : otherwise;
}

std::string DxfEntity::text(int code) const {
  const DxfGroup* g = find(code);
  return g ? std::string(trimmed(g->value)) : std::string();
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

std::string dxf_key(std::string_view name) {
  std::string key(trimmed(name));
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

DxfFault index_dxf(std::string_view text, DxfDrawing& drawing) {
  // A binary file's first line ends with these words and a control character.
  if (text.substr(0, 64).find("Binary DXF\r\n\x1a") < 32)
    return {"File in IMPORT STRUCTURE DXF is binary, which is not read", 1};
  // A byte-order mark before the first group, as some writers of UTF-8 put there.
  constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
  if (text.substr(0, 3) == BYTE_ORDER_MARK) {
    text.remove_prefix(3);
    note_recovered(drawing.recovered, "byte-order mark");
  }
  drawing.text = text;
  return Indexer(text, drawing).read();
}

DxfFault each_dxf_entity(const DxfDrawing& drawing, const DxfPlace& place,
                         const std::function<DxfFault(const DxfEntity&)>& visit) {
  // The index has checked every group, so the run ends at its ENDBLK or ENDSEC.
  Records records(drawing.text, place);
  DxfEntity e;
  while (!records.at_end() && !records.is(0, "ENDBLK") && !records.is(0, "ENDSEC")) {
    if (DxfFault f = records.entity(e); f.message) return f;
    if (DxfFault f = visit(e); f.message) return f;
  }
  return records.fault();
}

}  // namespace pictor
