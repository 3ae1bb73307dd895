// The writes a redraw makes to the VGA's planes, recorded once on the virtual PC, and their
// replay on plain memory: what setting exactly those pixels costs with no geometry before it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace bench {

// A masked byte (bytes 1) or a row of bytes in the graphics controller's set/reset colour.
struct PlaneWrite {
  uint16_t offset;
  uint16_t bytes;
  uint8_t first_mask;
  uint8_t last_mask;  // the same as first_mask for one byte
  uint8_t color;
  bool xor_mode;
};

// The four planes of the screen, one word an offset (plane p in bits 8p..8p+7).
using Planes = std::vector<uint32_t>;

struct RecordedDrawing {
  std::vector<PlaneWrite> writes;
  Planes before;  // the screen as the drawing found it
  Planes after;   // and as it left it
  int64_t bytes_written = 0;
};

// What `draw` writes to the planes of the VGA on which `setup` opened Pictor. Both run on a
// machine of their own; Pictor is closed again after.
RecordedDrawing record_plane_writes(const std::function<void()>& setup, const std::function<void()>& draw);

// Plays the writes onto memory holding a screen's planes.
void replay(const std::vector<PlaneWrite>& writes, Planes& memory);

}  // namespace bench
