// The host services the kernel needs from the machine: the clock and standard output.
#pragma once
#include <cstdint>

namespace pictor {

int64_t device_clock_seconds();
int64_t device_clock_milliseconds();
void device_write_stdout(const char* text);

}  // namespace pictor
