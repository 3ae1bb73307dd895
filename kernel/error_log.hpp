// The error model of one instance: the last refusal, the program's handler and the log file
// ("qv.err" unless the program chose another or none), one way it is opened, shared by reports
// and the dump.
#pragma once
#include <cstdio>
#include <string>

#include "qv/pictor_types.hpp"

namespace pictor {

constexpr const char* DEFAULT_LOG = "qv.err";

struct LogState {
  // The first open of a log truncates, every later one appends; cleared only when the program
  // chooses a log anew.
  bool started = false;
  std::string path = DEFAULT_LOG;  // empty: no log
  // The last refusal, until the next call that succeeds.
  std::string message;
  std::string detail;
  ErrorHandler handler = nullptr;
  void* handler_context = nullptr;
  bool in_handler = false;  // a report the handler causes does not call it again
  int call_depth = 0;       // public operations under way, one inside another
};

// Opens the log for writing; nullptr when there is none, or (said on standard output with the
// path and the reason) when it cannot be opened: only a regular file, never through a link.
std::FILE* open_log();

}  // namespace pictor
