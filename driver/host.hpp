// The host services the kernel needs from the machine: the clock, a timed wait and standard
// output.
#pragma once
#include <cstdint>

namespace pictor {

int64_t device_clock_seconds();
void device_wait_milliseconds(int64_t milliseconds);
void device_write_stdout(const char* text);

}  // namespace pictor
