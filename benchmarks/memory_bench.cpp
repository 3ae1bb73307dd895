// The heap an operation holds at its peak above what the drawing holds, counted at every
// allocation of this program. Prints metric,value,unit,what rows.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "benchmarks/drawing_area.hpp"
#include "qv/pictor.hpp"

namespace {

size_t live_bytes = 0;
size_t peak_bytes = 0;

void* allocate(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  live_bytes += malloc_usable_size(p);
  peak_bytes = std::max(peak_bytes, live_bytes);
  return p;
}

void release(void* p) noexcept {
  if (!p) return;
  live_bytes -= malloc_usable_size(p);
  std::free(p);
}

constexpr double MIB = 1024.0 * 1024.0;

// MiB held at the peak of `operation` above what was held before it.
template <typename Operation>
double peak_mib_above(Operation operation) {
  const size_t before = live_bytes;
  peak_bytes = before;
  operation();
  return static_cast<double>(peak_bytes - before) / MIB;
}

}  // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, size_t) noexcept { release(p); }
void operator delete[](void* p, size_t) noexcept { release(p); }

int main() {
  bench::open_drawing_area(bench::make_scene(1000000));
  bool written = false;
  const double dxf = peak_mib_above([&] { written = pictor::export_structure_dxf(bench::DRAWING, "drawing.dxf"); });
  const char* what = "heap held above the drawing at the peak of a DXF export of 1M elements";
  if (written) std::printf("scale_dxf_export_peak_1m_mib,%.1f,MiB,%s\n", dxf, what);
  else std::printf("scale_dxf_export_peak_1m_mib,failed (not written),MiB,%s\n", what);
  std::remove("drawing.dxf");
  pictor::close_graphics();
  return written ? 0 : 1;
}
