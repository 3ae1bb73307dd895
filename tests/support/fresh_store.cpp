// A test that starts with a fresh machine and an empty Pictor store.
#include "support/fresh_store.hpp"

#include <filesystem>

#include "qv/pictor.hpp"
#include "qv/machine.hpp"

namespace {
// The element id survives open_graphics; a test starts as a program run does, at 0.
void open_as_at_start() {
  qv::platform::reset_machine();
  pictor::set_element_id(0);
  pictor::open_graphics();
}
}  // namespace

void fresh_store() {
  pictor::close_graphics();
  std::filesystem::remove("qv.err");
  open_as_at_start();
}

void FreshStore::SetUp() { open_as_at_start(); }

void FreshStore::TearDown() { pictor::close_graphics(); }
