// A virtual PC that notes each plane write it serves, with the colour and function the
// graphics controller holds at the time.
#include "benchmarks/plane_writes.hpp"

#include <array>

#include "platform/virtual_pc.hpp"
#include "qv/pictor.hpp"

namespace bench {

namespace {

constexpr uint16_t GC_INDEX = 0x3CE;
constexpr uint16_t GC_DATA = 0x3CF;
constexpr uint8_t GC_SET_RESET = 0;
constexpr uint8_t GC_FUNCTION_SELECT = 3;
constexpr uint8_t FUNCTION_XOR = 3;
// Multiplying a byte mask by this copies it into all four planes: 0x80 becomes 0x80808080.
constexpr uint32_t EVERY_PLANE = 0x01010101;
constexpr int BYTES_PER_ROW = 80;

// Each colour index as a plane word: FFh in the planes of its set bits.
constexpr std::array<uint32_t, 16> COLOR_PLANES = [] {
  // Plane p takes byte p of the word, so colour 5, with bits 0 and 2 set, becomes 0x00FF00FF.
  std::array<uint32_t, 16> words{};
  for (int c = 0; c < 16; ++c)
    for (int p = 0; p < 4; ++p)
      if (c >> p & 1) words[c] |= 0xFFu << (8 * p);
  return words;
}();

// Notes each write and then passes it on, so the screen comes out as without recording. Register
// values are followed even while recording is off, so the first noted write already carries the
// right colour and function.
class RecordingPc : public qv::platform::VirtualPc {
 public:
  bool recording = false;
  std::vector<PlaneWrite> writes;

  void port_out(uint16_t port, uint8_t value) override {
    if (port == GC_INDEX) gc_index_ = value;
    if (port == GC_DATA && gc_index_ == GC_SET_RESET) color_ = value & 15;
    // The function sits in bits 3 and 4 of the value: 0x18 >> 3 & 3 is 3, which is XOR.
    if (port == GC_DATA && gc_index_ == GC_FUNCTION_SELECT) xor_mode_ = (value >> 3 & 3) == FUNCTION_XOR;
    VirtualPc::port_out(port, value);
  }
  void write_planar_masked(uint16_t offset, uint8_t mask) override {
    if (recording) writes.push_back({offset, 1, mask, mask, color_, xor_mode_});
    VirtualPc::write_planar_masked(offset, mask);
  }
  void write_planar_bytes(const uint16_t* offsets, const uint8_t* masks, int count) override {
    if (recording)
      for (int i = 0; i < count; ++i) writes.push_back({offsets[i], 1, masks[i], masks[i], color_, xor_mode_});
    VirtualPc::write_planar_bytes(offsets, masks, count);
  }
  void write_planar_row(uint16_t offset, int bytes, uint8_t first_mask, uint8_t last_mask) override {
    // An empty row is not noted, since replay reaches for the byte at bytes - 1.
    if (recording && bytes > 0)
      writes.push_back({offset, static_cast<uint16_t>(bytes), first_mask, last_mask, color_, xor_mode_});
    VirtualPc::write_planar_row(offset, bytes, first_mask, last_mask);
  }

  // Packs the screen into the layout replay writes to, one word for 8 pixels. Pixel (10, 2) in
  // colour 5 lands in word 2 * 80 + 1 = 161 under mask 0x20, adding 0x00200020.
  Planes planes() const {
    const qv::platform::Screen s = screen();
    Planes p(static_cast<size_t>(s.height) * BYTES_PER_ROW, 0);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x)
        p[static_cast<size_t>(y * BYTES_PER_ROW + x / 8)] |=
            COLOR_PLANES[pixel(x, y) & 15] & ((0x80u >> (x % 8)) * EVERY_PLANE);
    return p;
  }

 private:
  uint8_t gc_index_ = 0;
  uint8_t color_ = 0;
  bool xor_mode_ = false;
};

}  // namespace

RecordedDrawing record_plane_writes(const std::function<void()>& setup, const std::function<void()>& draw) {
  RecordingPc pc;
  // Selected before setup, so that Pictor opens on this machine; the setup's own writes show only
  // in the screen taken before.
  qv::platform::select_machine(&pc);
  setup();
  RecordedDrawing recorded;
  recorded.before = pc.planes();
  pc.recording = true;
  draw();
  pc.recording = false;
  recorded.after = pc.planes();
  recorded.writes = std::move(pc.writes);
  for (const PlaneWrite& w : recorded.writes) recorded.bytes_written += w.bytes;
  // Pictor closes while the recording machine is still selected, and the machine is deselected
  // before pc goes out of scope.
  pictor::close_graphics();
  qv::platform::select_machine(nullptr);
  return recorded;
}

void replay(const std::vector<PlaneWrite>& writes, Planes& memory) {
  uint32_t* planes = memory.data();
  for (const PlaneWrite& w : writes) {
    const uint32_t color = COLOR_PLANES[w.color];
    auto put = [&](uint32_t& word, uint8_t mask) {
      const uint32_t bits = mask * EVERY_PLANE;
      // XOR flips the colour's bits under the mask. Otherwise the masked bits take the colour and
      // the rest stay: word 0xF0, colour 0xFF and bits 0x0F give 0xF0 ^ 0x0F = 0xFF.
      word = w.xor_mode ? word ^ (color & bits) : word ^ ((word ^ color) & bits);
    };
    uint32_t* at = planes + w.offset;
    if (w.bytes == 1) {
      // Both edges fall in one byte, so the masks are combined: 0x3F & 0xFC leaves 0x3C. Writing
      // it once also matters for XOR, where a second write would undo bits of the first.
      put(*at, w.first_mask & w.last_mask);
      continue;
    }
    put(at[0], w.first_mask);
    for (int i = 1; i + 1 < w.bytes; ++i) put(at[i], 0xFF);
    put(at[w.bytes - 1], w.last_mask);
  }
}

}  // namespace bench
