// Name sets: bit sets of element types and input classes, values 0 to 11.
#include "qv/pictor.hpp"
#include "store/call.hpp"

namespace pictor {

namespace {

constexpr int16_t NAME_SET_VALUES = 12;

// Negative values are refused too: the shift they would need is undefined.
bool in_range(int16_t value) {
  if (value >= 0 && value < NAME_SET_VALUES) return true;
  report_error("Value out of range in name set", "");
  return false;
}

NameSet bit_of(int16_t value) { return NameSet{1} << (value + 1); }

}  // namespace

void name_set_add(NameSet& set, int16_t value) {
  const Call call;
  if (in_range(value)) set |= bit_of(value);
}

void name_set_toggle(NameSet& set, int16_t value) {
  const Call call;
  if (in_range(value)) set ^= bit_of(value);
}

void name_set_fill(NameSet& set) {
  const Call call;
  set = ~NameSet{0};
}

bool name_set_contains(NameSet set, int16_t value) {
  const Call call;
  return in_range(value) && (set & bit_of(value)) != 0;
}

}  // namespace pictor
