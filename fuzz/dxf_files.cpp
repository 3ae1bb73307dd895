// A DXF file made of the fuzzer's bytes, imported into a fresh Pictor; when it is read, the
// drawing is exported as DXF and read back, and saved as a drawing file. Nothing may crash,
// leak or hang, and a file refused must add nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "qv/pictor.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::FILE* file = std::fopen("input.dxf", "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  pictor::open_graphics();
  if (pictor::import_structure_dxf("S", "input.dxf")) {
    pictor::export_structure_dxf("S", "output.dxf");
    pictor::delete_all_structures();
    pictor::import_structure_dxf("S", "output.dxf");
    pictor::save_structure("S", "output.qvd");
  } else if (pictor::structure_exists("S")) {
    std::abort();
  }
  pictor::close_graphics();
  return 0;
}
