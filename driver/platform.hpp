// The machine as the display driver sees it: BIOS services, ports, video memory, mouse,
// keyboard, clock and standard output. The virtual PC implements it; nothing above the
// driver calls it.
#pragma once
#include <cstdint>

namespace pictor {

class Platform {
 public:
  virtual ~Platform() = default;

  // Video BIOS (interrupt 10h), the equipment list (11h) and the BIOS data area (0040h:xxxx).
  virtual void set_video_mode(uint8_t mode) = 0;
  virtual uint8_t get_video_mode() = 0;
  virtual void select_cga_palette(uint8_t palette) = 0;
  // Service 1Bh: true when it hands back 1Bh, i.e. a VGA answers. Fills the 64 bytes.
  virtual bool vga_state_query(uint8_t buffer[64]) = 0;
  virtual uint16_t equipment_word() = 0;
  virtual uint8_t read_bios_byte(uint16_t offset) = 0;
  virtual void write_bios_byte(uint16_t offset, uint8_t value) = 0;

  // I/O ports: 3BAh (status), 3B4h/3B5h (CRT controller), 3B8h (mode), 3BFh (configuration),
  // 3CEh/3CFh (EGA/VGA graphics controller).
  virtual uint8_t port_in(uint16_t port) = 0;
  virtual void port_out(uint16_t port, uint8_t value) = 0;

  // Video memory by segment and offset (B000h, B800h, A000h). On EGA/VGA a read fills the
  // latches and a write goes through the graphics controller.
  virtual uint8_t read_video(uint16_t segment, uint16_t offset) = 0;
  virtual void write_video(uint16_t segment, uint16_t offset, uint8_t value) = 0;

  // EGA/VGA: the graphics controller's bit mask set to `mask`, then a read (filling the
  // latches) and a write of FFh at A000h:offset, so the pixels under the mask take what the
  // controller makes of FFh. A machine may serve it without the port and segment dispatch,
  // with the same effect.
  virtual void write_planar_masked(uint16_t offset, uint8_t mask) {
    port_out(0x3CE, 8);
    port_out(0x3CF, mask);
    read_video(0xA000, offset);
    write_video(0xA000, offset, 0xFF);
  }
  // write_planar_masked of each of `count` bytes in turn, under its own mask.
  virtual void write_planar_bytes(const uint16_t* offsets, const uint8_t* masks, int count) {
    for (int i = 0; i < count; ++i) write_planar_masked(offsets[i], masks[i]);
  }
  // A row of `bytes` bytes from offset, as write_planar_masked of each: the first under
  // first_mask, the last under last_mask (one byte: under both), those between under FFh.
  virtual void write_planar_row(uint16_t offset, int bytes, uint8_t first_mask, uint8_t last_mask) {
    for (int i = 0; i < bytes; ++i) {
      uint8_t mask = 0xFF;
      if (i == 0) mask &= first_mask;
      if (i == bytes - 1) mask &= last_mask;
      write_planar_masked(static_cast<uint16_t>(offset + i), mask);
    }
  }

  // Mouse service (interrupt 33h): reset gives non-zero when a mouse is installed;
  // read gives the button state (0: none down) and the pointer position in pixels.
  virtual int16_t mouse_reset() = 0;
  virtual void mouse_show() = 0;
  virtual void mouse_hide() = 0;
  virtual int16_t mouse_read(int16_t& x, int16_t& y) = 0;
  // The wheel: the steps turned since the last call, positive away from the user. A mouse
  // driver without a wheel answers 0.
  virtual int16_t mouse_wheel() { return 0; }

  // Keyboard (console services): a key read without echo gives 0 and then a second code
  // for extended keys.
  virtual bool key_waiting() = 0;
  virtual uint8_t read_key() = 0;
  // Whether anything outside the program may still press a key, move the mouse or a button:
  // false for a machine nobody feeds. What is queued already does not count.
  virtual bool input_may_come() { return true; }

  // The clock in whole seconds, and in milliseconds for waits shorter than a second.
  virtual int64_t clock_seconds() = 0;
  virtual int64_t clock_milliseconds() { return clock_seconds() * 1000; }
  // Lets that much time pass without keeping the processor busy: a sleep, or on a virtual
  // clock the clock moved on.
  virtual void wait_milliseconds(int64_t milliseconds) = 0;

  // Standard output: the bell and the message when the log cannot be opened.
  virtual void write_stdout(const char* text) = 0;
};

// The machine the driver runs on; a headless virtual VGA PC unless one was chosen.
Platform& platform();

}  // namespace pictor
