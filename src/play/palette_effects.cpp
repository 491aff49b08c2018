/*
 * Changes the colours of play by rewriting single palette entries, converting the percentages
 * through percent_to_dac. disk_flash_step, colour_cycle_step and freeze_flash_step advance one
 * frame per call and keep their progress in game and effects. cleared_flash runs its own 125-frame
 * loop and then restores the level colours.
 */
#include "play/palette_effects.h"

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "state/game_vars.h"

namespace {

constexpr LevelColour A = {46, 26, 37};
constexpr LevelColour B = {63, 39, 56};
constexpr LevelColour C = {100, 61, 86};

void set_entry(int16_t entry, const LevelColour& c) {
  set_palette_entry(entry, percent_to_dac(c.red), percent_to_dac(c.green), percent_to_dac(c.blue));
}

}  // namespace

// colour_cycle_step shows one row every five frames, so the six phases repeat every 30 frames.
const LevelColour cycle_colours[6][7] = {
    {A, A, A, B, B, B, C}, {A, A, B, B, C, B, B}, {B, B, C, B, A, A, A},
    {B, C, B, A, A, A, B}, {C, B, A, A, A, B, B}, {B, A, A, A, B, B, B},
};

void set_level_colours() {
  for (int16_t i = 0; i < 7; ++i)
    set_entry(level_colour_entries[i], level_colour(game.level_round, i));
}

void cleared_flash() {
  // Until the first flash colour is taken (frame 3) the tops keep the colours
  // they have: the target colour of the cleared pyramid.
  int16_t j = 2;
  for (int16_t f = 1; f <= 125; ++f) {
    // Frames 3, 7, 11 ... take level colours 2, 3, 4, 2 ... into entries 4 and 10.
    if (f % 4 == 3) {
      const LevelColour& c = level_colour(game.level_round, j);
      set_entry(4, c);
      set_entry(10, c);
      j = static_cast<int16_t>(j == 4 ? 2 : j + 1);
    }
    wait_retrace();
  }
  set_level_colours();
  present();
  for (int i = 0; i < 50; ++i) wait_retrace();
}

void disk_flash_step() {
  // Steps of 2 fade 63 to 0 in 32 frames.
  game.disk_flash = static_cast<int16_t>(game.disk_flash - 2);
  if (game.disk_flash < 0) game.disk_flash = 0;
  set_palette_entry(0, game.disk_flash, game.disk_flash, 0);
}

void colour_cycle_step() {
  if (++effects.cycle_timer < 5) return;
  effects.cycle_timer = 0;
  for (int16_t k = 0; k < 7; ++k)
    set_entry(static_cast<int16_t>(32 + k), cycle_colours[effects.cycle_phase][k]);
  effects.cycle_phase =
      static_cast<int16_t>(effects.cycle_phase == 5 ? 0 : effects.cycle_phase + 1);
}

void freeze_flash_step() {
  const int16_t t = game.freeze_timer;
  // From 63 up the low six bits drive red with half as much green: t = 100 gives (36, 18, 0).
  // Below 63 red alone follows t.
  const int16_t v = static_cast<int16_t>(t & 63);
  if (t <= 0) {
    set_palette_entry(0, 0, 0, 0);
    game.freeze_active = 0;
  } else if (t >= 63) {
    set_palette_entry(0, v, static_cast<int16_t>(v / 2), 0);
  } else {
    set_palette_entry(0, v, 0, 0);
  }
}
