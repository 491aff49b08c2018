// The DAC: 256 entries of 6-bit red, green, blue, and the game's standard
// palette (the VGA BIOS palette of mode 19 with the game's own entries).
#pragma once

#include <array>
#include <cstdint>

extern const std::array<uint8_t, 768> GamePalette;  // 256 x red, green, blue

void set_palette_entry(int16_t index, int16_t red, int16_t green, int16_t blue);
void load_game_palette();
// One byte to an I/O port; the DAC's index (0x3C8) and data (0x3C9) ports are
// the ones the game writes.
void port_write(uint16_t port, uint8_t value);
