// Text files that Pictor writes (drawings, SVG): numbers that read back exactly, and a write
// that never leaves a half-written file in place of the old one.
#pragma once
#include <cstdio>
#include <functional>
#include <string>

namespace pictor {

// The shortest decimal form that reads back as the same double.
void append_number(std::string& out, double value);
void append_number(std::string& out, long value);

// Writes text in place of the file path names, as qv::platform::write_file does (through its
// links, a regular file the user may write, owner and mode kept). On failure the old file is
// left as it was, the reason is logged as "File in <operation> cannot be written" with the
// path and the reason, and errno holds that reason.
bool replace_file(const char* path, const std::string& text, const char* operation);
// The same for a file written as it is made: `fill` writes it whole to the stream it is given
// and says whether it could.
bool replace_file(const char* path, const std::function<bool(std::FILE*)>& fill, const char* operation);

}  // namespace pictor
