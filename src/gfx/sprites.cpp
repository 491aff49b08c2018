#include "gfx/sprites.h"

#include "gfx/art_data.h"
#include "gfx/backbuffer.h"

uint8_t save_area[kSaveAreaSize];

const uint8_t edge_masks[80] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
};

namespace {

const uint8_t* sheet_data = art::sprite_sheet;
constexpr int kSaveRow = 640;

// Start of the 16-byte edge-mask window for a draw at x (1..255).
int edge_window(int16_t x) {
  if (x < 16) return x;
  if (x > 239) return 48 + (x - 240);
  return 16;
}

// Offset of a slot's first byte in the save area. Slots are 1..40; any other
// number wraps inside the area rather than reaching outside it.
int slot_offset(int16_t slot) {
  int s = static_cast<uint8_t>(slot);
  return ((s - 1) * 16 + kSaveAreaSize) % kSaveAreaSize;
}

}  // namespace

void use_sprite_sheet(const uint8_t* sheet) { sheet_data = sheet ? sheet : art::sprite_sheet; }

uint32_t sprite_cell_offset(int16_t cell) {
  // Cell numbers are taken modulo 256; the sheet holds 112 cells, so other
  // numbers wrap inside it instead of reading past its end.
  uint32_t j = static_cast<uint8_t>(static_cast<uint8_t>(cell) - 1) % 112u;
  return (j % 16) * 16 + (j / 16) * 8192;
}

void draw_sprite(int16_t x, int16_t y, int16_t cell) {
  if (x <= 0 || x >= 256 || y < 0 || y >= 256) return;
  uint16_t d = draw_offset(x, y);
  const uint8_t* edge = edge_masks + edge_window(x);
  const uint8_t* src = sheet_data + sprite_cell_offset(cell);
  for (int r = 0; r < 16; ++r) {
    const uint8_t* pix = src + 256 * r;
    const uint8_t* mask = pix + 4096;
    for (int c = 0; c < 16; ++c) {
      uint8_t m = mask[c] & edge[c];
      uint8_t& dst = backbuffer[static_cast<uint16_t>(d + c)];
      dst = static_cast<uint8_t>((pix[c] & m) | (dst & ~m));
    }
    d = static_cast<uint16_t>(d + kRowBytes);
  }
}

void draw_sprite_behind(int16_t x, int16_t y, int16_t cell) {
  if (x <= 0 || x >= 256 || y < 0 || y >= 256) return;
  uint16_t d = draw_offset(x, y);
  const uint8_t* edge = edge_masks + edge_window(x);
  const uint8_t* src = sheet_data + sprite_cell_offset(cell);
  for (int r = 0; r < 16; ++r) {
    const uint8_t* pix = src + 256 * r;
    const uint8_t* mask = pix + 4096;
    for (int c = 0; c < 16; ++c) {
      uint8_t& dst = backbuffer[static_cast<uint16_t>(d + c)];
      if (dst == 0) dst = pix[c] & mask[c] & edge[c];
    }
    d = static_cast<uint16_t>(d + kRowBytes);
  }
}

void save_background(int16_t x, int16_t y, int16_t slot) {
  uint16_t s = draw_offset(x, y);
  int d = slot_offset(slot);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      save_area[(d + c) % kSaveAreaSize] = backbuffer[static_cast<uint16_t>(s + c)];
    }
    s = static_cast<uint16_t>(s + kRowBytes);
    d += kSaveRow;
  }
}

void restore_background(int16_t x, int16_t y, int16_t slot) {
  uint16_t s = draw_offset(x, y);
  int d = slot_offset(slot);
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < 16; ++c) {
      backbuffer[static_cast<uint16_t>(s + c)] = save_area[(d + c) % kSaveAreaSize];
    }
    s = static_cast<uint16_t>(s + kRowBytes);
    d += kSaveRow;
  }
}
