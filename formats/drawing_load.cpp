// LOAD STRUCTURE: a drawing file read back whole or not at all. Every line is read and
// checked first; only then are the records allocated, and only when all of them are is
// anything linked into the store and drawn.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "formats/drawing_file.hpp"
#include "formats/file_input.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "render/render.hpp"
#include "kernel/instance.hpp"

namespace pictor {

namespace {

enum class Fault { none, syntax, not_finite, out_of_range };

const char* fault_message(Fault fault) {
  switch (fault) {
    case Fault::not_finite: return "Value in LOAD STRUCTURE is not finite";
    case Fault::out_of_range: return "Value in LOAD STRUCTURE is out of range";
    default: return "Line in LOAD STRUCTURE does not parse";
  }
}

// A word, or a quoted text as it stands between its quotes, its escapes not yet undone; both
// point into the file's text.
struct Token {
  std::string_view text;
  bool quoted;
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The words of a line split at blanks, and its quoted texts; false when a quote or an escape
// is not closed or not known.
bool split(std::string_view line, std::vector<Token>& tokens) {
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    const size_t start = i;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      tokens.push_back({line.substr(start, i - start), false});
      continue;
    }
    for (++i;; ++i) {
      if (i >= line.size()) return false;
      if (line[i] == '"') break;
      if (line[i] != '\\') continue;
      if (++i >= line.size()) return false;
      if (line[i] == 'x' && i + 2 < line.size() && hex_digit(line[i + 1]) >= 0 && hex_digit(line[i + 2]) >= 0) i += 2;
      else if (line[i] != '"' && line[i] != '\\') return false;
    }
    tokens.push_back({line.substr(start + 1, i - start - 1), true});
    ++i;
    // A quoted text ends its token.
    if (i < line.size() && line[i] != ' ' && line[i] != '\t') return false;
  }
  return true;
}

// A token's text with the escapes of a quoted one undone (split has checked them).
std::string unquoted(const Token& token) {
  if (!token.quoted) return std::string(token.text);
  std::string text;
  const std::string_view raw = token.text;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      text += raw[i];
    } else if (raw[++i] == 'x') {
      text += static_cast<char>(hex_digit(raw[i + 1]) * 16 + hex_digit(raw[i + 2]));
      i += 2;
    } else {
      text += raw[i];
    }
  }
  return text;
}

// The fields of one line, taken in turn; the first fault is kept and later reads give 0.
class Fields {
 public:
  explicit Fields(std::span<const Token> tokens) : tokens_(tokens) {}

  long integer(long lowest, long highest) {
    const long value = convert<long>(Fault::out_of_range);
    if (ok() && (value < lowest || value > highest)) return fail(Fault::out_of_range);
    return value;
  }
  int16_t short_integer(long lowest = INT16_MIN, long highest = INT16_MAX) {
    return static_cast<int16_t>(integer(lowest, highest));
  }
  double number() {
    const double value = convert<double>(Fault::not_finite);
    if (ok() && !std::isfinite(value)) return fail(Fault::not_finite);
    return value;
  }
  Point point() {
    const double x = number();
    return {x, number()};
  }
  // Into a field of that size, NUL included.
  void text(char* field, size_t size) {
    const Token* t = next(true);
    if (!t) return;
    const std::string text = unquoted(*t);
    if (text.size() >= size || text.find('\0') != std::string::npos) {
      fail(Fault::out_of_range);
      return;
    }
    std::memcpy(field, text.c_str(), text.size() + 1);
  }
  void check(bool valid) {
    if (!valid) fail(Fault::out_of_range);
  }
  bool ok() const { return fault_ == Fault::none; }
  // The fault of the line, once every field is taken: too many fields do not parse.
  Fault fault() const { return fault_ == Fault::none && position_ != tokens_.size() ? Fault::syntax : fault_; }

 private:
  // The next word as a number of that type; one too large for the type is `too_large`.
  template <class Number>
  Number convert(Fault too_large) {
    const Token* t = next(false);
    if (!t) return 0;
    Number value = 0;
    const char* end = t->text.data() + t->text.size();
    const auto result = std::from_chars(t->text.data(), end, value);
    if (result.ec == std::errc::result_out_of_range) return static_cast<Number>(fail(too_large));
    if (result.ec != std::errc() || result.ptr != end) return static_cast<Number>(fail(Fault::syntax));
    return value;
  }
  const Token* next(bool quoted) {
    if (fault_ != Fault::none) return nullptr;
    if (position_ >= tokens_.size() || tokens_[position_].quoted != quoted) {
      fail(Fault::syntax);
      return nullptr;
    }
    return &tokens_[position_++];
  }
  int fail(Fault fault) {
    if (fault_ == Fault::none) fault_ = fault;
    return 0;
  }
  std::span<const Token> tokens_;
  size_t position_ = 0;
  Fault fault_ = Fault::none;
};

void read_points(Fields& f, ReadElement& e, int16_t count) {
  if (f.ok()) e.points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count && f.ok(); ++i) e.points.push_back(f.point());
}

// The checks are those of the DRAW operations, so that the store never holds an element they
// would have refused.
void read_payload(Fields& f, ReadElement& r) {
  ElementBody& e = r.body;
  switch (e.type) {
    case MARKER:
      e.marker.marker = f.short_integer(MARKER_PLUS, MARKER_NONE);
      e.marker.x = f.number();
      e.marker.y = f.number();
      break;
    case LINE:
      e.line = {f.number(), f.number(), f.number(), f.number()};
      f.check(e.line.x1 != e.line.x2 || e.line.y1 != e.line.y2);
      break;
    case CIRCLE:
      e.circle = {f.number(), f.number(), f.number()};
      f.check(e.circle.radius > 0);
      break;
    case ARC:
      e.arc = {f.number(), f.number(), f.number(), f.number(), f.number()};
      f.check(e.arc.radius > 0);
      break;
    case RECT:
      e.rect = {f.number(), f.number(), f.number(), f.number(), f.number(), f.number()};
      f.check(e.rect.length > 0 && e.rect.rect_width > 0 && e.rect.corner_radius >= 0);
      break;
    case ELLIPSE:
      e.ellipse = {f.number(), f.number(), f.number(), f.number(), f.number()};
      f.check(e.ellipse.x_radius > 0 && e.ellipse.y_radius > 0);
      break;
    case ARROW:
      e.arrow = {f.number(), f.number(), f.number(), f.number(), f.number()};
      f.check(e.arrow.arrow_height > 0 && e.arrow.arrow_width > 0);
      break;
    case POLYLINE:
      e.polyline.marker = f.short_integer(MARKER_PLUS, MARKER_NONE);
      e.polyline.closed = static_cast<uint8_t>(f.integer(0, UINT8_MAX));
      e.polyline.count = f.short_integer(2);
      read_points(f, r, e.polyline.count);
      break;
    case BEZIER:
      e.curve.count = f.short_integer(4, 4);
      read_points(f, r, e.curve.count);
      break;
    case BSPLINE:
      e.curve.count = f.short_integer(4);
      read_points(f, r, e.curve.count);
      break;
    case TEXT:
      e.text.x = f.number();
      e.text.y = f.number();
      f.text(e.text.text, TEXT_SIZE);
      e.text.text_mode = f.short_integer();
      e.text.text_height = f.number();
      e.text.text_width = f.number();
      e.text.angle = f.number();
      f.check(e.text.text_height >= 0 && e.text.text_width >= 0 && (e.text.text_mode != 1 || e.text.text_height != 0));
      break;
    case REF:
      f.text(e.ref.ref_name, NAME_SIZE);
      e.ref.transform = {f.number(), f.number(), f.number(), f.number(), f.number(), f.number()};
      break;
  }
}

int type_of(std::string_view keyword) {
  for (int t = MARKER; t <= REF; ++t)
    if (keyword == TYPE_KEYWORDS[t]) return t;
  return -1;
}

Fault read_element(std::span<const Token> tokens, ReadElement& r) {
  const int type = tokens.front().quoted ? -1 : type_of(tokens.front().text);
  if (type < 0) return Fault::syntax;
  Fields f(tokens.subspan(1));
  ElementBody& e = r.body;
  e.type = static_cast<int16_t>(type);
  e.id = static_cast<int32_t>(f.integer(INT32_MIN, INT32_MAX));
  e.color = f.short_integer();
  e.style = f.short_integer(0, 7);
  e.width = f.short_integer();
  e.interior = f.short_integer(0, 1);
  read_payload(f, r);
  return f.fault();
}

// Where reading stopped, as the one message of a refused file.
struct Refusal {
  const char* message = nullptr;
  int line = 0;
};

// The lines of a text in turn, each without its "\n" or "\r\n", numbered from 1.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // The lines from `start` on, the first of them numbered `number` + 1.
  Lines(std::string_view text, size_t start, int number) : text_(text), start_(start), number_(number) {}
  // False at the end, or when the line is longer than `longest`, found without reading on.
  bool next(std::string_view& line, size_t longest = std::string_view::npos) {
    if (start_ >= text_.size()) return false;
    size_t end = text_.substr(0, start_ + std::min(longest, text_.size()) + 1).find('\n', start_);
    if (end == std::string_view::npos) end = text_.size();
    if (end - start_ > longest) return false;
    line = text_.substr(start_, end - start_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start_ = end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }
  size_t start() const { return start_; }

 private:
  std::string_view text_;
  size_t start_ = 0;
  int number_ = 0;
};

Refusal read_header(Lines& lines) {
  std::string_view line;
  std::vector<Token> tokens;
  // A file whose first line is no short header (a file of zeros) is refused at its first bytes.
  constexpr size_t HEADER_LENGTH = 256;
  if (!lines.next(line, HEADER_LENGTH) || !split(line, tokens) || tokens.size() != 3 ||
      unquoted(tokens[0]) + " " + unquoted(tokens[1]) != DRAWING_FORMAT)
    return {"File in LOAD STRUCTURE is not a drawing", 1};
  if (unquoted(tokens[2]) != DRAWING_VERSION) return {"Version of drawing in LOAD STRUCTURE is not supported", 1};
  return {};
}

bool is_word(const std::vector<Token>& tokens, const char* word) {
  return !tokens.front().quoted && tokens.front().text == word;
}

// Where a structure's element lines start in the file: after its "structure" line.
struct BlockPlace {
  size_t start;
  int line;
};

// The file's structures, checked whole, each with its references alone: the other elements
// are read again from the text as they are stored, so that a large drawing is never held twice.
Refusal read_blocks(std::string_view text, std::vector<ReadStructure>& blocks, std::vector<BlockPlace>& places) {
  Lines lines(text);
  if (Refusal header = read_header(lines); header.message) return header;
  bool inside = false;
  std::string_view line;
  std::vector<Token> tokens;
  while (lines.next(line)) {
    const int number = lines.number();
    if (!split(line, tokens)) return {fault_message(Fault::syntax), number};
    if (tokens.empty()) continue;
    if (!inside) {
      if (!is_word(tokens, STRUCTURE_KEYWORD)) return {fault_message(Fault::syntax), number};
      Fields f(std::span<const Token>(tokens).subspan(1));
      char name[NAME_SIZE] = "";
      f.text(name, NAME_SIZE);
      if (f.fault() != Fault::none) return {fault_message(f.fault()), number};
      blocks.push_back({name, number, {}});
      places.push_back({lines.start(), number});
      inside = true;
    } else if (is_word(tokens, END_KEYWORD)) {
      if (tokens.size() != 1) return {fault_message(Fault::syntax), number};
      inside = false;
    } else {
      ReadElement element;
      element.line = number;
      if (Fault fault = read_element(tokens, element); fault != Fault::none) return {fault_message(fault), number};
      if (element.body.type == REF) blocks.back().elements.push_back(std::move(element));
    }
  }
  if (inside) return {"Structure in LOAD STRUCTURE has no end", blocks.back().line};
  if (blocks.empty()) return {"File in LOAD STRUCTURE holds no structure", lines.number()};
  return {};
}

// Each element of the structure at that place of a checked file, in file order, until `take`
// gives false.
bool each_element(std::string_view text, const BlockPlace& place, const std::function<bool(ReadElement&)>& take) {
  Lines lines(text, place.start, place.line);
  std::string_view line;
  std::vector<Token> tokens;
  while (lines.next(line)) {
    if (!split(line, tokens)) return false;
    if (tokens.empty()) continue;
    if (is_word(tokens, END_KEYWORD)) return true;
    ReadElement element;
    element.line = lines.number();
    if (read_element(tokens, element) != Fault::none || !take(element)) return false;
  }
  return true;
}

using BlockIndex = std::unordered_map<std::string, int>;

// Every block's name is its own and every reference names a block of the file.
Refusal check_names(const std::vector<ReadStructure>& blocks, BlockIndex& index) {
  for (size_t i = 0; i < blocks.size(); ++i)
    if (!index.emplace(blocks[i].name, static_cast<int>(i)).second)
      return {"Structure in LOAD STRUCTURE already exists", blocks[i].line};
  for (const ReadStructure& b : blocks)
    for (const ReadElement& e : b.elements)
      if (e.body.type == REF && !index.count(e.body.ref.ref_name))
        return {"Reference in LOAD STRUCTURE names no structure of the file", e.line};
  return {};
}

// The blocks in an order where each comes after those it references; a reference that leads
// back to its own block is refused at its line. Iterative, so a long chain of references
// cannot exhaust the stack.
Refusal order_blocks(const std::vector<ReadStructure>& blocks, const BlockIndex& index, std::vector<int>& order) {
  enum Mark { unseen, on_path, done };
  std::vector<Mark> marks(blocks.size(), unseen);
  struct Step {
    int block;
    size_t next_element;
  };
  for (size_t root = 0; root < blocks.size(); ++root) {
    if (marks[root] != unseen) continue;
    std::vector<Step> path{{static_cast<int>(root), 0}};
    marks[root] = on_path;
    while (!path.empty()) {
      Step& top = path.back();
      const ReadElements& elements = blocks[top.block].elements;
      if (top.next_element == elements.size()) {
        marks[top.block] = done;
        order.push_back(top.block);
        path.pop_back();
        continue;
      }
      const ReadElement& e = elements[top.next_element++];
      if (e.body.type != REF) continue;
      const int target = index.at(e.body.ref.ref_name);
      if (marks[target] == on_path) return {"Reference in LOAD STRUCTURE leads back to its own structure", e.line};
      if (marks[target] == unseen) {
        marks[target] = on_path;
        path.push_back({target, 0});
      }
    }
  }
  return {};
}

// A reference of a block renamed to name the structure its target block is read as.
void read_as(ElementBody& body, const BlockIndex& index, const std::vector<std::string>& names_read) {
  if (body.type != REF) return;
  const std::string& name = names_read[index.at(body.ref.ref_name)];
  std::memcpy(body.ref.ref_name, name.c_str(), name.size() + 1);
}

// A block's elements as a saved structure holds them: by class, each class in file order, with
// the references under the names their blocks are read as.
std::string block_text(std::string_view file, const BlockPlace& place, const BlockIndex& index,
                       const std::vector<std::string>& names_read) {
  std::string text;
  for (int c = 0; c < 3; ++c)
    each_element(file, place, [&](ReadElement& r) {
      if (class_of_type(r.body.type) != c) return true;
      read_as(r.body, index, names_read);
      if (Point** points = owned_points(r.body)) *points = r.points.data();
      text += element_line(r.body);
      text += '\n';
      return true;
    });
  return text;
}

// The same elements as the block would give, all of them finite; an immediate structure keeps
// none, so it is never the same.
bool holds_the_same(const Structure& s, const std::string& text) {
  if (!s.stored) return false;
  std::string held;
  for (int c = 0; c < 3; ++c)
    for (const Element* e = s.class_head[c]; e; e = e->next) {
      const std::string line = element_line(e->body);
      if (line.empty()) return false;
      held += line;
      held += '\n';
    }
  return held == text;
}

// A name for a block whose own is taken: its name cut to leave room for "~N".
std::string free_name(const std::string& name, const BlockIndex& index, const std::vector<std::string>& names_read,
                      const char* target) {
  for (int n = 1;; ++n) {
    const std::string number = std::to_string(n);
    std::string candidate(name, 0, std::min(name.size(), NAME_SIZE - 2 - number.size()));
    candidate += '~';
    candidate += number;
    const bool taken = find_structure(candidate.c_str()) || same_name(target, candidate.c_str()) ||
                       index.count(candidate) ||
                       std::find(names_read.begin(), names_read.end(), candidate) != names_read.end();
    if (!taken) return candidate;
  }
}

// The name each block is read as, the last one the target's, and whether it adds a
// structure (fresh). A block takes its own name when that is free; one whose name is taken by a
// structure that already holds the same elements is that structure and adds nothing; any
// other is renamed, with a logged line, so that a file never changes what the store already
// holds.
std::vector<std::string> names_as_read(const std::vector<ReadStructure>& blocks, std::string_view file,
                                       const std::vector<BlockPlace>& places, const BlockIndex& index,
                                       const std::vector<int>& order, const char* target, const char* path,
                                       std::vector<bool>& fresh) {
  std::vector<std::string> names_read(blocks.size());
  fresh.assign(blocks.size(), true);
  names_read.back() = target;
  for (int i : order) {
    if (i + 1 == static_cast<int>(blocks.size())) continue;
    const ReadStructure& b = blocks[i];
    const Structure* existing = find_structure(b.name.c_str());
    const bool is_target = same_name(target, b.name.c_str());
    if (!existing && !is_target) {
      names_read[i] = b.name;
      continue;
    }
    if (existing && !is_target && holds_the_same(*existing, block_text(file, places[i], index, names_read))) {
      names_read[i] = b.name;
      fresh[i] = false;
      continue;
    }
    names_read[i] = free_name(b.name, index, names_read, target);
    const std::string detail = std::string(path) + ":" + std::to_string(b.line) + " " + names_read[i];
    report_error("Structure in LOAD STRUCTURE already exists and is read as", detail.c_str());
  }
  return names_read;
}

// The records of a file, allocated before anything is linked; released again unless kept.
class Records {
 public:
  Records() = default;
  Records(const Records&) = delete;
  Records& operator=(const Records&) = delete;
  ~Records() {
    for (std::vector<Element*>& list : elements)
      for (Element* e : list) free_element(e);
    for (Structure* s : new_structures) delete s;
  }
  void keep() {
    elements.clear();
    new_structures.clear();
  }

  std::vector<Structure*> structures;      // one a block; the last is the target
  std::vector<Structure*> new_structures;  // those not in the store yet
  std::vector<std::vector<Element*>> elements;
};

Element* new_element(const ReadElement& r) {
  ElementBody body = r.body;
  if (!r.points.empty() && !copy_point_array(body, static_cast<int16_t>(r.points.size()), r.points.data()))
    return nullptr;
  Element* e = allocate_element(body);
  if (!e) release_points(body);
  return e;
}

// Each element of a structure to add handed to `take`, in order; false when one cannot be had.
using ElementSource = std::function<bool(size_t structure, const std::function<bool(const ReadElement&)>& take)>;

// Structures of these names (the last one `target`), each of its elements from the source.
bool allocate(const std::vector<std::string>& names, const char* target, const ElementSource& source,
              Records& records) {
  for (size_t i = 0; i < names.size(); ++i) {
    const bool last = i + 1 == names.size();
    Structure* s = last ? find_structure(target) : nullptr;
    if (!s) {
      s = allocate_structure(last ? target : names[i].c_str());
      if (!s) return false;
      records.new_structures.push_back(s);
    }
    records.structures.push_back(s);
    std::vector<Element*>& elements = records.elements.emplace_back();
    const bool whole = source(i, [&](const ReadElement& r) {
      Element* e = new_element(r);
      if (e) elements.push_back(e);
      return e != nullptr;
    });
    if (!whole) return false;
  }
  return true;
}

// The references that were in the store before the file and name one of its new structures,
// which then shows through them, by the structure holding them. Only the target's references
// up to `older_end` are that old.
std::vector<std::pair<Structure*, Bodies>> older_references_to_new(const Records& records, const Element* older_end) {
  std::vector<std::pair<Structure*, Bodies>> found;
  std::unordered_set<std::string> names;
  for (const Structure* s : records.new_structures) names.insert(s->name);
  if (names.empty()) return found;
  const std::unordered_set<const Structure*> fresh(records.new_structures.begin(), records.new_structures.end());
  Structure* target = records.structures.back();
  for (Structure* s = current().store.structures; s; s = s->next) {
    if (fresh.count(s)) continue;
    Bodies references;
    for (const Element* e = s->class_head[CLASS_REFERENCE]; e; e = e->next) {
      if (s == target && e == older_end) break;
      if (names.count(e->body.ref.ref_name)) references.add(*e);
    }
    if (!references.pointers().empty()) found.emplace_back(s, std::move(references));
  }
  return found;
}

// The new structures first, so the target's references find them. What the file adds is drawn
// once: the target's new elements wherever the target shows, which draws the file's other
// structures through their references, and the older references that name one of them, as
// if they had just been drawn.
void link(Records& records) {
  for (Structure* s : records.new_structures) link_structure(s);
  Structure* target = records.structures.back();
  const Element* older_last_ref = target->class_tail[CLASS_REFERENCE];
  int64_t largest = INT64_MIN;
  for (size_t i = 0; i < records.structures.size(); ++i) {
    Structure* s = records.structures[i];
    for (Element* e : records.elements[i]) {
      largest = std::max<int64_t>(largest, e->body.id);
      if (s->stored) append_element(s, e, class_of_type(e->body.type));
    }
  }
  const Element* older_end = older_last_ref ? older_last_ref->next : target->class_head[CLASS_REFERENCE];
  // A chunk at a time, so that the bodies drawn are never a second copy of a large file.
  constexpr size_t CHUNK = 4096;
  const std::vector<Element*>& added = records.elements.back();
  for (size_t from = 0; from < added.size(); from += CHUNK) {
    Bodies chunk;
    for (size_t i = from; i < std::min(added.size(), from + CHUNK); ++i) chunk.add(*added[i]);
    draw_elements_in_views(target, chunk.pointers(), true);
  }
  for (const auto& [holder, references] : older_references_to_new(records, older_end))
    draw_elements_in_views(holder, references.pointers(), true);
  if (!target->stored)
    for (Element* e : records.elements.back()) free_element(e);
  records.keep();
  // Ids go on after the largest one read; when that is the largest of all, none is left above
  // it, and the id stays at it so that a caller counting on never reaches an id in use.
  if (largest == INT32_MAX) {
    current().store.attributes.element_id = INT32_MAX;
    report_error("No element id is left after those in LOAD STRUCTURE", target->name);
  } else if (largest != INT64_MIN && largest + 1 > current().store.attributes.element_id) {
    current().store.attributes.element_id = static_cast<int32_t>(largest + 1);
  }
}

// All or none of the structures, linked into the store once every record is allocated.
bool add_structures(const std::vector<std::string>& names, const char* target, const ElementSource& source) {
  Records records;
  try {
    if (!allocate(names, target, source, records)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  link(records);
  return true;
}

}  // namespace

bool read_element_line(const std::string& line, ReadElement& element) {
  std::vector<Token> tokens;
  return split(line, tokens) && !tokens.empty() && read_element(tokens, element) == Fault::none;
}

bool add_read_structures(std::vector<ReadStructure>& blocks, const char* target) {
  std::vector<std::string> names;
  for (const ReadStructure& b : blocks) names.push_back(b.name);
  return add_structures(names, target, [&](size_t i, const std::function<bool(const ReadElement&)>& take) {
    for (ReadElements& read = blocks[i].elements; !read.empty(); read.pop_front())
      if (!take(read.front())) return false;
    return true;
  });
}

int16_t load_structure(const char* structure, const char* path) {
  const Call call("LOAD STRUCTURE");
  if (call.refused()) return 0;
  if (!structure || !path) {
    report_error("Name in LOAD STRUCTURE is missing", "");
    return 0;
  }
  MappedFile file;
  if (!file.open(path, "LOAD STRUCTURE")) return 0;
  const std::string_view text = file.text();
  std::vector<ReadStructure> blocks;
  std::vector<BlockPlace> places;
  BlockIndex index;
  std::vector<int> order;
  std::vector<std::string> names_read;
  std::vector<bool> fresh;
  Refusal refusal;
  try {
    // Read as a stream: a file that is no drawing is refused at its first line.
    refusal = read_blocks(text, blocks, places);
    if (!refusal.message) refusal = check_names(blocks, index);
    if (!refusal.message) refusal = order_blocks(blocks, index, order);
    if (!refusal.message) names_read = names_as_read(blocks, text, places, index, order, structure, path, fresh);
  } catch (const std::bad_alloc&) {
    report_error("File in LOAD STRUCTURE is too large", path);
    return 0;
  }
  if (refusal.message) {
    const std::string where = std::string(path) + ":" + std::to_string(refusal.line);
    report_error(refusal.message, where.c_str());
    return 0;
  }
  std::vector<std::string> names;
  std::vector<size_t> added;
  for (size_t i = 0; i < blocks.size(); ++i)
    if (fresh[i]) names.push_back(names_read[i]), added.push_back(i);
  const bool stored = add_structures(names, structure, [&](size_t k, const std::function<bool(const ReadElement&)>& take) {
    return each_element(text, places[added[k]], [&](ReadElement& r) {
      read_as(r.body, index, names_read);
      return take(r);
    });
  });
  if (stored) return 1;
  report_error("File in LOAD STRUCTURE is too large", path);
  return 0;
}

}  // namespace pictor
