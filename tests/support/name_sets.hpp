// Name sets the input tests ask with: some values, or every element type.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "qv/pictor.hpp"

inline pictor::NameSet set_of(std::initializer_list<int16_t> values) {
  pictor::NameSet set = 0;
  for (int16_t v : values) pictor::name_set_add(set, v);
  return set;
}

inline pictor::NameSet all_types() {
  pictor::NameSet set = 0;
  pictor::name_set_fill(set);
  return set;
}
