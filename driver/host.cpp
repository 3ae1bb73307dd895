// The clock and standard output, passed through from the machine.
#include "driver/host.hpp"

#include "driver/platform.hpp"

namespace pictor {

int64_t device_clock_seconds() { return platform().clock_seconds(); }
int64_t device_clock_milliseconds() { return platform().clock_milliseconds(); }

void device_write_stdout(const char* text) { platform().write_stdout(text); }

}  // namespace pictor
