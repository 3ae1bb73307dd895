// The error log "qv.err": the one way it is opened, shared by reports and the dump.
#pragma once
#include <cstdio>

namespace pictor {

struct LogState {
  // The first open of a run truncates, every later one appends; never cleared.
  bool started = false;
};

// Opens "qv.err" for writing; on failure says so on standard output and gives nullptr.
std::FILE* open_log();

}  // namespace pictor
