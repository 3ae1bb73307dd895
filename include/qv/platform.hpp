/// @file
/// The options every program shares and how a run with a front end starts and ends; with
/// qv/machine.hpp, the platform an application uses.
#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qv/input_feed.hpp"
#include "qv/machine.hpp"

namespace qv::platform {

/// What a program takes besides the front end's options: options of its own, each with a
/// value, and at most `operands` words that are not options (a file name, say).
struct ProgramSyntax {
  std::vector<std::string> value_options;  ///< Its options, each taking a value: "--export".
  int operands = 0;                        ///< How many operands it takes at most.
  std::string usage;                       ///< Its part of the usage: "[--export FILE] [FILE]".
};

/// The program's own arguments as given.
struct ProgramArguments {
  std::map<std::string, std::string> options;  ///< Value by option name; each is given once at most.
  std::vector<std::string> operands;           ///< In the order given.
};

/// What the command line asked of the front end.
struct FrontEndOptions {
  MachineOptions machine;   ///< --adapter and --no-mouse.
  int scale = 1;            ///< --scale: window pixels per screen pixel of a 640-wide screen (1..8).
  Aspect aspect = Aspect::true_proportions;  ///< --aspect true|4:3: how the window shows the screen.
  std::string script;       ///< --script FILE: the input fed to the program first.
  bool headless = false;    ///< --headless: no window; the run ends when the script is used up.
  std::string screenshot;   ///< --screenshot FILE.png: written when the script is used up.
  bool as_seen = false;     ///< --as-seen: that screenshot as the window shows the screen, not its pixels.
  ProgramArguments program; ///< The program's own arguments.
};

/// [--adapter vga|ega|cga|hercules|mono|cga-bw|none] [--no-mouse] [--scale N] [--aspect true|4:3]
/// [--script FILE] [--headless] [--screenshot FILE.png] [--as-seen] [--help]. Gives -1 when the program should run, or
/// the status to exit with at once: 0 after --help (usage on standard output), 2 after a bad
/// option or a program option given twice (the message on standard error). What the program's syntax allows besides goes to
/// options.program; anything else is a bad option.
int parse_front_end_options(int argc, char** argv, FrontEndOptions& options, const ProgramSyntax& program = {});

/// Resets the machine as the options say and feeds it: the script (if any) first, then
/// `window` (nullptr when headless). `refresh` keeps the window showing while the script runs.
/// The script, a regular file or a pipe, is read a line (at most 4096 characters) at a time as
/// the program polls, so its length costs no memory; a file is checked whole first. -1, or 2
/// when the script cannot be read or a file has a bad line (the message on standard error); a
/// bad line that comes through a pipe ends the run with 2 when it is reached.
int install_front_end(const FrontEndOptions& options, std::unique_ptr<InputFeed> window,
                      std::function<void()> refresh);

/// The title the window shows (its caption); headless runs keep it for whoever asks.
void set_title(const char* title);
/// The title last set ("QV" until then).
const std::string& title();

/// What the script's "dump" command calls; the platform knows nothing of the application.
void set_dump_handler(void (*handler)());
/// What the script's "click-on NAME" asks: the NDC point of what the program calls NAME on the
/// screen now (in qv a menu item or button by its label, "swatch N", "drawing X Y"); false
/// when nothing has that name. Scripts that name places run alike on every adapter.
void set_place_handler(bool (*handler)(const std::string& name, double& ndc_x, double& ndc_y));
/// Called with the exit status before the front end ends the run (script used up or stopped,
/// window closed), e.g. to close the graphics; the run then ends with std::exit(status).
void set_exit_handler(void (*handler)(int status));
/// The same for a handler that gives the status to end with: a program that could not keep
/// its work at the end says so by the status.
void set_exit_handler(int (*handler)(int status));
/// No exit handler (as at first): set_exit_handler(nullptr) would not say which kind it drops.
void set_exit_handler(std::nullptr_t);
/// The program ends by itself (its own "quit", not the front end): a script's --screenshot that
/// the end of the script would have written is written now, from the screen as it is, so call
/// this before giving the graphics screen back. Gives the status to end with: `status`, or 1
/// when that screenshot cannot be written (the message on standard error).
int program_ending(int status);
/// Writes the message (if any) to standard error, calls the exit handler, closes the window and
/// exits with the status.
[[noreturn]] void end_run(int status, const std::string& message = "");

}  // namespace qv::platform
