// The About screen: three pages of text in the drawing area, each over as many screens as a
// narrow display needs, paged from the menu; and lines of text shown there in the drawing's place.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "demo.hpp"
#include "look.hpp"

namespace qv::demo {

using namespace pictor;

namespace {

constexpr const char* ABOUT_TEXT[] = {
    // Page 1.
    "Sextan is a library of functions",
    "that construct 2D geometries, for example",
    "a LINE TANGENT to 2 ARCS passing through a",
    "POINT or a CIRCLE TANGENT to 2 ARCS with a",
    "given RADIUS, or calculate geometric",
    "relationships, such as the INTERSECTION of",
    "2 ARCS, the INTERSECTION of a LINE and an",
    "ARC, and the DIRECTION from a POINT to a",
    "LINE.",
    "",
    "Sextan can be used as a building",
    "block for CAD, CAM or CAE applications, as",
    "well as many others. Sextan can be",
    "used with Pictor or any other",
    "graphics library.",
    // Page 2.
    "Sextan, like Pictor, is a",
    "portable library that lets you develop",
    "complex graphics applications across a",
    "variety of operating systems hardware",
    "platforms and graphics environments.",
    "",
    "This program demonstrates many of the",
    "functions in Sextan. The menus are",
    "arranged like those of a CAD program. All",
    "of the graphics you see were developed",
    "using Pictor.",
    // Page 3.
    "Copyright (c) 2026 the QV project.",
    "Sextan and Pictor are written anew",
    "by the QV project for today's machines.",
    "Free to use, change and share.",
    "",
    "Sextan and Pictor are the names of",
    "the two libraries of the QV project.",
};
static_assert(std::size(ABOUT_TEXT) == 33);

constexpr int PAGE_STARTS[] = {0, 15, 26, 33};

// In the drawing area's first window the page starts 10 units in from the top left corner,
// a line every 5 units.
constexpr double FIRST_WIDTH = 100;
constexpr double MARGIN = 10;
constexpr double PITCH = 5;
// Kept free at the bottom: the prompt and the reason above it, in character lines.
constexpr int PROMPT_LINES = 3;

// How the drawing area holds the text, in the units of the window last read, which FULL and
// RVIEW leave behind: where the first line starts, the room down to the prompt, the distance
// between lines where there is room and the least (a character's height, so lines never
// overlap), and the characters a line may hold with a cell to spare at the right edge. A zoom
// scales the units alike, so the lines and characters that fit stay the same.
struct Frame {
  Point start;
  double room;
  double pitch;
  double least_pitch;
  size_t columns;

  size_t rows() const { return static_cast<size_t>(std::max(0.0, room / least_pitch)) + 1; }
};

Frame frame() {
  DeviceInfo display{};
  inquire_display(display);
  Point viewport_min, viewport_max, window_min, window_max;
  inquire_view_transformation(GRAPHIC_VIEW, viewport_min, viewport_max, window_min, window_max);
  const Window& w = demo.current_window;
  const double scale = (w.max.x - w.min.x) / FIRST_WIDTH;
  const double rows_up = (viewport_max.y - viewport_min.y) / display.ndc_height * (display.max_y + 1);
  const double pixel = rows_up > 0 ? (w.max.y - w.min.y) / rows_up : 0;
  const double pixels_across = (viewport_max.x - viewport_min.x) * (display.max_x + 1);
  const double text_across = pixels_across * (1 - MARGIN / FIRST_WIDTH);
  const auto cells = static_cast<size_t>(std::max(0.0, text_across / display.char_width));
  Frame f{};
  f.start = {w.min.x + MARGIN * scale, w.max.y - MARGIN * scale};
  f.room = (w.max.y - w.min.y) - MARGIN * scale - PROMPT_LINES * (display.char_height + 2) * pixel;
  f.pitch = PITCH * scale;
  f.least_pitch = std::max((display.char_height + 1) * pixel, std::numeric_limits<double>::min());
  f.columns = cells > 1 ? cells - 1 : 1;
  return f;
}

// A paragraph runs to a blank line or to a line that ends a sentence.
bool ends_paragraph(std::string_view line) { return line.empty() || line.back() == '.'; }

// The words of the lines filled anew into lines of at most `columns` characters; a longer word
// stands alone on its line.
void fill(const char* const* first, const char* const* last, size_t columns, std::vector<std::string>& out) {
  std::string line;
  for (const char* const* text = first; text != last; ++text) {
    std::string_view rest = *text;
    while (!rest.empty()) {
      const size_t blank = rest.find(' ');
      const std::string_view word = rest.substr(0, blank);
      rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
      if (word.empty()) continue;
      if (!line.empty() && line.size() + 1 + word.size() > columns) {
        out.push_back(line);
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word;
    }
  }
  if (!line.empty()) out.push_back(line);
}

// A page's lines as they are written where every line of a paragraph fits; a paragraph with a
// line too long for the screen is filled anew.
std::vector<std::string> page_lines(int page, size_t columns) {
  std::vector<std::string> lines;
  const char* const* text = std::begin(ABOUT_TEXT);
  for (int first = PAGE_STARTS[page]; first < PAGE_STARTS[page + 1];) {
    int end = first;
    while (end + 1 < PAGE_STARTS[page + 1] && !ends_paragraph(text[end])) ++end;
    ++end;
    const bool fits = std::all_of(text + first, text + end, [&](const char* line) { return std::strlen(line) <= columns; });
    if (fits) {
      lines.insert(lines.end(), text + first, text + end);
    } else {
      fill(text + first, text + end, columns, lines);
      if (std::strlen(text[end - 1]) == 0) lines.emplace_back();
    }
    first = end;
  }
  return lines;
}

// The text, one screen after another: a page whose lines do not all fit above the prompt goes
// on over as many screens as it needs, a new one at a blank line where the paragraph after it
// would not fit whole on the rest of this one. No screen starts with a blank line.
std::vector<std::vector<std::string>> about_screens(const Frame& f) {
  const size_t rows = f.rows();
  std::vector<std::vector<std::string>> screens;
  for (int page = 0; page + 1 < static_cast<int>(std::size(PAGE_STARTS)); ++page) {
    const std::vector<std::string> lines = page_lines(page, f.columns);
    screens.emplace_back();
    for (auto line = lines.begin(); line != lines.end(); ++line) {
      std::vector<std::string>& screen = screens.back();
      if (line->empty()) {
        const auto next = std::find(line + 1, lines.end(), "");
        const auto paragraph = static_cast<size_t>(next - line);  // with the blank before it
        if (!screen.empty() && screen.size() + paragraph > rows && paragraph - 1 <= rows) {
          screens.emplace_back();
          continue;
        }
      }
      if (screen.size() == rows) {
        if (line->empty()) continue;
        screens.emplace_back();
      }
      screens.back().push_back(*line);
    }
  }
  return screens;
}

}  // namespace

// Where the screen is short, the lines close up (never closer than a character) so that the
// screen ends above the prompt.
void write_in_drawing_area(const char* structure, const std::vector<std::string>& lines) {
  open_structure(structure);
  post_structure_to_view(structure, GRAPHIC_VIEW);
  empty_structure(structure);
  set_text_color(look().about_color);
  const Frame f = frame();
  const double pitch = std::max(std::min(f.pitch, f.room / static_cast<double>(lines.size())), f.least_pitch);
  Point at = f.start;
  for (const std::string& line : lines) {
    draw_text(0, at, line.c_str(), 0, 0, 0);
    at.y -= pitch;
  }
}

TextArea text_area() {
  const Frame f = frame();
  return {f.rows(), f.columns};
}

std::vector<std::string> filled_lines(const std::string& text, size_t columns) {
  std::vector<std::string> lines;
  const char* words = text.c_str();
  fill(&words, &words + 1, columns, lines);
  return lines;
}

void show_about() {
  structure_visibility(DRAWING, OFF);
  demo.about_shown = true;
  const auto screens = about_screens(frame());
  for (size_t i = 0; i < screens.size(); ++i) {
    // The last screen offers "Return" alone.
    const bool last = i + 1 == screens.size();
    if (last) draw_menu(LAST_ABOUT_MENU);
    write_in_drawing_area(INFO, screens[i]);
    const int16_t code = select_menu_item();
    if (code == CONTINUE && !last) continue;
    // A command named on the command line ends the screen and runs from the main loop.
    demo.response_pending = code != NO_CODE && code != CONTINUE;
    break;
  }
  delete_structure(INFO);
  demo.about_shown = false;
  structure_visibility(DRAWING, ON);
}

}  // namespace qv::demo
