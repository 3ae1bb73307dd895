// DXF files read by ezdxf, a reader independent of qv (tests/support/ezdxf_summary.py), and
// its lines compared with expected ones.
#pragma once
#include <filesystem>
#include <string>

#include "support/log.hpp"

// What ezdxf finds in the file: "audit ERRORS FIXES VERSION", then one line an entity of
// model space ("*") and of each named block: block, type, geometry, colour number, RGB,
// lineweight, linetype. Empty (and a failure) when ezdxf could not read the file.
Lines ezdxf_summary(const std::filesystem::path& dxf);
// Runs a Python script with the Python that has ezdxf, and gives its output.
std::string run_ezdxf_script(const std::string& script_and_arguments, int& status);

// Whether two lines hold the same words, numbers equal within tolerance (absolute, or
// relative to the larger of the two when that is above 1); a word "*" matches any.
bool same_words(const std::string& a, const std::string& b, double tolerance = 1e-5);
// The lines of `got` that start with `prefix`.
Lines starting_with(const Lines& got, const std::string& prefix);
