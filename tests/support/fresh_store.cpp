// A test that starts with a fresh machine and an empty Pictor store.
#include "support/fresh_store.hpp"

#include <filesystem>

#include "kernel/pictor.hpp"
#include "platform/platform.hpp"

void fresh_store() {
  pictor::close_graphics();
  std::filesystem::remove("qv.err");
  qv::platform::reset_machine();
  pictor::open_graphics();
}

void FreshStore::SetUp() {
  qv::platform::reset_machine();
  pictor::open_graphics();
}

void FreshStore::TearDown() { pictor::close_graphics(); }
