// PNG output through libpng, or none in a build without it.
#include "platform/png_file.hpp"

#ifdef QV_WITH_PNG
#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/safe_file.hpp"
#endif

namespace qv::platform {

#ifdef QV_WITH_PNG

namespace {

// Kept apart from the caller's locals: libpng reports errors by longjmp.
bool write_rows(std::FILE* file, int width, int height, const std::vector<uint8_t>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // setjmp returns 0 at first and nonzero when a later libpng call fails, which brings control
  // back here to free both structures. It must come before the calls that can fail.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // The cast comes first so that the offset is computed in size_t and not in int.
    png_write_row(png, rgb.data() + static_cast<size_t>(y) * width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// Refuses a null path, an empty size or a buffer of the wrong length: 2 by 2 pixels need exactly
// 12 bytes. The result of write_file is negated because it is false on success.
bool write_png(const char* path, int width, int height, const std::vector<uint8_t>& rgb) {
  if (!path || width <= 0 || height <= 0) return false;
  if (rgb.size() != static_cast<size_t>(width) * height * 3) return false;
  return !write_file(path, [&](std::FILE* file) { return write_rows(file, width, height, rgb); });
}

#else

// Without libpng every call reports failure, so callers need no check of their own for the build.
bool write_png(const char*, int, int, const std::vector<uint8_t>&) { return false; }

#endif

}  // namespace qv::platform
