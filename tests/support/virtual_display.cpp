#include "support/virtual_display.hpp"

#include <cstdlib>

bool virtual_display_tools() {
  return std::system("command -v xvfb-run >/dev/null && command -v xauth >/dev/null && "
                     "command -v xdotool >/dev/null") == 0;
}
