// The error model of one instance: the last refusal, the program's handler and the log file
// ("qv.err" unless the program chose another or none).
#pragma once
#include <atomic>
#include <mutex>
#include <string>

#include "qv/pictor.hpp"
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
  // The thread inside one of the instance's operations (see Occupancy), if any.
  std::atomic<const void*> occupant{nullptr};
  // Guards the path and `started` against a refusal told from another thread.
  std::mutex file_mutex;
};

// Appends one line to the log, from any thread (the error log defines it).
void write_log_line(LogState& log, const std::string& line);

// The log record of the instance the calling thread acts on: bound when it becomes current,
// or found by the thread's first call.
extern thread_local constinit LogState* bound_log;
inline LogState& log_state() { return bound_log ? *bound_log : (current_instance(), *bound_log); }

}  // namespace pictor
