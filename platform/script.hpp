// Scripted input: commands read one at a time whenever the program polls and finds no input.
#pragma once
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "qv/input_feed.hpp"
#include "qv/machine.hpp"

namespace qv::platform {

struct ScriptCommand {
  enum Kind { click, click_ndc, click_on, move, wheel, keys, screenshot, dump, idle };
  Kind kind = click;
  int line = 0;
  double x = 0;
  double y = 0;
  int steps = 0;           // wheel: +1 up (away from the user), -1 down; idle: seconds
  std::vector<int> codes;  // keys: the codes to queue
  std::string file;        // screenshot; click_on: the name of the place
  bool as_seen = false;    // screenshot: as the window shows the screen, not its pixels
};

struct ScriptError {
  int line;
  std::string message;
};

// The longest line a script may hold, its end of line not counted.
constexpr size_t MAX_SCRIPT_LINE = 4096;

// A script read a line at a time as it runs, so that memory does not grow with its length. One
// command a line; blank lines and lines whose first non-blank character is '#' are skipped.
class ScriptReader {
 public:
  explicit ScriptReader(std::istream& in) : in_(in) {}
  // The next command; false when none is left, with error.line set when a line is bad (a
  // line too long, one that does not parse) or the stream cannot be read.
  bool next(ScriptCommand& command, ScriptError& error);

 private:
  std::istream& in_;
  int line_ = 0;
};

// The whole text at once. False, with the first bad line, when the text does not parse.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& commands, ScriptError& error);

class ScriptFeed final : public InputFeed {
 public:
  // How a run ends: an exit status (0 done, 1 a screenshot not written, 2 a bad line,
  // 3 input the program never read) and the message for standard error (empty when done).
  using Ending = std::function<void(int status, const std::string& message)>;

  struct Settings {
    std::string name;             // the script's file name, for messages
    std::string final_screenshot;  // written when the script is used up (may be empty)
    bool final_as_seen = false;    // written as the window shows the screen
    Aspect aspect = Aspect::true_proportions;  // how a screenshot "as seen" shows it
    int scale = 1;
    InputFeed* then = nullptr;    // takes over when the script is used up; none ends the run
    Ending end;
    std::function<bool()> dump;     // the application's dump; false when it has none
    // The NDC point of a place the application names; false when it has none of that name.
    std::function<bool(const std::string& name, double& x, double& y)> place;
    std::function<void()> refresh;  // keeps a window showing while the script runs
  };

  // Gives the next command, as ScriptReader::next does.
  using Source = std::function<bool(ScriptCommand& command, ScriptError& error)>;

  ScriptFeed(Source source, Settings settings);
  ScriptFeed(std::vector<ScriptCommand> commands, Settings settings);
  ~ScriptFeed() override;

  void polled(Device device) override;
  void clock_read() override;
  bool finished() const { return finished_; }
  bool exhausted() const override { return finished_ || used_up_; }
  // The program ends by itself before the script is used up: the final screenshot is written
  // from the screen as it is. Gives `status`, or 1 when the screenshot cannot be written.
  int program_ended(int status);

 private:
  // Mouse input, a click or a move: pressed until a mouse read sees it.
  enum class Click { none, pressed, seen };

  // Runs commands until one queues input; false when the script is used up.
  bool run_commands(Device polled_by);
  bool run(const ScriptCommand& c);
  // The mouse at (x, y) with the buttons held: a click (1), a move or a wheel turn (0).
  bool mouse_at(int x, int y, int buttons);
  void release_click();
  void unread();
  void used_up(Device device);
  // False, with the message for standard error, when the screenshot cannot be written.
  bool write_final_screenshot(std::string& message);
  void stop(int status, const std::string& message);
  std::string where(int line) const;

  Source source_;
  Settings settings_;
  ScriptCommand command_;  // the last one read
  bool read_all_ = false;
  bool finished_ = false;
  bool used_up_ = false;  // no command is left and no feed takes over
  bool keys_sent_ = false;  // a keys command ran: the first idle poll after it runs nothing
  Click click_ = Click::none;
  int click_x_ = 0;
  int click_y_ = 0;
  int event_line_ = 0;          // the command whose input is pending
  Device event_device_ = Device::mouse;
  int other_polls_ = 0;         // polls of the other device while that input waits
};

}  // namespace qv::platform
