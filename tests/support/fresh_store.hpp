// A test that starts with a fresh machine and an empty Pictor store, in its own directory,
// and closes Pictor at its end.
#pragma once
#include "support/log.hpp"

class FreshStore : public InFreshDirectory {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// Closes and reopens Pictor on a fresh machine with no "qv.err", for tables of cases inside
// one test.
void fresh_store();
