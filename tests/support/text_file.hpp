// Text files written by the programs under test, read back whole or line by line.
#pragma once
#include <filesystem>
#include <string>

#include "support/log.hpp"

// The whole text; empty when the file cannot be read.
std::string file_text(const std::filesystem::path& path);
// The lines of a text, without their newlines.
Lines lines_of(const std::string& text);
