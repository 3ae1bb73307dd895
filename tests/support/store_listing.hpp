// The store as the public operations show it: structure names in list order and the lines a
// dump writes for the elements.
#pragma once
#include "support/log.hpp"

// The names inquire_structures walks through, newest first.
Lines structure_names();
// The lines of a dump of the store (appended to "qv.err", then cut out of it again).
Lines dump_lines();
