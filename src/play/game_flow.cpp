/*
 * Handles the moments between rounds and between frames: extra lives against a rising threshold,
 * the lives column, the pause and curse balloon after a contact, and the counted bonus of a
 * cleared round. All of them share the game state (game), effects.curse_counter and sound channel
 * A. They draw into the back buffer, which each present() after a retrace puts on screen.
 * bonus_count calls extra_life_check after every score change, so the whole bonus can earn lives.
 */
#include "play/game_flow.h"

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "input/keyboard.h"
#include "play/board.h"
#include "play/disks.h"
#include "play/hopper.h"
#include "play/level_table.h"
#include "play/palette_effects.h"
#include "play/round_loop.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

// Frames of the life-lost scene; in a demo a pressed key ends it. Returns
// false when it was ended so.
bool scene_wait(int16_t frames) {
  for (int16_t i = 0; i < frames; ++i) {
    wait_retrace();
    game.frame_key = pressed_key();
    // Outside demos keys are read but never end the wait, so it always runs its full length.
    if (game.frame_key != 0 && game.demo_mode) return false;
  }
  return true;
}

void clear_text_cell(int16_t x, int16_t y) {
  draw_glyph(x, y, ' ', 0);
}

}  // namespace

int16_t next_level_round(int16_t level_round) {
  ++level_round;
  // Past the last level-round play goes on at 32, so rounds 32..35 loop: 35 gives 36, which
  // becomes 32.
  return level_round > kLastLevelRound ? 32 : level_round;
}

void extra_life_check() {
  if (game.demo_mode) return;
  if (game.score < game.next_life_score) return;
  show_lives(game.lives);
  ++game.lives;
  // The threshold rises by 18000 per award. One call gives at most one life, so a score that
  // jumped past several thresholds gains the rest on later calls.
  game.next_life_score += 18000;
  play_sample(sound.channel_a, kSampleExLife);
  // The jingle plays alone and cannot be cut off.
  sound.channel_a.solo = 1;
  sound.channel_a.lock = 1;
}

void show_lives(int16_t count) {
  for (int16_t i = 0; i < 8; ++i) {
    const int16_t y = static_cast<int16_t>(88 + 12 * i);
    if (i < count) {
      draw_sprite(16, y, game.cheat_mode ? 83 : 82);
    } else {
      clear_text_cell(16, y);
      clear_text_cell(24, y);
    }
    clear_text_cell(16, static_cast<int16_t>(y + 8));
    clear_text_cell(24, static_cast<int16_t>(y + 8));
  }
}

void life_lost_scene() {
  if (!scene_wait(60)) return;
  curse_balloon(game.hopper_y);
  wait_retrace();
  present();
  scene_wait(120);
}

void curse_balloon(int16_t top) {
  for (int16_t i = 0; i < 3; ++i) {
    // Three 16-pixel columns start 12 pixels left of the hopper: hopper_x 128 gives 116, 132 and
    // 148.
    const int16_t x = static_cast<int16_t>(game.hopper_x - 12 + 16 * i);
    draw_sprite(x, top, static_cast<int16_t>(76 + i));
    draw_sprite(x, static_cast<int16_t>(top + 16), static_cast<int16_t>(79 + i));
  }
  static constexpr SampleId kCurses[4] = {kSamplePzSw1, kSamplePzSw2, kSamplePzSw3, kSamplePzSw1};
  // The counter runs 0..3, so the first curse sample plays twice in every four.
  play_sample(sound.channel_a, kCurses[effects.curse_counter & 3]);
  effects.curse_counter = static_cast<int16_t>((effects.curse_counter + 1) & 3);
}

void bonus_count(int16_t player) {
  const int16_t score_x = player == 2 ? 184 : 16;
  game.hopper_state = kHopperFalling;  // the disks stand still while the bonus is counted
  // Level-round 5 gives 5 * 250 + 1000 = 2250.
  const int32_t bonus = game.level_round * 250 + 1000;

  play_sample(sound.channel_a, kSampleSpinB1);
  draw_text("BONUS ", 104, 240, 9);
  draw_signed6(bonus, 144, 240, 9);
  wait_retrace();
  present();
  wait_frames(40);

  game.score += bonus;
  draw_number(static_cast<uint32_t>(game.score), score_x, 27, 9);
  extra_life_check();
  wait_retrace();
  present();
  wait_frames(40);
  erase_disks();

  for (int16_t i = 0; i < game.disk_count && i < kDiskRecords; ++i) {
    if (!game.disks[i].present) continue;
    game.score += 50;
    game.disks[i].present = 0;
    erase_disks();
    draw_disks();
    draw_number(static_cast<uint32_t>(game.score), score_x, 27, 9);
    extra_life_check();
    wait_retrace();
    present();
    erase_disks();
    // Only the first eight disks get a sample, rising from kSampleSpinB1. Later disks are counted
    // in silence.
    if (i < 8) play_sample(sound.channel_a, static_cast<SampleId>(kSampleSpinB1 + i));
    wait_frames(40);
  }
}
