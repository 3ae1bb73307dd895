// Small kernel utilities: fixed-size names, corner ordering and the clock wait.
#include <cstring>
#include <string>
#include <utility>

#include "driver/host.hpp"
#include "store/call.hpp"
#include "qv/pictor.hpp"
#include "kernel/store.hpp"
#include "kernel/instance.hpp"

namespace pictor {

// Small helpers that the rest of the kernel uses for names, corners and waiting. Names are held to
// a fixed field: the copy cuts a long one and logs it, while the check for new names refuses it
// outright.
void copy_name(char* destination, const char* source, int size) {
  const Call call;
  if (size < 1) return;
  if (!destination) return report_error("Room for the name in COPY NAME is missing", "");
  source = or_empty(source);
  int n = 0;
  while (n < size - 1 && source[n] != '\0') {
    destination[n] = source[n];
    ++n;
  }
  destination[n] = '\0';
  // The loop ended before the source did, so something was cut: a size of 20 keeps 19 characters
  // and the NUL.
  if (source[n] != '\0') report_error("String truncated -", destination);
}

bool refuse_new_name(const char* name, const char* operation, bool empty_allowed) {
  const char* text = or_empty(name);
  if (!empty_allowed && text[0] == '\0') {
    report_error((std::string("Name in ") + operation + " is empty").c_str(), text);
    return true;
  }
  if (std::strlen(text) < NAME_SIZE) return false;
  report_error((std::string("Name in ") + operation + " is longer than 19 characters").c_str(), text);
  return true;
}

void order_corners(Point& a, Point& b) {
  const Call call;
  // Each axis is swapped by itself, so (5, 1) and (2, 4) become (2, 1) and (5, 4).
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
}

void wait_seconds(int16_t seconds) {
  const Call call;
  if (call.refused()) return;
  // The clock is read often enough to end on time, and the processor given away between reads.
  constexpr int64_t STEP_MS = 10;
  const int64_t start = device_clock_seconds();
  while (device_clock_seconds() - start <= seconds) device_wait_milliseconds(STEP_MS);
}

}  // namespace pictor
