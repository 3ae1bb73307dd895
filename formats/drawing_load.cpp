// LOAD STRUCTURE: a drawing file read back whole or not at all. Every line is read and
// checked first; only then are the records allocated, and only when all of them are is
// anything linked into the store and drawn.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "formats/drawing_file.hpp"
#include "kernel/call.hpp"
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

struct Token {
  std::string text;
  bool quoted;
};

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Words split at blanks and quoted texts with their escapes undone; false when a quote or an
// escape is not closed or not known.
bool split(const std::string& line, std::vector<Token>& tokens) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    Token token{"", line[i] == '"'};
    if (!token.quoted) {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') token.text += line[i++];
    } else {
      for (++i;; ++i) {
        if (i >= line.size()) return false;
        if (line[i] == '"') break;
        if (line[i] != '\\') {
          token.text += line[i];
          continue;
        }
        if (++i >= line.size()) return false;
        if (line[i] == '"' || line[i] == '\\') {
          token.text += line[i];
        } else if (line[i] == 'x' && i + 2 < line.size() && hex_digit(line[i + 1]) >= 0 &&
                   hex_digit(line[i + 2]) >= 0) {
          token.text += static_cast<char>(hex_digit(line[i + 1]) * 16 + hex_digit(line[i + 2]));
          i += 2;
        } else {
          return false;
        }
      }
      ++i;
      // A quoted text ends its token.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t') return false;
    }
    tokens.push_back(std::move(token));
  }
  return true;
}

// The fields of one line, taken in turn; the first fault is kept and later reads give 0.
class Fields {
 public:
  explicit Fields(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  long integer(long lowest, long highest) {
    const long value = convert<long>(Fault::out_of_range);
    if (ok() && (value < lowest || value > highest)) return fail(Fault::out_of_range);
    return value;
  }
  int16_t short_integer(long lowest = INT16_MIN, long highest = INT16_MAX) {
    return static_cast<int16_t>(integer(lowest, highest));
  }
  float number() {
    const float value = convert<float>(Fault::not_finite);
    if (ok() && !std::isfinite(value)) return fail(Fault::not_finite);
    return value;
  }
  Point point() {
    const float x = number();
    return {x, number()};
  }
  // Into a field of that size, NUL included.
  void text(char* field, size_t size) {
    const Token* t = next(true);
    if (!t) return;
    if (t->text.size() >= size || t->text.find('\0') != std::string::npos) {
      fail(Fault::out_of_range);
      return;
    }
    std::memcpy(field, t->text.c_str(), t->text.size() + 1);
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
  std::vector<Token> tokens_;
  size_t position_ = 0;
  Fault fault_ = Fault::none;
};

void read_points(Fields& f, ReadElement& e, int16_t count) {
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

int type_of(const std::string& keyword) {
  for (int t = MARKER; t <= REF; ++t)
    if (keyword == TYPE_KEYWORDS[t]) return t;
  return -1;
}

Fault read_element(std::vector<Token> tokens, ReadElement& r) {
  const int type = tokens.front().quoted ? -1 : type_of(tokens.front().text);
  if (type < 0) return Fault::syntax;
  tokens.erase(tokens.begin());
  Fields f(std::move(tokens));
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

// What the machine's memory can hold; a file larger than that could never be held as a
// drawing, and reading it would only end when the memory ran out.
off_t memory_size() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page_size = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return std::numeric_limits<off_t>::max() / 2;
  return static_cast<off_t>(pages) * page_size;
}

// The file's text, or why it is not read: only a regular file is (a pipe or a device could
// block or never end), none larger than the memory, and only about as much as it held when it
// was opened, so one that keeps growing while it is read cannot make the read endless. There
// is no smaller cap: every drawing that could be saved must open again.
const char* read_text(const char* path, std::string& text) {
  constexpr off_t GROWTH = off_t{16} << 20;
  // Without waiting for a writer, should it be a pipe.
  const int file = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file < 0) return "File in LOAD STRUCTURE cannot be read";
  struct stat status {};
  const char* refusal = nullptr;
  if (::fstat(file, &status) != 0) refusal = "File in LOAD STRUCTURE cannot be read";
  else if (!S_ISREG(status.st_mode)) refusal = "File in LOAD STRUCTURE is not a regular file";
  else if (status.st_size > memory_size()) refusal = "File in LOAD STRUCTURE is too large";
  const off_t largest = status.st_size + GROWTH;
  try {
    if (!refusal) text.reserve(static_cast<size_t>(status.st_size));
    char buffer[1 << 16];
    while (!refusal) {
      const ssize_t n = ::read(file, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) refusal = "File in LOAD STRUCTURE cannot be read";
      if (n <= 0) break;
      text.append(buffer, static_cast<size_t>(n));
      if (static_cast<off_t>(text.size()) > largest) refusal = "File in LOAD STRUCTURE is too large";
    }
  } catch (const std::bad_alloc&) {
    refusal = "File in LOAD STRUCTURE is too large";
  }
  ::close(file);
  return refusal;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

Refusal read_header(const std::vector<std::string>& lines) {
  std::vector<Token> tokens;
  if (lines.empty() || !split(lines[0], tokens) || tokens.size() != 3 ||
      tokens[0].text + " " + tokens[1].text != DRAWING_FORMAT)
    return {"File in LOAD STRUCTURE is not a drawing", 1};
  if (tokens[2].text != DRAWING_VERSION) return {"Version of drawing in LOAD STRUCTURE is not supported", 1};
  return {};
}

bool is_word(const std::vector<Token>& tokens, const char* word) {
  return !tokens.front().quoted && tokens.front().text == word;
}

Refusal read_blocks(const std::vector<std::string>& lines, std::vector<ReadStructure>& blocks) {
  if (Refusal header = read_header(lines); header.message) return header;
  bool inside = false;
  for (size_t i = 1; i < lines.size(); ++i) {
    const int number = static_cast<int>(i + 1);
    std::vector<Token> tokens;
    if (!split(lines[i], tokens)) return {fault_message(Fault::syntax), number};
    if (tokens.empty()) continue;
    if (!inside) {
      if (!is_word(tokens, STRUCTURE_KEYWORD)) return {fault_message(Fault::syntax), number};
      tokens.erase(tokens.begin());
      Fields f(std::move(tokens));
      char name[NAME_SIZE] = "";
      f.text(name, NAME_SIZE);
      if (f.fault() != Fault::none) return {fault_message(f.fault()), number};
      blocks.push_back({name, number, {}});
      inside = true;
    } else if (is_word(tokens, END_KEYWORD)) {
      if (tokens.size() != 1) return {fault_message(Fault::syntax), number};
      inside = false;
    } else {
      ReadElement element;
      element.line = number;
      if (Fault fault = read_element(std::move(tokens), element); fault != Fault::none)
        return {fault_message(fault), number};
      blocks.back().elements.push_back(std::move(element));
    }
  }
  if (inside) return {"Structure in LOAD STRUCTURE has no end", blocks.back().line};
  if (blocks.empty()) return {"File in LOAD STRUCTURE holds no structure", static_cast<int>(lines.size())};
  return {};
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
      const std::vector<ReadElement>& elements = blocks[top.block].elements;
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

// The element of a block, its reference under the name its block is read as.
ReadElement as_read(const ReadElement& r, const BlockIndex& index, const std::vector<std::string>& names_read) {
  ReadElement read = r;
  if (read.body.type == REF) {
    const std::string& name = names_read[index.at(r.body.ref.ref_name)];
    std::memcpy(read.body.ref.ref_name, name.c_str(), name.size() + 1);
  }
  return read;
}

// A block's elements as a saved structure holds them: by class, each class in file order, with
// the references under the names their blocks are read as.
std::string block_text(const ReadStructure& b, const BlockIndex& index, const std::vector<std::string>& names_read) {
  std::string text;
  for (int c = 0; c < 3; ++c)
    for (const ReadElement& r : b.elements) {
      if (class_of_type(r.body.type) != c) continue;
      ReadElement read = as_read(r, index, names_read);
      if (Point** points = owned_points(read.body)) *points = read.points.data();
      text += element_line(read.body);
      text += '\n';
    }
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

// The blocks to add, each under the name it is read as, the last one the target's. Another
// block takes its own name when that is free; one whose name is taken by a structure that
// already holds the same elements is that structure and adds nothing; any other is renamed,
// with a logged line, so that a file never changes what the store already holds.
std::vector<ReadStructure> blocks_as_read(const std::vector<ReadStructure>& blocks, const BlockIndex& index,
                                          const std::vector<int>& order, const char* target, const char* path) {
  std::vector<std::string> names_read(blocks.size());
  std::vector<bool> fresh(blocks.size(), true);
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
    if (existing && !is_target && holds_the_same(*existing, block_text(b, index, names_read))) {
      names_read[i] = b.name;
      fresh[i] = false;
      continue;
    }
    names_read[i] = free_name(b.name, index, names_read, target);
    const std::string detail = std::string(path) + ":" + std::to_string(b.line) + " " + names_read[i];
    report_error("Structure in LOAD STRUCTURE already exists and is read as", detail.c_str());
  }
  std::vector<ReadStructure> read;
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (!fresh[i]) continue;
    read.push_back({names_read[i], blocks[i].line, {}});
    for (const ReadElement& r : blocks[i].elements) read.back().elements.push_back(as_read(r, index, names_read));
  }
  return read;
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
  Element* e = allocate_element(r.body);
  if (e && !r.points.empty() && !copy_point_array(e->body, static_cast<int16_t>(r.points.size()), r.points.data())) {
    delete e;
    return nullptr;
  }
  return e;
}

bool allocate(const std::vector<ReadStructure>& blocks, const char* target, Records& records) {
  for (size_t i = 0; i < blocks.size(); ++i) {
    const bool last = i + 1 == blocks.size();
    Structure* s = last ? find_structure(target) : nullptr;
    if (!s) {
      s = allocate_structure(last ? target : blocks[i].name.c_str());
      if (!s) return false;
      records.new_structures.push_back(s);
    }
    records.structures.push_back(s);
    records.elements.emplace_back();
    for (const ReadElement& r : blocks[i].elements) {
      Element* e = new_element(r);
      if (!e) return false;
      records.elements.back().push_back(e);
    }
  }
  return true;
}

// Whether a reference that was in the store before the file names one of its new structures,
// which then shows there. Only the target's references up to `older_end` are that old.
bool named_by_older_reference(const Records& records, const Element* older_end) {
  std::unordered_set<std::string> names;
  for (const Structure* s : records.new_structures) names.insert(s->name);
  if (names.empty()) return false;
  const Structure* target = records.structures.back();
  for (const Structure* s = current().store.structures; s; s = s->next) {
    if (std::find(records.new_structures.begin(), records.new_structures.end(), s) != records.new_structures.end())
      continue;
    for (const Element* e = s->class_head[CLASS_REFERENCE]; e; e = e->next) {
      if (s == target && e == older_end) break;
      if (names.count(e->body.ref.ref_name)) return true;
    }
  }
  return false;
}

// The new structures first, so the target's references find them. What the file adds is drawn
// once: the target's new elements wherever the target shows, which draws the file's other
// structures through their references.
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
  std::vector<const ElementBody*> added;
  for (const Element* e : records.elements.back()) added.push_back(&e->body);
  draw_elements_in_views(target, added, true);
  if (named_by_older_reference(records, older_end))
    for (View* v = current().store.views; v; v = v->next)
      if (v->active && v->posted) redraw_view(v);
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

}  // namespace

bool read_element_line(const std::string& line, ReadElement& element) {
  std::vector<Token> tokens;
  return split(line, tokens) && !tokens.empty() && read_element(std::move(tokens), element) == Fault::none;
}

bool add_read_structures(const std::vector<ReadStructure>& blocks, const char* target) {
  Records records;
  if (!allocate(blocks, target, records)) return false;
  link(records);
  return true;
}

int16_t load_structure(const char* structure, const char* path) {
  const Call call("LOAD STRUCTURE");
  if (call.refused()) return 0;
  if (!structure || !path) {
    report_error("Name in LOAD STRUCTURE is missing", "");
    return 0;
  }
  std::string text;
  if (const char* why = read_text(path, text)) {
    report_error(why, path);
    return 0;
  }
  std::vector<ReadStructure> blocks;
  BlockIndex index;
  std::vector<int> order;
  Refusal refusal = read_blocks(lines_of(text), blocks);
  if (!refusal.message) refusal = check_names(blocks, index);
  if (!refusal.message) refusal = order_blocks(blocks, index, order);
  if (refusal.message) {
    const std::string where = std::string(path) + ":" + std::to_string(refusal.line);
    report_error(refusal.message, where.c_str());
    return 0;
  }
  return add_read_structures(blocks_as_read(blocks, index, order, structure, path), structure) ? 1 : 0;
}

}  // namespace pictor
