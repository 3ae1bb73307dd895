// The terminal bell: the character 7 on standard output.
#include "driver/device.hpp"
#include "driver/platform.hpp"

namespace pictor {

void device_bell() { platform().write_stdout("\a"); }

}  // namespace pictor
