// The store as the public operations show it.
#include "support/store_listing.hpp"

#include <algorithm>
#include <fstream>

#include "qv/pictor.hpp"

Lines structure_names() {
  Lines names;
  char name[pictor::NAME_SIZE];
  for (int16_t mode = 0; pictor::inquire_structures(mode, name); mode = 1) names.push_back(name);
  return names;
}

Lines dump_lines() {
  const Lines before = log_lines();
  pictor::dump_database();
  Lines after = log_lines();
  after.erase(after.begin(), after.begin() + static_cast<long>(std::min(before.size(), after.size())));
  // The log goes back to what it was, so the test's own checks of it see only reports.
  std::ofstream log("qv.err", std::ios::trunc);
  for (const std::string& line : before) log << line << '\n';
  return after;
}
