// REQUEST INPUT: one answer of an accepted class, built from what the device gathered.
#include "input/pick.hpp"
#include "kernel/pictor.hpp"

namespace pictor {

PromptState prompt;

void set_prompt(const Point& position, int16_t prompt_color, int16_t erase_color) {
  prompt = {position, prompt_color, erase_color};
}

}  // namespace pictor
