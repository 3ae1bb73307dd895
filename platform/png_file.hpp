// Writing an RGB image as a PNG file.
#pragma once
#include <cstdint>
#include <vector>

namespace qv::platform {

// rgb holds width * height * 3 bytes, top row first, written as write_file writes (a regular
// file, replaced whole). False when the file cannot be written.
bool write_png(const char* path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace qv::platform
