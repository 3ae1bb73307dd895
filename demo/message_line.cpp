// The message line: why a step was refused, said once above the next prompt, the prompt broken
// into the lines the screen can hold, and the transcript of what it said.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "demo.hpp"

namespace qv::demo {

using namespace pictor;

void refuse(const std::string& reason) {
  demo.notice = reason;
  ring_bell();
}

namespace {

// Enough for every screen's drawing area, and memory that does not grow with the run.
constexpr size_t TRANSCRIPT_KEPT = 200;

// Headless, a batch run reads each text as one line of standard output as it appears.
void keep_in_transcript(std::string said) {
  std::replace(said.begin(), said.end(), '\n', ' ');
  if (demo.headless) {
    std::fputs(said.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  demo.transcript.push_back(std::move(said));
  if (demo.transcript.size() > TRANSCRIPT_KEPT) demo.transcript.pop_front();
}

}  // namespace

std::string with_notice(const char* prompt) {
  if (demo.notice.empty()) return fitted_to_prompt_line(prompt);
  const std::string shown = demo.notice + "\n" + prompt;
  keep_in_transcript(demo.notice);
  demo.notice.clear();
  return fitted_to_prompt_line(shown);
}

void history_command() {
  const TextArea area = text_area();
  std::vector<std::string> lines;
  for (const std::string& said : demo.transcript)
    for (std::string& line : filled_lines(said, area.columns)) lines.push_back(std::move(line));
  if (lines.empty()) lines.emplace_back("Nothing said yet");
  if (lines.size() > area.rows) lines.erase(lines.begin(), lines.end() - static_cast<std::ptrdiff_t>(area.rows));
  // In place of what the drawing area shows: the drawing, or the About text.
  const char* hidden = demo.about_shown ? INFO : DRAWING;
  structure_visibility(hidden, OFF);
  write_in_drawing_area(HISTORY_TEXT, lines);
  NameSet asked = set_of(LOCATOR);
  name_set_add(asked, SCREEN_POINT);
  name_set_add(asked, KEY);
  before_request();
  InputResponse answer{};
  request_input(asked, 0, with_notice("Any key or click goes back").c_str(), answer);
  delete_structure(HISTORY_TEXT);
  structure_visibility(hidden, ON);
  open_structure(DRAWING);
}

std::string fitted_to_prompt_line(const std::string& text) {
  DeviceInfo display;
  inquire_display(display);
  Point position;
  int16_t prompt_color, erase_color;
  inquire_prompt(position, prompt_color, erase_color);
  const int left = static_cast<int>(position.x * (display.max_x + 1));
  const size_t room =
      static_cast<size_t>(std::max(1, (display.max_x + 1 - left) / std::max<int>(1, display.char_width)));
  // Lines the screen cannot hold break at a blank, so that a narrow screen shows every word.
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (line.size() > room) {
      size_t cut = line.rfind(' ', room);
      if (cut == std::string::npos || cut == 0) cut = room;
      lines.push_back(line.substr(0, cut));
      line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(line);
    if (end == text.size()) break;
    start = end + 1;
  }
  // The lines stand upwards from the prompt line; those above the drawing area would cover
  // the title, so the message is cut short there and the prompt line itself always stays.
  const double pixels_per_ndc = (display.max_y + 1) / display.ndc_height;
  Point viewport_min, viewport_max, window_min, window_max;
  inquire_view_transformation(GRAPHIC_VIEW, viewport_min, viewport_max, window_min, window_max);
  const int pitch = display.char_height + 2;
  const int below_top = static_cast<int>((viewport_max.y - position.y) * pixels_per_ndc) - display.char_height;
  const size_t fit = 1 + static_cast<size_t>(std::max(0, below_top / pitch));
  if (lines.size() > fit) {
    const std::string prompt_line = lines.back();
    lines.resize(fit - 1);
    if (!lines.empty()) {
      std::string& last = lines.back();
      last = last.substr(0, std::min(last.size(), room - std::min<size_t>(room, 3))) + "...";
    }
    lines.push_back(prompt_line);
  }
  std::string fitted = lines.front();
  for (size_t i = 1; i < lines.size(); ++i) fitted += "\n" + lines[i];
  return fitted;
}

}  // namespace qv::demo
