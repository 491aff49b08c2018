/*
 * Builds the game's 768-byte palette at compile time and feeds it to the display through an
 * emulation of the VGA DAC ports. port_write keeps the DAC's write index and component between
 * calls, so a write to 0x3C8 must come before the three 0x3C9 writes of an entry.
 * set_palette_entry makes that sequence, and load_game_palette repeats it for all 256 entries of
 * GamePalette.
 */
#include "gfx/palette.h"

#include <array>

#include "platform/machine.h"

namespace {

// The VGA BIOS palette of mode 19: 16 EGA colours, 16 greys, nine hue wheels
// of 24 (three intensities by three saturations), then 8 blacks.
constexpr std::array<uint8_t, 768> make_game_palette() {
  // Zero-filled, so entries 248..255 past the hue wheels stay black unless the own entries below
  // set them (253, 254 and 255 do).
  std::array<uint8_t, 768> p{};
  constexpr uint8_t ega[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                  {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                  {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                  {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  constexpr uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) p[static_cast<size_t>(i * 3 + c)] = ega[i][c];
    // The EGA colours fill entries 0..15 and the greys fill 16..31.
    for (int c = 0; c < 3; ++c) p[static_cast<size_t>((16 + i) * 3 + c)] = greys[i];
  }
  // Each wheel: low value, three steps, high value.
  constexpr uint8_t wheels[9][5] = {
      {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
      {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
      {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  for (int w = 0; w < 9; ++w) {
    const uint8_t* v = wheels[w];
    const uint8_t lo = v[0], hi = v[4];
    // Blue, to magenta, red, yellow, green, cyan and back towards blue.
    const uint8_t hue[24][3] = {{lo, lo, hi}, {v[1], lo, hi}, {v[2], lo, hi}, {v[3], lo, hi},
                                {hi, lo, hi}, {hi, lo, v[3]}, {hi, lo, v[2]}, {hi, lo, v[1]},
                                {hi, lo, lo}, {hi, v[1], lo}, {hi, v[2], lo}, {hi, v[3], lo},
                                {hi, hi, lo}, {v[3], hi, lo}, {v[2], hi, lo}, {v[1], hi, lo},
                                {lo, hi, lo}, {lo, hi, v[1]}, {lo, hi, v[2]}, {lo, hi, v[3]},
                                {lo, hi, hi}, {lo, v[3], hi}, {lo, v[2], hi}, {lo, v[1], hi}};
    for (int h = 0; h < 24; ++h) {
      // Wheel w fills entries 32 + 24w up to 55 + 24w; for example wheel 1, hue 0 is entry 56 and
      // gets {31, 31, 63}.
      for (int c = 0; c < 3; ++c) p[static_cast<size_t>((32 + w * 24 + h) * 3 + c)] = hue[h][c];
    }
  }
  // The game's own entries.
  constexpr uint8_t own[33][4] = {
      {1, 57, 20, 0},   {2, 0, 31, 63},    {3, 37, 22, 35},  {4, 63, 63, 31},  {5, 7, 30, 0},
      {6, 0, 0, 0},     {7, 63, 38, 54},   {9, 63, 23, 0},   {10, 16, 63, 0},  {11, 48, 29, 46},
      {12, 21, 41, 41}, {13, 9, 39, 0},    {14, 52, 0, 0},   {15, 54, 54, 54}, {32, 35, 20, 29},
      {33, 35, 20, 29}, {34, 35, 20, 29},  {35, 51, 31, 43}, {36, 51, 31, 43}, {37, 51, 31, 43},
      {38, 63, 38, 54}, {39, 0, 0, 0},     {40, 63, 0, 63},  {41, 14, 28, 24}, {64, 0, 24, 60},
      {65, 63, 63, 0},  {66, 0, 6, 63},    {67, 32, 0, 0},   {68, 9, 43, 0},   {238, 54, 63, 45},
      {253, 42, 21, 0}, {254, 54, 63, 45}, {255, 63, 63, 63}};
  // Applied last, so each listed index overrides the BIOS value computed above; e[0] is the index
  // and e[1..3] are red, green and blue.
  for (const auto& e : own) {
    for (int c = 0; c < 3; ++c) p[static_cast<size_t>(e[0] * 3 + c)] = e[c + 1];
  }
  return p;
}

// The DAC's write index and which component comes next.
uint8_t dac_index = 0;
uint8_t dac_component = 0;

}  // namespace

constinit const std::array<uint8_t, 768> GamePalette = make_game_palette();

void port_write(uint16_t port, uint8_t value) {
  platform::Display& d = platform::display();
  // Setting the index restarts the component count, so the next three data writes fill red, green
  // and blue of that entry.
  if (port == 0x3C8) {
    dac_index = value;
    dac_component = 0;
  } else if (port == 0x3C9) {
    d.dac[dac_index][dac_component] = value & 63;  // the DAC keeps the low 6 bits
    if (++dac_component == 3) {
      dac_component = 0;
      // After blue the index moves on, so further data writes fill the following entries; being
      // 8-bit, it wraps from 255 to 0.
      ++dac_index;
    }
    // Only data writes bump the version; an index write does not, and other ports are ignored.
    ++d.version;
  }
}

// Values above 63 lose their high bits in port_write, so 64 becomes 0.
void set_palette_entry(int16_t index, int16_t red, int16_t green, int16_t blue) {
  port_write(0x3C8, static_cast<uint8_t>(index));
  port_write(0x3C9, static_cast<uint8_t>(red));
  port_write(0x3C9, static_cast<uint8_t>(green));
  port_write(0x3C9, static_cast<uint8_t>(blue));
}

void load_game_palette() {
  for (int i = 0; i < 256; ++i) {
    const uint8_t* rgb = &GamePalette[static_cast<size_t>(i) * 3];
    set_palette_entry(static_cast<int16_t>(i), rgb[0], rgb[1], rgb[2]);
  }
}
