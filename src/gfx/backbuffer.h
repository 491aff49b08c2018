// The BackBuffer: 65,536 bytes drawn into off screen, rows of 240 bytes, whose
// rows 17..256 are the visible picture. Every offset wraps at 65,536, as the
// old 16-bit offsets did inside their segment.
#pragma once

#include <cstdint>

inline constexpr int kBackBufferSize = 65536;
inline constexpr int kRowBytes = 240;
inline constexpr uint16_t kVisibleOffset = 4080;  // row 17
inline constexpr int kPresentBytes = 64000;

extern uint8_t backbuffer[kBackBufferSize];

// Byte at a 16-bit offset (wraps by construction).
inline uint8_t& bb_at(uint16_t offset) {
  return backbuffer[offset];
}

// Offset of drawing position (x, y): row y + 1, column x - 16.
inline uint16_t draw_offset(int16_t x, int16_t y) {
  return static_cast<uint16_t>(240 * static_cast<uint16_t>(static_cast<uint8_t>(y)) + x + 224);
}

int16_t set_play_mode();
void set_bios_mode(int16_t mode);
int16_t clear_backbuffer();
void present();
void present_row(uint16_t offset);
void plot_pixel(int16_t x, int16_t y, int16_t colour);
