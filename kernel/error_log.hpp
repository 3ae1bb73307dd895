// The error log's file: one way it is opened, shared by reports and the dump.
#pragma once
#include <cstdio>

#include "store/log_state.hpp"

namespace pictor {

// Opens the log for writing; nullptr when there is none, or (said on standard output with the
// path and the reason) when it cannot be opened: only a regular file, never through a link.
std::FILE* open_log(LogState& log);

}  // namespace pictor
