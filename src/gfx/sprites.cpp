#include "gfx/sprites.h"

#include <cstring>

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

void use_sprite_sheet(const uint8_t* sheet) {
  sheet_data = sheet ? sheet : art::sprite_sheet;
}

uint32_t sprite_cell_offset(int16_t cell) {
  // Mended: cell numbers are taken modulo 256; the sheet holds 112 cells, so other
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

namespace {

// Copies the 16 x 16 block at BackBuffer offset `block` to or from the save
// area at `slot_start`. Rows that stay inside both areas are copied whole;
// the rest, byte by byte with the offsets wrapped.
template <bool kToSaveArea>
void copy_block(uint16_t block, int slot_start) {
  const bool slot_fits = slot_start + 15 * kSaveRow + 16 <= kSaveAreaSize;
  for (int r = 0; r < 16; ++r) {
    const int d = slot_start + r * kSaveRow;
    if (slot_fits && block + 16 <= kBackBufferSize) {
      if (kToSaveArea) {
        std::memcpy(save_area + d, backbuffer + block, 16);
      } else {
        std::memcpy(backbuffer + block, save_area + d, 16);
      }
    } else {
      for (int c = 0; c < 16; ++c) {
        uint8_t& saved = save_area[(d + c) % kSaveAreaSize];
        uint8_t& shown = backbuffer[static_cast<uint16_t>(block + c)];
        if (kToSaveArea) {
          saved = shown;
        } else {
          shown = saved;
        }
      }
    }
    block = static_cast<uint16_t>(block + kRowBytes);
  }
}

}  // namespace

void save_background(int16_t x, int16_t y, int16_t slot) {
  copy_block<true>(draw_offset(x, y), slot_offset(slot));
}

void restore_background(int16_t x, int16_t y, int16_t slot) {
  copy_block<false>(draw_offset(x, y), slot_offset(slot));
}
