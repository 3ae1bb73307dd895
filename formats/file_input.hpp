// Text files that Pictor reads (drawings, DXF): read whole, and only when that can end.
#pragma once
#include <string>

namespace pictor {

// The whole text of the file path names. Only a regular file is read (a pipe or a device could
// block or never end), none larger than the machine's memory, and only about as much as it
// held when it was opened. Otherwise false, logged as "File in <operation> cannot be read",
// "... is not a regular file" or "... is too large" with the path.
bool read_whole_file(const char* path, std::string& text, const char* operation);

}  // namespace pictor
