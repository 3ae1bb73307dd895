// The script front end: parsing the commands, then feeding them to the program's polls.
#include "platform/script.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <utility>

#include "qv/machine.hpp"
#include "platform/shown_screen.hpp"
#include "platform/virtual_pc.hpp"

namespace qv::platform {

namespace {

// Splits at white space and drops it, so repeated blanks between arguments make no empty words and
// blank text gives an empty list.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole text must be the number: "12x", "+5", an empty text and a value too large for the type
// are refused. With a double, from_chars also reads "inf" and "nan", so a caller that needs a
// finite number has to check for it.
template <typename Number>
bool parse_number(const std::string& text, Number& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

// Letter case does not count, but both names must end together: "Ent" does not match "Enter". The
// casts keep bytes above 127 from reaching tolower as negative values, for which it is undefined.
bool same_name(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return i == a.size() && !b[i];
}

// A key by its name, as one character, or as a decimal code.
bool parse_key(const std::string& name, int& code) {
  static constexpr std::pair<const char*, int> NAMES[] = {
      {"Enter", 13}, {"Backspace", 8}, {"Escape", 27}, {"Space", 32},
      {"Up", 328},   {"Down", 336},    {"Left", 331},  {"Right", 333}};
  // One character stands for itself before any other reading is tried, so "5" is the character
  // with code 53. The code 5 has to be written with a leading zero, as "05", which falls through
  // to the decimal reading at the end.
  if (name.size() == 1) {
    code = static_cast<unsigned char>(name[0]);
    return true;
  }
  // The exact length allows a single character after the prefix, so "Ctrl+C" can match only the
  // shorter prefix and "Ctrl+Shift+C" only the longer. A character that control_key has no code
  // for ends the parse here as a failure.
  for (const auto& [prefix, shift] : {std::pair{"Ctrl+Shift+", true}, std::pair{"Ctrl+", false}}) {
    const std::string p = prefix;
    if (name.size() == p.size() + 1 && same_name(name.substr(0, p.size()), prefix)) {
      code = control_key(name.back(), shift);
      return code > 0;
    }
  }
  for (const auto& [key, value] : NAMES) {
    if (same_name(name, key)) {
      code = value;
      return true;
    }
  }
  // "F01" is refused by the test on the second character. A name that fails here still goes on to
  // the decimal reading, which refuses it because of its letter.
  if (int n = 0;
      (name[0] == 'F' || name[0] == 'f') && name[1] != '0' && parse_number(name.substr(1), n) && function_key(n) > 0) {
    code = function_key(n);
    return true;
  }
  // 0 and 256 would read as a lone extended-key prefix.
  return parse_number(name, code) && code > 0 && code < 512 && code != 256;
}

// The line must hold something other than blanks, as ScriptReader::next ensures; otherwise start
// would be npos and substr would throw. On false the fields of c may be partly filled and are not
// to be used.
bool parse_line(const std::string& line, ScriptCommand& c, std::string& problem) {
  const size_t start = line.find_first_not_of(" \t");
  const size_t word_end = line.find_first_of(" \t", start);
  // When the command is the last word, word_end is npos and the count is huge; substr cuts it at
  // the end of the line.
  const std::string command = line.substr(start, word_end - start);
  // type keeps its text as written, past the one blank that separates it.
  const std::string rest = word_end == std::string::npos ? "" : line.substr(word_end + 1);
  const std::vector<std::string> args = words(rest);
  if (command == "wheel") {
    c.kind = ScriptCommand::wheel;
    int x = 0, y = 0;
    const bool ok = args.size() == 3 && (args[0] == "up" || args[0] == "down") && parse_number(args[1], x) &&
                    parse_number(args[2], y);
    if (!ok) problem = "wheel needs up or down and two whole numbers: up|down X Y";
    // Set even when the arguments are bad, which is why an empty list is tested before args[0] is
    // read.
    c.steps = args.empty() || args[0] == "up" ? 1 : -1;
    c.x = x;
    c.y = y;
    return ok;
  }
  if (command == "click" || command == "click-ndc" || command == "move") {
    c.kind = command == "click"       ? ScriptCommand::click
             : command == "click-ndc" ? ScriptCommand::click_ndc
                                      : ScriptCommand::move;
    bool ok = args.size() == 2;
    // Pixel positions are read as integers, so "10.5" is refused for click and move, and only then
    // stored in the double fields that click-ndc fills directly.
    if (ok && c.kind != ScriptCommand::click_ndc) {
      int x = 0, y = 0;
      ok = parse_number(args[0], x) && parse_number(args[1], y);
      c.x = x;
      c.y = y;
    } else if (ok) {
      ok = parse_number(args[0], c.x) && parse_number(args[1], c.y) && std::isfinite(c.x) &&
           std::isfinite(c.y);
    }
    if (!ok) problem = command + (c.kind == ScriptCommand::click_ndc ? " needs two numbers: X Y"
                                                                      : " needs two whole numbers: X Y");
    return ok;
  }
  if (command == "click-on") {
    c.kind = ScriptCommand::click_on;
    // Only the blanks around the name are cut, so a place may have a name of several words:
    // "click-on  Main menu " looks for "Main menu".
    const size_t end = rest.find_last_not_of(" \t");
    const size_t begin = rest.find_first_not_of(" \t");
    if (begin != std::string::npos) c.file = rest.substr(begin, end - begin + 1);
    if (c.file.empty()) problem = "click-on needs the name of a place on the screen";
    return !c.file.empty();
  }
  if (command == "key") {
    c.kind = ScriptCommand::keys;
    int code = 0;
    if (args.size() != 1 || !parse_key(args[0], code)) {
      problem =
          "key needs one key: a name (Enter, Backspace, Escape, Space, Up, Down, Left, "
          "Right, F1 to F12), Ctrl+LETTER, a character or a code from 1 to 511";
      return false;
    }
    c.codes.push_back(code);
    return true;
  }
  if (command == "type") {
    c.kind = ScriptCommand::keys;
    // Going through unsigned char gives bytes above 127 the codes 128 to 255 instead of negative
    // ones. Blanks count as text: "type  hi" with two blanks queues 32, 104 and 105.
    for (unsigned char ch : rest) c.codes.push_back(ch);
    if (c.codes.empty()) problem = "type needs some text";
    return !c.codes.empty();
  }
  if (command == "screenshot") {
    c.kind = ScriptCommand::screenshot;
    // Worked out before the count is checked, so two words pass only when the second is as-seen.
    // Past that check args[0] exists.
    c.as_seen = args.size() == 2 && args[1] == "as-seen";
    if (args.size() != 1 && !c.as_seen) {
      problem = "screenshot needs one file name, and may take as-seen after it";
      return false;
    }
    c.file = args[0];
    return true;
  }
  if (command == "idle") {
    c.kind = ScriptCommand::idle;
    const bool ok = args.size() == 1 && parse_number(args[0], c.steps) && c.steps >= 0 && c.steps <= 86400;
    if (!ok) problem = "idle needs the seconds that pass, a whole number from 0 to 86400";
    return ok;
  }
  if (command == "dump") {
    c.kind = ScriptCommand::dump;
    if (!args.empty()) problem = "dump takes nothing after it";
    return args.empty();
  }
  problem = "unknown command \"" + command + "\"";
  return false;
}

}  // namespace

// False means either the end or an error, and error.line tells them apart: lines count from 1, so
// the 0 set here means that the script simply ended.
bool ScriptReader::next(ScriptCommand& command, ScriptError& error) {
  error = {0, ""};
  std::string line;
  // A last line without an end of line sets the end-of-file state while it is read, yet is still
  // parsed below; the call after it finds the stream no longer good and stops.
  while (in_.good()) {
    line.clear();
    ++line_;
    for (int c; (c = in_.get()) != std::char_traits<char>::eof() && c != '\n';) {
      // Tested before the character is added, so the buffer stays bounded even when the input has
      // no line ends at all.
      if (line.size() == MAX_SCRIPT_LINE) {
        error = {line_, "a line longer than " + std::to_string(MAX_SCRIPT_LINE) + " characters"};
        return false;
      }
      line.push_back(static_cast<char>(c));
    }
    if (in_.bad()) {
      error = {line_, "the script cannot be read"};
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    // Callers pass the same command again and again. Without this reset the codes of an earlier
    // key or type command would stay in the vector and be queued a second time.
    command = {};
    command.line = line_;
    std::string problem;
    if (!parse_line(line, command, problem)) {
      error = {line_, problem};
      return false;
    }
    return true;
  }
  return false;
}

// On failure, commands keeps those parsed before the bad line. Moving c out is harmless because
// next resets it before filling it.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& commands, ScriptError& error) {
  commands.clear();
  std::istringstream in(text);
  ScriptReader reader(in);
  for (ScriptCommand c; reader.next(c, error);) commands.push_back(std::move(c));
  return error.line == 0;
}

ScriptFeed::ScriptFeed(Source source, Settings settings) : source_(std::move(source)), settings_(std::move(settings)) {}

// Wraps the list in a source that hands out copies in order and then reports the end. It leaves
// the error alone, so run_commands must clear it before each call.
ScriptFeed::ScriptFeed(std::vector<ScriptCommand> commands, Settings settings)
    : ScriptFeed(
          [commands = std::move(commands), next = size_t{0}](ScriptCommand& c, ScriptError&) mutable {
            if (next == commands.size()) return false;
            c = commands[next++];
            return true;
          },
          std::move(settings)) {}

// Detaches only while this feed is still the one installed: used_up may have put another in its
// place, and that one has to stay.
ScriptFeed::~ScriptFeed() {
  if (machine().feed() == this) machine().set_feed(nullptr);
}

// A click is a press seen by one mouse read and a release seen by a later one. Input that
// waits while the program polls the other device twice is input it will never read.
void ScriptFeed::polled(Device device) {
  // Each poll does one step at most: it moves a click along, counts a poll of the wrong device,
  // lets the pause after keys pass, or runs commands up to the next one that queues input.
  if (finished_) return;
  if (settings_.refresh) settings_.refresh();
  if (device == Device::mouse && click_ != Click::none) {
    if (click_ == Click::seen) {
      release_click();
    } else {
      click_ = Click::seen;
    }
    return;
  }
  // A program that read the press and went on to the keyboard has let go of the button.
  if (click_ == Click::seen) release_click();
  if (click_ == Click::pressed || machine().keys_queued()) {
    // Keys in the queue are pending input whoever queued them: the last click is done.
    event_device_ = click_ == Click::pressed ? Device::mouse : Device::keyboard;
    // A poll of the awaited device starts the count again, so only two polls of the other one with
    // none between them end the run.
    if (device == event_device_) {
      other_polls_ = 0;
    } else if (++other_polls_ >= 2) {
      unread();
    }
    return;
  }
  if (keys_sent_) {
    // Every key has been read. A request ended by a key may still wait for the mouse button
    // to be up before its program acts on the keys: the next command waits for a later poll,
    // so that it is not taken by that wait and what the keys caused is drawn first.
    keys_sent_ = false;
    return;
  }
  if (!run_commands(device)) used_up(device);
}

// Reading the clock asks for no input, so it keeps the window fresh but moves neither the script
// nor a pending click.
void ScriptFeed::clock_read() {
  if (!finished_ && settings_.refresh) settings_.refresh();
}

bool ScriptFeed::run_commands(Device polled_by) {
  while (!read_all_ && !finished_) {
    ScriptError error{0, ""};
    if (!source_(command_, error)) {
      read_all_ = true;
      // A line found bad only now: a script from a pipe is not read ahead.
      if (error.line != 0) stop(2, where(error.line) + error.message);
      break;
    }
    // False covers commands that finish at once, such as screenshot, as well as a stop; the loop
    // condition tells the two apart.
    if (!run(command_)) continue;
    event_line_ = command_.line;
    // The poll being answered counts already: keys queued during a mouse poll start at 1, and one
    // more mouse poll without a keyboard poll between ends the run.
    other_polls_ = polled_by == event_device_ ? 0 : 1;
    // The mouse read being answered sees the press.
    if (event_device_ == Device::mouse && polled_by == Device::mouse) click_ = Click::seen;
    return true;
  }
  // After a stop this is true, which keeps polled from treating a failed script as one that was
  // used up.
  return finished_;
}

// True when the command left input that the program must read before the next command may run.
bool ScriptFeed::run(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::click:
    case ScriptCommand::click_ndc:
    case ScriptCommand::click_on:
    case ScriptCommand::move:
    case ScriptCommand::wheel: {
      const Screen s = machine().screen();
      if (s.width == 0) {
        stop(2, where(c.line) + "no graphics screen for the mouse");
        return false;
      }
      double cx = c.x, cy = c.y;
      if (c.kind == ScriptCommand::click_on) {
        double x = 0, y = 0;
        if (!settings_.place || !settings_.place(c.file, x, y)) {
          stop(2, where(c.line) + "nothing on the screen is called \"" + c.file + "\"");
          return false;
        }
        cx = x, cy = y;
      }
      const bool ndc = c.kind == ScriptCommand::click_ndc || c.kind == ScriptCommand::click_on;
      // Decided on the numbers as given, so a huge or not-a-number value is never converted.
      bool inside = cx > -1 && cx < s.width && cy > -1 && cy < s.height;
      // The y range of NDC runs from 0 to h; the test that h is above zero also protects the
      // division by it further down.
      const double h = ndc_height(s);
      if (ndc)
        // The top edge may be written in a few decimals.
        inside = h > 0 && cx >= 0 && cx <= 1 && cy >= 0 && cy <= h + 1e-6;
      if (!inside) {
        std::ostringstream m;
        const char* what = c.kind == ScriptCommand::move ? "move" : c.kind == ScriptCommand::wheel ? "wheel" : "click";
        m << where(c.line) << what << " at " << cx << " " << cy << " is outside the " << s.width
          << "x" << s.height << " screen";
        stop(2, m.str());
        return false;
      }
      int x = static_cast<int>(cx), y = static_cast<int>(cy);
      if (ndc) {
        // As the driver converts NDC to pixels.
        const double nx = static_cast<double>(cx), ny = static_cast<double>(cy);
        // NDC y grows upwards while rows count downwards. On a 640 by 480 screen with h at 0.75,
        // the point (0.25, 0.25) gives x = 159.75, cut to 159, and y = 479 - 159.67 = 319.33, cut
        // to 319.
        x = static_cast<int>(nx * (s.width - 1));
        y = std::max(0, static_cast<int>((s.height - 1) - ((s.height - 1) / h) * ny));
      }
      if (c.kind != ScriptCommand::wheel) return mouse_at(x, y, c.kind == ScriptCommand::move ? 0 : 1);
      // The pointer is placed first so that the turn happens at that position. The wheel then
      // waits for a mouse read just as a click does.
      if (!mouse_at(x, y, 0)) return false;
      machine().turn_wheel(c.steps);
      return true;
    }
    case ScriptCommand::keys:
      for (int code : c.codes) machine().push_key(code);
      keys_sent_ = true;
      event_device_ = Device::keyboard;
      return true;
    case ScriptCommand::screenshot:
      if (!(c.as_seen ? save_screenshot_as_seen(c.file.c_str(), settings_.aspect, settings_.scale)
                      : save_screenshot(c.file.c_str())))
        stop(1, where(c.line) + "cannot write screenshot " + c.file);
      return false;
    case ScriptCommand::idle:
      machine().wait_milliseconds(int64_t{c.steps} * 1000);
      return false;
    case ScriptCommand::dump:
      if (!settings_.dump || !settings_.dump()) stop(2, where(c.line) + "this program has no dump");
      return false;
  }
  return false;
}

bool ScriptFeed::mouse_at(int x, int y, int buttons) {
  if (!machine().options().mouse) {
    // Uses command_.line because event_line_ still belongs to the previous input until run has
    // returned true.
    stop(3, where(command_.line) + "the mouse input cannot be read: the machine has no mouse");
    return false;
  }
  // Kept so that the release happens exactly where the press did.
  click_x_ = x;
  click_y_ = y;
  machine().set_mouse(x, y, buttons);
  click_ = Click::pressed;
  event_device_ = Device::mouse;
  return true;
}

void ScriptFeed::release_click() {
  machine().set_mouse(click_x_, click_y_, 0);
  click_ = Click::none;
}

void ScriptFeed::unread() {
  stop(3, where(event_line_) + (event_device_ == Device::mouse
                                    ? "the mouse input was never read: the program polls only the keyboard"
                                    : "the keys were never read: the program polls only the mouse"));
}

bool ScriptFeed::write_final_screenshot(std::string& message) {
  // Set before the write is tried, so that whatever its outcome no later poll runs a command and
  // program_ended does not write the picture again.
  finished_ = true;
  const std::string& shot = settings_.final_screenshot;
  if (shot.empty()) return true;
  if (settings_.final_as_seen ? save_screenshot_as_seen(shot.c_str(), settings_.aspect, settings_.scale)
                              : save_screenshot(shot.c_str()))
    return true;
  message = settings_.name + ": cannot write screenshot " + shot;
  return false;
}

int ScriptFeed::program_ended(int status) {
  // A script that was stopped or used up has had its ending, so the program's own status passes
  // through unchanged.
  if (finished_) return status;
  std::string message;
  if (write_final_screenshot(message)) return status;
  std::fprintf(stderr, "%s\n", message.c_str());
  return 1;
}

void ScriptFeed::used_up(Device device) {
  if (std::string message; !write_final_screenshot(message)) return stop(1, message);
  if (settings_.then) {
    // The next feed is installed before it is polled, and it gets the very poll that found the
    // script empty, so the program's request is still answered.
    machine().set_feed(settings_.then);
    return settings_.then->polled(device);
  }
  used_up_ = true;
  if (settings_.end) settings_.end(0, "");
}

void ScriptFeed::stop(int status, const std::string& message) {
  // Set before the callback runs, so a poll made from inside it returns at once.
  finished_ = true;
  if (settings_.end) settings_.end(status, message);
}

std::string ScriptFeed::where(int line) const {
  return settings_.name + ":" + std::to_string(line) + ": ";
}

}  // namespace qv::platform
