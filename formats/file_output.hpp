// Text files that Pictor writes (drawings, SVG): numbers that read back exactly, and a write
// that never leaves a half-written file in place of the old one.
#pragma once
#include <string>

namespace pictor {

// The shortest decimal form that reads back as the same float.
void append_number(std::string& out, float value);
void append_number(std::string& out, long value);

// Writes text to a fresh file beside the file path names (through its symbolic links), syncs
// it and renames it over that file, which keeps its mode (and its owner where the system
// allows). Only a regular file is replaced. On failure the old file is left as it was, the new
// one is removed, the reason is logged as "File in <operation> cannot be written" with the
// path and the system's reason, and errno holds that reason.
bool replace_file(const char* path, const std::string& text, const char* operation);

}  // namespace pictor
