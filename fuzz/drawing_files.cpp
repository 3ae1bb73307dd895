// A drawing file made of the fuzzer's bytes, read into a fresh Pictor, drawn in a view,
// exported as SVG and saved. What was saved must open again in a fresh Pictor and save the
// same bytes: a drawing Pictor wrote always opens again, unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "qv/pictor.hpp"

namespace {

std::string file_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reads the file into "S", draws it and saves it to `saved`; true when it was saved.
bool load_draw_save(const char* path, const char* saved) {
  pictor::open_graphics();
  bool written = false;
  if (pictor::load_structure("S", path) == 1) {
    pictor::Point corner1{0, 0}, corner2{1, 0.5};
    pictor::open_view("V", corner1, corner2, 0, 1);
    pictor::post_structure_to_view("S", "V");
    pictor::export_view_svg("V", "drawing.svg");
    written = pictor::save_structure("S", saved);
  }
  pictor::close_graphics();
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::FILE* file = std::fopen("input.qvd", "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  std::remove("first.qvd");
  std::remove("second.qvd");
  if (!load_draw_save("input.qvd", "first.qvd")) return 0;
  if (!load_draw_save("first.qvd", "second.qvd")) __builtin_trap();
  if (file_bytes("first.qvd") != file_bytes("second.qvd")) __builtin_trap();
  return 0;
}
