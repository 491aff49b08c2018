/*
 * Plays a level's intro screen. It draws the block-letter logo and four cubes in the level's
 * starting colour, then shows the level sign with a blinking number sprite while the music plays.
 * After that the hopper runs a scripted hop sequence over the cubes and repaints them as it lands.
 * The hop motion reuses the play code's arc through game.hop_direction, game.arc_step,
 * game.hopper_sprite and game.landing_wait: set_intro_move starts each hop and intro_arc_step
 * advances it. Scripts exist for level indexes 0..4, and higher levels replay script 4.
 */
#include "front/level_intro.h"

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "play/board.h"
#include "play/hopper.h"
#include "play/palette_effects.h"
#include "sound/channels.h"
#include "sound/sound_card.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace {

// Level intro scripts: hop codes (1 down-right, 2 up-left, 4 down-left,
// 8 up-right, 0 end) and the cube state painted after hop n (entry n).
struct IntroScript {
  // The hop codes are read in order until a 0, or until all 11 have been used.
  int16_t moves[11];
  // Entry n is painted on the landing after hop n, so entry 0 is never read; a 0 paints nothing.
  int16_t paints[11];
};
constexpr IntroScript kIntroScripts[5] = {
    {{1, 2, 4, 8, 0}, {48, 48, 48, 48, 0}},
    {{1, 4, 2, 1, 8, 4, 0}, {49, 49, 49, 49, 48, 48, 0}},
    {{1, 4, 2, 8, 4, 1, 8, 0}, {48, 48, 48, 48, 48, 49, 49, 49, 0}},
    {{4, 1, 2, 8, 4, 1, 2, 8, 4, 0}, {48, 49, 49, 48, 49, 49, 48, 48, 48, 49}},
    {{4, 1, 2, 8, 4, 1, 2, 8, 4, 0}, {48, 49, 49, 48, 49, 50, 48, 49, 48, 48}},
};

// Music of each level 1..9.
constexpr SampleId kLevelMusic[9] = {kSampleLevel1, kSampleLevel2, kSampleLevel3,
                                     kSampleLevel4, kSampleLevel3, kSampleLevel4,
                                     kSampleLevel2, kSampleLevel1, kSampleLevel3};

// PYRAHOP in block letters three cells wide: ',' is a solid block in the
// logo colour, '.' ends a line and '0' the text.
constexpr const char kTitleLogo[] =
    ",,, , , ,,,  ,  , , ,,, ,,,."
    ", , , , , , , , , , , , , ,."
    ",,, ,,, ,,, , , ,,, , , ,,,."
    ",    ,  ,,  ,,, , , , , ,  ."
    ",    ,  , , , , , , , , ,  ."
    ",    ,  , , , , , , ,,, ,  0";

// Sets the facing sprite for the hop: 15, 17 or 13 for the first three directions and 19 for any
// other code. Up hops start their arc at step 17 and down hops at step 0.
void set_intro_move(int16_t move) {
  game.hop_direction = move;
  switch (move) {
    case kHopDownRight:
      game.hopper_sprite = 15;
      break;
    case kHopUpLeft:
      game.hopper_sprite = 17;
      break;
    case kHopDownLeft:
      game.hopper_sprite = 13;
      break;
    default:
      game.hopper_sprite = 19;
      break;
  }
  game.arc_step = (move == kHopUpLeft || move == kHopUpRight) ? 17 : 0;
}

// The arc moves only while arc_step lies in 0..kArcSteps-1; once it leaves that range, the loop in
// level_intro takes the hop as landed.
void intro_arc_step() {
  if (game.arc_step < 0 || game.arc_step >= kArcSteps) return;
  apply_hop_arc_step();
}

}  // namespace

// Walks kTitleLogo one 8-pixel cell per character from (40, 140). A '.' returns to x = 40 one
// 8-pixel line lower, and a '0' or the string's end stops.
void draw_title_logo() {
  int16_t x = 40;
  int16_t y = 140;
  int16_t colour = 12;
  for (const char* p = kTitleLogo;; ++p) {
    const char c = *p;
    if (c == '0' || c == '\0') return;
    switch (c) {
      case '.':
        x = 40;
        y = static_cast<int16_t>(y + 8);
        continue;
      case '4':
        colour = 8;
        continue;
      case '5':
        colour = 12;
        continue;
      case ',':
      case '2':
        draw_glyph(x, y, '[', 55);
        break;
      case '<':
        draw_glyph(x, y, '\\', 55);
        break;
      case 'e':
        draw_glyph(x, y, 'e', 55);
        break;
      case '1':
      case '6':
        draw_text(c == '1' ? "ab" : "cd", x, y, 55);
        x = static_cast<int16_t>(x + 8);
        break;
      case '3':
        draw_glyph(x, y, '[', 55);
        if (p[1] == '\0') return;
        draw_glyph_transparent(x, y, *++p, colour);
        break;
      default:
        draw_glyph(x, y, c, colour);
        break;
    }
    x = static_cast<int16_t>(x + 8);
  }
}

void level_intro(int16_t level, int16_t number_of_players, int16_t player) {
  clear_backbuffer();
  draw_title_logo();
  if (number_of_players == 2) draw_text(player == 2 ? "PLAYER TWO" : "PLAYER ONE", 98, 126, 3);

  // Clamps the index to the five scripts, so level 7 uses script 4. Scripts 0 and 2 start the
  // cubes in state '1', the others in state '2'.
  const int16_t s = level > 4 ? 4 : (level < 0 ? 0 : level);
  const IntroScript& script = kIntroScripts[s];
  const char start = (s == 0 || s == 2) ? '1' : '2';
  draw_cube(120, 40, start);
  draw_cube(104, 64, start);
  draw_cube(136, 64, start);
  draw_cube(120, 88, start);

  wait_retrace();
  load_game_palette();
  set_level_colours();
  present();

  game.hopper_x = 128;
  game.hopper_y = 0;
  game.arc_step = 0;
  game.hopper_sprite = 13;
  game.landing_wait = 60;
  set_intro_move(script.moves[0]);
  int16_t next_move = 1;

  if (!sound.sound_off) {
    // The music table covers indexes 0..8, so the index is clamped to that range separately from
    // the script.
    play_sample(sound.channel_a, kLevelMusic[level < 0 ? 0 : (level > 8 ? 8 : level)]);
    // With sound on, the 60-frame pause before the first hop shrinks to 1 frame.
    game.landing_wait = 1;
  }

  static constexpr const char kSign[4][5] = {
      {6, 11, 12, 1, 0}, {7, ' ', ' ', 3, 0}, {8, ' ', ' ', 2, 0}, {5, 10, 9, 4, 0}};
  // Runs 7 × 21 = 147 frames. The level sprite 85 + level shows when f / 21 is even, giving 4
  // visible spells and 3 hidden ones.
  for (int16_t f = 0; f < 7 * 21; ++f) {
    for (int16_t row = 0; row < 4; ++row)
      draw_text(kSign[row], 120, static_cast<int16_t>(200 + 8 * row), 13);
    if ((f / 21) % 2 == 0) draw_sprite(129, 208, static_cast<int16_t>(85 + level));
    draw_hopper();
    wait_retrace();
    present();
    erase_hopper();
  }

  wait_channel_idle(sound.channel_a);

  int16_t hops = 0;
  for (int pass = 1;; ++pass) {
    draw_hopper();
    wait_retrace();
    present();
    erase_hopper();
    // After a landing this holds the hopper still for 10 frames; before the first hop it holds it
    // for 60, or 1 with sound.
    for (int16_t i = 0; i < game.landing_wait; ++i) wait_retrace();
    // The hopper rests one frame in three, as in play.
    if (pass >= 4 && (pass - 4) % 3 == 0) wait_retrace();
    game.landing_wait = 0;
    intro_arc_step();
    // A hop_direction of 0 means the hopper is standing. It takes the next script hop, and the
    // intro ends at a 0 code or after the 11th entry.
    if (game.hop_direction == 0) {
      const int16_t move = next_move < 11 ? script.moves[next_move++] : 0;
      if (move == 0) break;
      set_intro_move(move);
    } else if (game.arc_step < 0 || game.arc_step >= kArcSteps) {
      // On landing the sprite steps to its next frame, a 10-frame rest follows, the jump sample
      // plays and the cube under the hopper is repainted.
      game.hop_direction = 0;
      game.arc_step = 0;
      ++game.hopper_sprite;
      game.landing_wait = 10;
      play_sample(sound.channel_a, kSamplePzJump);
      ++hops;
      const int16_t paint = hops < 11 ? script.paints[hops] : 0;
      if (paint != 0)
        draw_cube(static_cast<int16_t>(game.hopper_x - 8), static_cast<int16_t>(game.hopper_y + 40),
                  static_cast<char>(paint));
    }
  }

  // Holds the final picture for 100 frames, then puts the hopper and the level colours back for
  // play.
  for (int i = 0; i < 100; ++i) wait_retrace();
  reset_hopper();
  set_level_colours();
}
