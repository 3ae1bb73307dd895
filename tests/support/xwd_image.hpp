// Window captures of the X server (xwd files) read back as RGB, like the screenshots.
#pragma once
#include <filesystem>

#include "support/png_image.hpp"

// An empty image (0 x 0) when the file is not a 24- or 32-bit ZPixmap capture.
Image read_xwd(const std::filesystem::path& path);
