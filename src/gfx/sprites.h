// 16 x 16 sprite cells from the SpriteSheet, drawn masked into the BackBuffer,
// and the 40 background-save slots that moving objects are erased with.
#pragma once

#include <cstdint>

inline constexpr int kSaveAreaSize = 10240;  // 16 rows of 640 bytes, slot s at (s - 1) * 16
extern uint8_t save_area[kSaveAreaSize];
extern const uint8_t edge_masks[80];

// The sheet the draws read: the game's art unless a test supplies its own
// (57,344 bytes in the same layout).
void use_sprite_sheet(const uint8_t* sheet);

// Offset of cell k (1..112) in the SpriteSheet; its mask lies 4,096 bytes on.
uint32_t sprite_cell_offset(int16_t cell);

void draw_sprite(int16_t x, int16_t y, int16_t cell);
void draw_sprite_behind(int16_t x, int16_t y, int16_t cell);
void save_background(int16_t x, int16_t y, int16_t slot);
void restore_background(int16_t x, int16_t y, int16_t slot);
