// Shared program options, the installed feeds and the end of a run.
#include "qv/platform.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/script.hpp"
#include "platform/virtual_pc.hpp"

namespace qv::platform {

namespace {

// Turns the command line into options, prepares the machine with its input feeds, and ends the
// run. Parsing and installing share one convention: -1 means carry on, anything else is the status
// to exit with. The handlers, the title and the feeds live in one shared state, and the script's
// callbacks look handlers up there when called, so a handler may be set after the feeds are
// installed.
struct FrontEnd {
  // The feeds detach from the machine when destroyed, so the machine must outlive this.
  FrontEnd() { machine(); }
  void (*dump)() = nullptr;
  bool (*place)(const std::string&, double&, double&) = nullptr;
  int (*on_exit)(int) = nullptr;
  void (*on_exit_keeping_status)(int) = nullptr;
  std::string title = "QV";
  // Destroyed in reverse: the script, then the window it hands over to.
  std::vector<std::unique_ptr<InputFeed>> feeds;
};

FrontEnd& front_end() {
  static FrontEnd state;
  return state;
}

constexpr const char* USAGE =
    "usage: %s [--adapter vga|ega|cga|hercules|mono|cga-bw|none] [--no-mouse] [--scale N]\n"
    "          [--aspect true|4:3] [--script FILE] [--headless] [--screenshot FILE.png] [--as-seen]\n"
    "          [--help]\n";
constexpr const char* USAGE_MORE = "          %s\n";

void print_usage(std::FILE* out, const char* program, const ProgramSyntax& syntax) {
  std::fprintf(out, USAGE, program);
  if (!syntax.usage.empty()) std::fprintf(out, USAGE_MORE, syntax.usage.c_str());
}

// "/usr/bin/qv" gives "qv"; a null or empty argv[0] falls back to the same name.
const char* program_name(const char* argv0) {
  if (!argv0 || !*argv0) return "qv";
  const char* slash = std::strrchr(argv0, '/');
  return slash ? slash + 1 : argv0;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A script is read as it runs, from a regular file or a pipe. A file is read through once
// first, so that a bad line stops the run before it starts; a pipe cannot be read twice.
// False, said on standard error, when it cannot be read or has a bad line.
bool open_script(const std::string& path, ScriptFeed::Source& source) {
  // The reader works on the stream beside it, so the stream is declared first and the pair stays
  // in one heap object that never moves.
  struct Reading {
    std::ifstream in;
    ScriptReader reader{in};
  };
  auto refuse = [&](const std::string& why) {
    std::fprintf(stderr, "%s: cannot read the script: %s\n", path.c_str(), why.c_str());
    return false;
  };
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return refuse(std::strerror(errno));
  // Checked before opening, so that directories and devices are refused.
  if (!S_ISREG(status.st_mode) && !S_ISFIFO(status.st_mode)) return refuse("not a regular file or a pipe");
  auto reading = std::make_shared<Reading>();
  reading->in.open(path, std::ios::binary);
  if (!reading->in) return refuse(std::strerror(errno));
  if (S_ISREG(status.st_mode)) {
    // A reader of its own for the trial pass leaves the one in Reading unused until the run
    // starts.
    ScriptReader check(reading->in);
    ScriptCommand command;
    // next returns false both at the end and on a bad line; a line number still 0 afterwards means
    // the end was reached.
    ScriptError error{0, ""};
    while (check.next(command, error)) {
    }
    if (error.line != 0) {
      std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), error.line, error.message.c_str());
      return false;
    }
    // Reaching the end leaves the stream in a failed state, in which seekg would do nothing, so
    // the state is cleared first.
    reading->in.clear();
    reading->in.seekg(0);
  }
  // A std::function must be copyable and a stream is not, hence the shared pointer. Copies of the
  // source share one reading position.
  source = [reading](ScriptCommand& command, ScriptError& error) { return reading->reader.next(command, error); };
  return true;
}

}  // namespace

// Returns -1 to carry on, 0 after --help and 2 after a bad option. Arguments are handled from left
// to right and options is filled along the way, so after an error it may hold part of the line,
// and a bad option before --help wins.
int parse_front_end_options(int argc, char** argv, FrontEndOptions& options, const ProgramSyntax& syntax) {
  const char* program = program_name(argc > 0 ? argv[0] : nullptr);
  auto bad_option = [&](const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, message.c_str());
    print_usage(stderr, program, syntax);
    return 2;
  };
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    std::string value;
    bool has_value = false;
    // A lone "-" counts as an operand, not an option.
    if (option.rfind("-", 0) != 0 || option == "-") {
      if (static_cast<int>(options.program.operands.size()) >= syntax.operands) {
        return bad_option("unexpected argument \"" + option + "\"");
      }
      options.program.operands.push_back(option);
      continue;
    }
    // Splits at the first "=" only: "--script=a=b" gives the option "--script" and the value
    // "a=b".
    if (const size_t eq = option.find('='); option.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = option.substr(eq + 1);
      option.resize(eq);
      has_value = true;
    }
    // The program's own options are matched before the shared ones below, --help excepted, so a
    // name listed there takes over a shared option.
    const bool program_option = contains(syntax.value_options, option);
    const bool takes_value = option == "--adapter" || option == "--scale" || option == "--aspect" ||
                             option == "--script" || option == "--screenshot" || program_option;
    if (takes_value && !has_value) {
      if (i + 1 >= argc) return bad_option(option + " needs a value");
      // The next argument is taken whatever it looks like: "--script --headless" names a script
      // called "--headless".
      value = argv[++i];
    } else if (!takes_value && has_value) {
      return bad_option(option + " takes no value");
    }
    // An empty value (an unset variable, say) would silently mean none.
    if (takes_value && value.empty()) return bad_option(option + " needs a value");
    if (option == "--help") {
      print_usage(stdout, program, syntax);
      return 0;
    } else if (program_option) {
      // Only one file of each kind is written: a second would silently replace the first.
      if (!options.program.options.emplace(option, value).second) return bad_option(option + " given twice");
    } else if (option == "--adapter") {
      if (!parse_profile(value.c_str(), options.machine.profile)) {
        return bad_option("unknown adapter \"" + value + "\"");
      }
    } else if (option == "--no-mouse") {
      options.machine.mouse = false;
    } else if (option == "--scale") {
      char* end = nullptr;
      const long scale = std::strtol(value.c_str(), &end, 10);
      // *end catches trailing characters, as in "2x". Numbers too large for a long are clamped by
      // strtol and then fail the range test.
      if (value.empty() || *end || scale < 1 || scale > 8) {
        return bad_option("--scale needs a whole number from 1 to 8");
      }
      options.scale = static_cast<int>(scale);
    } else if (option == "--aspect") {
      if (value == "true") {
        options.aspect = Aspect::true_proportions;
      } else if (value == "4:3") {
        options.aspect = Aspect::monitor;
      } else {
        return bad_option("--aspect needs true or 4:3");
      }
    } else if (option == "--as-seen") {
      options.as_seen = true;
    } else if (option == "--script") {
      options.script = value;
    } else if (option == "--headless") {
      options.headless = true;
    } else if (option == "--screenshot") {
      options.screenshot = value;
    } else {
      return bad_option("unknown option \"" + option + "\"");
    }
  }
  // Checked after the loop, so the options may come in either order.
  if (!options.screenshot.empty() && options.script.empty() && !options.headless) {
    return bad_option("--screenshot needs --script or --headless");
  }
  if (options.as_seen && options.screenshot.empty()) return bad_option("--as-seen needs --screenshot");
  return -1;
}

// Resets the machine and connects its input: the window alone, or a script feed that may hand over
// to the window. Returns -1 on success and 2 when the script is refused, by which time the machine
// has already been reset.
int install_front_end(const FrontEndOptions& options, std::unique_ptr<InputFeed> window,
                      std::function<void()> refresh) {
  MachineOptions machine_options = options.machine;
  // With a window the clock is real; without one it advances as it is read.
  machine_options.virtual_clock = !window;
  reset_machine(machine_options);
  FrontEnd& state = front_end();
  // The machine must let go of its feed before the line below destroys it.
  machine().set_feed(nullptr);
  state.feeds.clear();
  // Taken before the move. The window object itself stays where it is, so the pointer remains good
  // while feeds owns it.
  InputFeed* then = window.get();
  if (window) state.feeds.push_back(std::move(window));
  if (options.script.empty() && then) {
    machine().set_feed(then);
    return -1;
  }
  // Stands in for an empty script: it ends at once without an error, which lets a run with neither
  // script nor window use the same feed and its final screenshot.
  ScriptFeed::Source source = [](ScriptCommand&, ScriptError&) { return false; };
  if (!options.script.empty() && !open_script(options.script, source)) return 2;
  ScriptFeed::Settings settings;
  settings.name = options.script.empty() ? "(no script)" : options.script;
  settings.final_screenshot = options.screenshot;
  settings.final_as_seen = options.as_seen;
  settings.aspect = options.aspect;
  settings.scale = options.scale;
  settings.then = then;
  settings.end = [](int status, const std::string& message) { end_run(status, message); };
  // False tells the script that no dump handler is set.
  settings.dump = [] {
    if (!front_end().dump) return false;
    front_end().dump();
    return true;
  };
  settings.place = [](const std::string& name, double& x, double& y) {
    return front_end().place && front_end().place(name, x, y);
  };
  settings.refresh = std::move(refresh);
  // The script feed must be last: program_ending looks for it at the back, and end_run destroys
  // from the back, so it goes before the window it points to.
  state.feeds.push_back(std::make_unique<ScriptFeed>(std::move(source), std::move(settings)));
  machine().set_feed(state.feeds.back().get());
  return -1;
}

// Lets a script feed settle the exit status; with no feed, or only a window, the status comes back
// unchanged.
int program_ending(int status) {
  FrontEnd& state = front_end();
  auto* script = state.feeds.empty() ? nullptr : dynamic_cast<ScriptFeed*>(state.feeds.back().get());
  return script ? script->program_ended(status) : status;
}

void set_dump_handler(void (*handler)()) { front_end().dump = handler; }
void set_title(const char* title) { front_end().title = title ? title : ""; }
const std::string& title() { return front_end().title; }
void set_place_handler(bool (*handler)(const std::string&, double&, double&)) { front_end().place = handler; }
// Each overload clears the other kind of handler, so at most one is ever set.
void set_exit_handler(void (*handler)(int status)) {
  front_end().on_exit_keeping_status = handler;
  front_end().on_exit = nullptr;
}
void set_exit_handler(int (*handler)(int status)) {
  front_end().on_exit = handler;
  front_end().on_exit_keeping_status = nullptr;
}
// Without this overload, a call with nullptr would be ambiguous between the two function pointer
// types.
void set_exit_handler(std::nullptr_t) {
  front_end().on_exit = nullptr;
  front_end().on_exit_keeping_status = nullptr;
}

// Does not return. The feed is detached before anything else, then the handler runs while the
// feeds still exist, and the feeds are removed one by one from the back because a vector does not
// promise an order when cleared.
void end_run(int status, const std::string& message) {
  FrontEnd& state = front_end();
  machine().set_feed(nullptr);
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  // The handler is emptied before it is called, so one that calls end_run itself is not entered
  // again.
  if (auto handler = std::exchange(state.on_exit_keeping_status, nullptr)) handler(status);
  // This kind of handler may replace the exit status.
  if (auto handler = std::exchange(state.on_exit, nullptr)) status = handler(status);
  while (!state.feeds.empty()) state.feeds.pop_back();
  std::fflush(nullptr);
  std::exit(status);
}

}  // namespace qv::platform
