// qv run as a user runs it: a script built from what the user does (menu items, buttons,
// swatches, clicks in the drawing, typed lines), the run's outputs, and the drawing read back
// from the last dump the script asked for.
#pragma once
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "qv/point.hpp"
#include "support/log.hpp"

struct Adapter {
  const char* name;
  int width;
  int height;
  double ndc_height;
  // The menu area's first item centre below its top and the distance between items, in its
  // window's units (400 to the NDC unit): the CGA's items stand further apart.
  double first_item = 20;
  double item_pitch = 25;
  double item_height = 15;
};
constexpr Adapter VGA{"vga", 640, 480, 4.0 / 5};
constexpr Adapter EGA{"ega", 640, 350, 59.0 / 75};
constexpr Adapter CGA{"cga", 320, 200, 6.0 / 7, 34, 29, 22};
constexpr Adapter HERCULES{"hercules", 720, 348, 61.0 / 85, 20, 25, 12};

// The drawing area's world window; the session's clicks in the drawing map through it.
struct Window {
  qv::Point min;
  qv::Point max;
};
// The first window of the drawing area on every adapter: 100 wide, centred on the origin.
Window first_window(const Adapter& adapter);

class Session {
 public:
  explicit Session(const Adapter& adapter = VGA);

  // The item of the menu on screen, or the button, of that label.
  Session& choose(const std::string& label);
  // A click at a point of the button row's window, which runs from -150 to 150 by -10 to 10.
  Session& in_button_row(qv::Point world);
  Session& swatch(int color);
  // A click at a world point of the drawing area as the session's window shows it.
  Session& at(qv::Point world);
  // A click at a pixel of the screen.
  Session& pixel(int x, int y);
  // The mouse moved, without a click, to a world point of the drawing area; a turn of the wheel
  // there, one step up (away from the user) or down.
  Session& move(qv::Point world);
  Session& wheel(bool up, qv::Point world);
  // A script line as written.
  Session& line(const std::string& text);
  // The window later clicks in the drawing map through (after a ZOOM or PAN the script made).
  Session& assume_window(const Window& window);
  // Typed without Enter, and typed then Enter.
  Session& type(const std::string& text);
  Session& enter(const std::string& text);
  // A point through GET POINT: "Coordinate" and its two numbers, or "Screen" and a click.
  Session& coordinate(qv::Point p);
  Session& screen(qv::Point world);
  Session& key(const std::string& name, int times = 1);
  Session& dump();
  Session& screenshot(const std::string& file);

  // The pixel of the screen that a world point of the session's window falls on.
  void pixel_of(qv::Point world, int& x, int& y) const;

  struct Run;
  // Writes the script to "session.qvs" in the current directory and runs qv headless on it,
  // with a drawing file (made afresh when it is the default; "" for none) unless the options
  // name one.
  Run run(const std::string& options = "", const std::string& drawing = "session.qvd") const;

 private:
  Session& click_ndc(double x, double y);
  Adapter adapter_;
  Window window_;
  std::string script_;
};

// Fixtures drawn from the main menu, which they leave on screen again: lines through two
// typed points, and circles each through three.
Session& lines_through(Session& s, const std::vector<std::pair<qv::Point, qv::Point>>& lines);
Session& circles_through(Session& s, const std::vector<std::vector<qv::Point>>& circles);

struct Element {
  int type;
  long id;
  int color;
  std::vector<double> values;  // the numbers of the type line: a marker's kind first
};
std::ostream& operator<<(std::ostream& out, const Element& e);
// Where a marker lies; not a number for any other element.
qv::Point marker_position(const Element& e);
using Elements = std::vector<Element>;

struct Session::Run {
  int status;
  std::string out;  // standard output
  std::string err;  // standard error
  std::string log;  // "qv.err"
  int bells() const;
  // The elements of the drawing ("S1") and the structure names in the last dump, or in the
  // n-th (from 0).
  Elements drawing() const;
  Elements drawing(size_t n) const;
  Lines structures() const;
  Lines structures(size_t n) const;
  size_t dumps() const;
  // The lines of "qv.err" that are not part of a dump.
  Lines messages() const;
};

// What the prompt line of a VGA screenshot says, in the prompt's black: the prompt with the
// typed text after it, and the lines above it (the reason for a refusal) before it, each
// ended by '\n' ("reason\nprompt").
std::string prompt_line(const std::string& png);

// The element lines of a drawing file, without its header, structure and end lines.
Lines elements_in(const std::string& file);
// The numbers after the five header fields (id, colour, style, width, interior) of each line
// of a drawing file that starts with `kind`, read back as a program reads them.
std::vector<std::vector<double>> saved(const std::string& qvd, const std::string& kind);
// Two element lines alike, their numbers within 1e-9 of each other (-0 as 0), the rest equal.
bool alike(const std::string& a, const std::string& b);

// qv run in the current directory with these arguments, its outputs read back.
Session::Run run_qv(const std::string& arguments);

// What an element should be, to a tolerance.
struct Shape {
  int type;
  std::vector<double> values;
};
Shape marker(qv::Point p);
Shape line(qv::Point from, qv::Point to);
Shape circle(qv::Point centre, double radius);
testing::AssertionResult drawn_as(const Element& e, const Shape& shape, double tolerance = 1e-3);

struct Expected {
  long id;
  Shape shape;
};
// The drawing holds exactly these elements, in this order.
testing::AssertionResult drawing_is(const Elements& drawing, const std::vector<Expected>& expected,
                                    double tolerance = 1e-3);
