// Colour changes of play, all through single palette entries: the level's
// seven colours, the cleared-pyramid flash, the yellow flash of a disk
// boarding, the freeze pulse of the background and the panel colour cycle.
#pragma once

#include <cstdint>

#include "play/level_table.h"

// Six phases of the seven panel lettering colours (entries 32..38), percent.
extern const LevelColour cycle_colours[6][7];

// Percent 0..100 to the 6-bit DAC scale, truncating.
inline int16_t percent_to_dac(int16_t p) {
  return static_cast<int16_t>(p * 63 / 100);
}

void set_level_colours();
void cleared_flash();
void disk_flash_step();
void colour_cycle_step();
void freeze_flash_step();
