// Scripts of qv sessions built in NDC, so that one session runs on every adapter, and the
// dump in "qv.err" read back as elements.
#include "e2e/qv_session.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/png_image.hpp"
#include "support/screen_text.hpp"
#include "support/text_file.hpp"

namespace {

// The screen's layout in NDC: the menu area and the palette take the left quarter, the
// buttons the bottom strip under the drawing area, the title bar the top strip above it.
constexpr double WORLD_TO_NDC = 1 / 400.0;  // the menu area's and the button row's windows
// Twenty palette units span 0.15 NDC, so a swatch step of 8 units is 0.06 and a row of 5 units is
// 0.0375.
constexpr double PALETTE_WORLD_TO_NDC = 0.15 / 20;
constexpr double DRAWING_LEFT = 0.25, DRAWING_WIDTH = 0.75, DRAWING_BOTTOM = 0.05;

// What is left of the screen's height after a strip of 0.05 at the bottom and another at the top:
// an NDC height of 0.75 leaves 0.65.
double drawing_height(const Adapter& a) { return a.ndc_height - 0.1; }

struct Ndc {
  double x, y;
};

// Linear in both axes, with the window's minimum at the area's lower left. Nothing is clipped, so
// a point outside the window gives a place outside the drawing area, and a click there lands on
// another view.
Ndc drawing_ndc(const Adapter& a, const Window& w, qv::Point world) {
  return {DRAWING_LEFT + (world.x - w.min.x) / (w.max.x - w.min.x) * DRAWING_WIDTH,
          DRAWING_BOTTOM + (world.y - w.min.y) / (w.max.y - w.min.y) * drawing_height(a)};
}

bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// The numbers after the type word of a dump's element line.
std::vector<double> numbers_after_word(const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  std::vector<double> values;
  // Reading ends at the first word that is not a number.
  for (double v; in >> v;) values.push_back(v);
  return values;
}

struct Dump {
  Lines structures;
  Elements drawing;
};

// Every "Begin dump" .. "End dump" of the log, in order.
std::vector<Dump> dumps_in(const std::string& log) {
  std::vector<Dump> dumps;
  // True only between the "New structure S1" line and the next structure or the end of the dump;
  // elements of other structures are skipped.
  bool in_drawing = false;
  for (const std::string& l : lines_of(log)) {
    if (l == "Begin dump") dumps.emplace_back();
    if (l == "End dump") in_drawing = false;
    // Log lines before the first dump have nowhere to go.
    if (dumps.empty()) continue;
    Dump& dump = dumps.back();
    if (starts_with(l, "New structure ")) {
      dump.structures.push_back(l.substr(14));
      in_drawing = dump.structures.back() == "S1";
    } else if (!in_drawing) {
      // An element's header is tried before its values below, since the blank in the sscanf format
      // accepts any indentation.
      continue;
    } else if (Element e{}; std::sscanf(l.c_str(), " Type = %d id = %ld color = %d", &e.type, &e.id, &e.color) == 3) {
      dump.drawing.push_back(e);
    } else if (!dump.drawing.empty() && starts_with(l, "      ") && !starts_with(l, "      Width")) {
      // The values are replaced, not appended, which is why the "Width" line has to be kept out:
      // it would be taken for the element's geometry.
      dump.drawing.back().values = numbers_after_word(l);
    }
  }
  return dumps;
}

Dump nth_dump(const std::string& log, size_t n) {
  const std::vector<Dump> dumps = dumps_in(log);
  // An index past the last dump gives an empty one, so a run without dumps reads as an empty
  // drawing.
  return n < dumps.size() ? dumps[n] : Dump{};
}

}  // namespace

// A hundred units wide, with the height chosen so that a unit is equally long both ways: a drawing
// area 0.65 high gives 50 * 0.65 / 0.75, about 43.3, above and below the origin.
Window first_window(const Adapter& adapter) {
  const double half_height = static_cast<double>(50 * drawing_height(adapter) / DRAWING_WIDTH);
  return {{-50, -half_height}, {50, half_height}};
}

Session::Session(const Adapter& adapter) : adapter_(adapter), window_(first_window(adapter)) {}

Session& Session::click_ndc(double x, double y) {
  std::ostringstream l;
  l.precision(9);
  l << "click-ndc " << x << " " << y;
  return line(l.str());
}

Session& Session::choose(const std::string& label) { return line("click-on " + label); }

// The row's window runs from -150 to 150 and from -10 to 10. At 400 units to one NDC, x = -150
// falls on 0.25 and x = 150 on 1, while y covers 0 to 0.05.
Session& Session::in_button_row(qv::Point world) {
  return click_ndc(DRAWING_LEFT + (world.x + 150) * WORLD_TO_NDC, (world.y + 10) * WORLD_TO_NDC);
}

// Four swatches to a row, counted from the bottom left. Colour 5 is row 1, column 1, hence palette
// units (13, 7) and NDC (0.0975, 0.0525).
Session& Session::swatch(int color) {
  const int row = color / 4, column = color % 4;
  return click_ndc((5 + 8 * column) * PALETTE_WORLD_TO_NDC, (2 + 5 * row) * PALETTE_WORLD_TO_NDC);
}

// The place depends on the window the session believes in, so after a zoom or pan assume_window()
// must come first.
Session& Session::at(qv::Point world) {
  const Ndc p = drawing_ndc(adapter_, window_, world);
  return click_ndc(p.x, p.y);
}

Session& Session::pixel(int x, int y) { return line("click " + std::to_string(x) + " " + std::to_string(y)); }

Session& Session::move(qv::Point world) {
  int x = 0, y = 0;
  pixel_of(world, x, y);
  return line("move " + std::to_string(x) + " " + std::to_string(y));
}

Session& Session::wheel(bool up, qv::Point world) {
  int x = 0, y = 0;
  pixel_of(world, x, y);
  return line(std::string("wheel ") + (up ? "up " : "down ") + std::to_string(x) + " " + std::to_string(y));
}

// Adds nothing to the script and does not change qv's view; it only alters how later world points
// are turned into clicks and pixels.
Session& Session::assume_window(const Window& window) {
  window_ = window;
  return *this;
}

// Empty text writes no line, so enter("") is the Enter key alone.
Session& Session::type(const std::string& text) { return text.empty() ? *this : line("type " + text); }
Session& Session::enter(const std::string& text) { return type(text).key("Enter"); }

// The streams write six significant digits, so 0.1234567 is typed as 0.123457; comparisons with
// the result need a tolerance to match.
Session& Session::coordinate(qv::Point p) {
  std::ostringstream x, y;
  x << p.x;
  y << p.y;
  return choose("Coordinate").enter(x.str()).enter(y.str());
}

Session& Session::screen(qv::Point world) { return choose("Screen").at(world); }
Session& Session::key(const std::string& name, int times) {
  for (int i = 0; i < times; ++i) line("key " + name);
  return *this;
}
Session& Session::dump() { return line("dump"); }
Session& Session::screenshot(const std::string& file) { return line("screenshot " + file); }

// The other steps all end here. They only collect text in call order; qv sees none of it until
// run().
Session& Session::line(const std::string& text) {
  script_ += text + "\n";
  return *this;
}

void Session::pixel_of(qv::Point world, int& x, int& y) const {
  // As the driver turns NDC into pixels.
  const Ndc p = drawing_ndc(adapter_, window_, world);
  // Pixel rows count down from the top while NDC counts up, and both results are truncated. On 640
  // by 480 with an NDC height of 0.75, the centre of the first window is NDC (0.625, 0.375): x =
  // 399.375 becomes 399 and y = 239.5 becomes 239.
  const double max_y = adapter_.height - 1;
  x = static_cast<int>(p.x * (adapter_.width - 1));
  y = static_cast<int>(max_y - max_y / adapter_.ndc_height * p.y);
}

Lines elements_in(const std::string& file) {
  Lines elements;
  for (const std::string& l : lines_of(file_text(file)))
    if (l != "end" && !starts_with(l, "structure ") && !starts_with(l, "QV drawing")) elements.push_back(l);
  return elements;
}

// The numbers of each element of one kind, in file order. Five words after the kind are passed
// over: "circle 0 2 0 1 1 0 0 5" gives 0, 0, 5.
std::vector<std::vector<double>> saved(const std::string& qvd, const std::string& kind) {
  std::vector<std::vector<double>> found;
  std::istringstream lines(file_text(qvd));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word != kind) continue;
    for (int header = 0; header < 5; ++header) words >> word;
    std::vector<double> numbers;
    while (words >> word) numbers.push_back(std::strtod(word.c_str(), nullptr));
    found.push_back(numbers);
  }
  return found;
}

// Compares word by word, so spacing and line breaks do not count, and numbers may differ by 1e-9:
// "5" is like "5.0".
bool alike(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string u, v;
  while (x >> u) {
    if (!(y >> v)) return false;
    char* end_u = nullptr;
    char* end_v = nullptr;
    const double p = std::strtod(u.c_str(), &end_u), q = std::strtod(v.c_str(), &end_v);
    // A word is a number only if strtod used all of it; otherwise the two are compared as text.
    const bool numbers = *end_u == '\0' && *end_v == '\0' && end_u != u.c_str() && end_v != v.c_str();
    if (numbers ? std::fabs(p - q) > 1e-9 : u != v) return false;
  }
  // Words left over in the second text make the two unlike.
  return !(y >> v);
}

// The command goes through the shell, which splits and expands the arguments. The output files
// have fixed names in the current directory, so each run there overwrites the last one's.
Session::Run run_qv(const std::string& arguments) {
  const std::string command = std::string(QV_PROGRAM) + " " + arguments + " >out.txt 2>err.txt";
  const int status = std::system(command.c_str());
  // A run ended by a signal has no exit status and is reported as -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, file_text("out.txt"), file_text("err.txt"),
          file_text("qv.err")};
}

Session::Run Session::run(const std::string& options, const std::string& drawing) const {
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before qv starts.
  std::ofstream("session.qvs") << script_;
  // A drawing file of its own, as a user's drawing has: a run that drew and kept nothing ends
  // with a status of its own.
  std::istringstream words(options);
  std::string word, before;
  bool given = false;  // the options name a drawing file of their own
  // Options whose next word is their value. One missing here would have its value taken for a
  // drawing file, and the run would lose its default drawing.
  const std::vector<std::string> with_value{"--adapter", "--scale",       "--aspect", "--script",      "--screenshot",
                                            "--export",  "--export-view", "--paper",  "--print-scale", "--dpi"};
  while (words >> word) {
    // In "--screenshot end.png" the second word is a value; in "--export x.svg d.qvd" the third
    // follows no such option and counts as the drawing.
    given |= word.rfind("-", 0) != 0 && std::find(with_value.begin(), with_value.end(), before) == with_value.end();
    before = word;
  }
  if (given) return run_qv(std::string("--adapter ") + adapter_.name + " --headless --script session.qvs " + options);
  // Only this name is cleared, so that a repeated run starts afresh; a drawing the test prepared
  // under another name is kept.
  if (drawing == "session.qvd") std::remove("session.qvd");
  return run_qv(std::string("--adapter ") + adapter_.name + " --headless --script session.qvs " + options + " " +
                drawing);
}

// One Return for each of the two menus entered, so that the caller can go on choosing from where
// it began.
Session& lines_through(Session& s, const std::vector<std::pair<qv::Point, qv::Point>>& lines) {
  s.choose("Lines").choose("2 pts");
  for (const auto& [from, to] : lines) s.coordinate(from).coordinate(to);
  return s.choose("Return").choose("Return");
}

// Each inner list should hold exactly three points; they are sent on unchecked, and a surplus one
// would be taken for the next circle's first.
Session& circles_through(Session& s, const std::vector<std::vector<qv::Point>>& circles) {
  s.choose("Circles").choose("3 points");
  for (const auto& points : circles)
    for (const qv::Point& p : points) s.coordinate(p);
  return s.choose("Return").choose("Return");
}

std::string prompt_line(const std::string& png) {
  // The prompt starts at NDC (0.26, 0.06): on VGA the pixel 166 of row 443; the lines before
  // its last stand above it, 16 rows apart.
  const Image image = read_png(png);
  std::string said = text_at(image, 166, 443, 0x000000);
  // Walks upwards from the last line and puts each line found in front, until a row without text
  // ends the prompt.
  for (int baseline = 443 - 16; baseline > 0; baseline -= 16) {
    const std::string above = text_at(image, 166, baseline, 0x000000);
    if (above.empty()) break;
    said = above + "\n" + said;
  }
  return said;
}

int Session::Run::bells() const { return static_cast<int>(std::count(out.begin(), out.end(), '\a')); }
size_t Session::Run::dumps() const { return dumps_in(log).size(); }
Elements Session::Run::drawing(size_t n) const { return nth_dump(log, n).drawing; }
// Without a dump the index wraps round to the largest size_t, which nth_dump() answers with an
// empty drawing.
Elements Session::Run::drawing() const { return drawing(dumps() - 1); }
Lines Session::Run::structures(size_t n) const { return nth_dump(log, n).structures; }
Lines Session::Run::structures() const { return structures(dumps() - 1); }

Lines Session::Run::messages() const {
  Lines messages;
  bool in_dump = false;
  for (const std::string& l : lines_of(log)) {
    // Set before the line is kept and cleared after it, so that both the "Begin dump" and "End
    // dump" lines are left out.
    if (l == "Begin dump") in_dump = true;
    if (!in_dump && !l.empty()) messages.push_back(l);
    if (l == "End dump") in_dump = false;
  }
  return messages;
}

std::ostream& operator<<(std::ostream& out, const Element& e) {
  out << "{type " << e.type << ", id " << e.id << ", colour " << e.color << ":";
  for (double v : e.values) out << " " << v;
  return out << "}";
}

qv::Point marker_position(const Element& e) {
  // NaN compares unequal to everything, so an element that is no marker cannot match an expected
  // position by chance.
  if (e.type != 0 || e.values.size() != 3) return {NAN, NAN};
  return {static_cast<double>(e.values[1]), static_cast<double>(e.values[2])};
}

// The leading 0 stands for the first of a marker's three dumped values, which drawn_as() compares
// along with the position.
Shape marker(qv::Point p) { return {0, {0, p.x, p.y}}; }
Shape line(qv::Point from, qv::Point to) { return {1, {from.x, from.y, to.x, to.y}}; }
Shape circle(qv::Point centre, double radius) { return {2, {centre.x, centre.y, radius}}; }

testing::AssertionResult drawn_as(const Element& e, const Shape& shape, double tolerance) {
  bool same = e.type == shape.type && e.values.size() == shape.values.size();
  // The sizes were compared first, so the index is valid in both lists. The tolerance applies to
  // each value by itself, not to a distance.
  for (size_t i = 0; same && i < e.values.size(); ++i) same = std::fabs(e.values[i] - shape.values[i]) <= tolerance;
  if (same) return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure() << e << " is not of type " << shape.type << " with";
  for (double v : shape.values) failure << " " << v;
  return failure;
}

// Elements must come in the expected order with exactly the expected ids; colour is not compared,
// so tests check it themselves.
testing::AssertionResult drawing_is(const Elements& drawing, const std::vector<Expected>& expected,
                                    double tolerance) {
  auto listing = [&] {
    std::ostringstream text;
    for (const Element& e : drawing) text << "\n  " << e;
    return text.str();
  };
  // Must precede the loop, which indexes both lists by the drawing's size.
  if (drawing.size() != expected.size())
    return testing::AssertionFailure() << drawing.size() << " elements, not " << expected.size() << ":" << listing();
  for (size_t i = 0; i < drawing.size(); ++i) {
    if (drawing[i].id != expected[i].id)
      return testing::AssertionFailure() << "element " << i << " has id " << drawing[i].id << ":" << listing();
    if (auto shape = drawn_as(drawing[i], expected[i].shape, tolerance); !shape) return shape << listing();
  }
  return testing::AssertionSuccess();
}
