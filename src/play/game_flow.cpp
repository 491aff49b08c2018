#include "play/game_flow.h"

#include "frame/game_vars.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "sound/channels.h"

void extra_life_check() {
  if (game.demo_mode) return;
  if (game.score < game.next_life_score) return;
  show_lives(game.lives);
  ++game.lives;
  game.next_life_score += 18000;
  play_sample(channel_a, kSampleExLife);
  // The sound plays alone and cannot be cut off.
  channel_a.solo = 1;
  channel_a.lock = 1;
}

void show_lives(int16_t count) {
  for (int16_t i = 0; i < 8; ++i) {
    const int16_t y = static_cast<int16_t>(88 + 12 * i);
    if (i < count) {
      draw_sprite(16, y, game.cheat_mode ? 83 : 82);
    } else {
      draw_glyph(16, y, ' ', 0);
      draw_glyph(24, y, ' ', 0);
    }
    draw_glyph(16, static_cast<int16_t>(y + 8), ' ', 0);
    draw_glyph(24, static_cast<int16_t>(y + 8), ' ', 0);
  }
}
