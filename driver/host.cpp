// The clock, the timed wait and standard output, passed through from the machine.
#include "driver/host.hpp"

#include "driver/platform.hpp"

namespace pictor {

int64_t device_clock_seconds() { return platform().clock_seconds(); }
void device_wait_milliseconds(int64_t milliseconds) { platform().wait_milliseconds(milliseconds); }

void device_write_stdout(const char* text) { platform().write_stdout(text); }

}  // namespace pictor
