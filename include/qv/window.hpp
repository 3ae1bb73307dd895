/// @file
/// The program's front end: the shared options, then a window (SDL2) or a headless run.
#pragma once

#include "qv/platform.hpp"

namespace qv::platform {

/// Parses the options (see parse_front_end_options), sets up the machine and starts what they
/// ask for: a window unless --headless, with the script (if any) fed to the program's polls
/// before the window takes over. Gives -1 when the program should run, or the status to exit
/// with at once (0 after --help, 1 when no window can be opened, 2 for bad options or a bad
/// script). Closing the window ends the run through end_run(0).
int start_front_end(int argc, char** argv);
/// The same for a program with arguments of its own: those the syntax allows are handed back
/// in `given`.
int start_front_end(int argc, char** argv, const ProgramSyntax& syntax, ProgramArguments& given);

}  // namespace qv::platform
