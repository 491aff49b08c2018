#include "play/game_flow.h"

#include "frame/game_vars.h"
#include "front/options_menus.h"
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
#include "scores/game_over.h"
#include "scores/high_scores.h"
#include "scores/name_entry.h"
#include "sound/channels.h"

int16_t place1 = 255;
int16_t place2 = 255;
int16_t first_entry_player = 0;
int16_t curse_counter = 0;

namespace {

// Level intro scripts: hop codes (1 down-right, 2 up-left, 4 down-left,
// 8 up-right, 0 end) and the cube state painted after hop n (entry n).
struct IntroScript {
  int16_t moves[11];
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

PlayerVars& record(int16_t player) {
  return players[player == 2 ? 1 : 0];
}

// Builds the player's pyramid and disks for their level-round.
void set_up_board(int16_t player) {
  PlayerVars& p = record(player);
  game.level_round = p.level_round;
  build_board(p.board, p.level_round);
  game.current_map = p.board;
  place_disks();
  save_player_disks(player);
}

// Frames of the life-lost scene; in a demo a pressed key ends it. Returns
// false when it was ended so.
bool scene_wait(int16_t frames) {
  for (int16_t i = 0; i < frames; ++i) {
    wait_retrace();
    game.frame_key = pressed_key();
    if (game.frame_key != 0 && game.demo_mode) return false;
  }
  return true;
}

void set_intro_move(int16_t move) {
  game.hop_direction = move;
  switch (move) {
    case 1:
      game.hopper_sprite = 15;
      break;
    case 2:
      game.hopper_sprite = 17;
      break;
    case 4:
      game.hopper_sprite = 13;
      break;
    default:
      game.hopper_sprite = 19;
      break;
  }
  game.arc_step = (move == 2 || move == 8) ? 17 : 0;
}

void intro_arc_step() {
  if (game.arc_step < 0 || game.arc_step >= kArcSteps) return;
  apply_hop_arc_step();
}

void clear_text_cell(int16_t x, int16_t y) {
  draw_glyph(x, y, ' ', 0);
}

}  // namespace

int16_t next_level_round(int16_t level_round) {
  ++level_round;
  return level_round > kLastLevelRound ? 32 : level_round;
}

void play_game(int16_t number_of_players) {
  wait_retrace();
  game.creature_variant = 8;
  place1 = kNoPlace;
  place2 = kNoPlace;
  first_entry_player = 0;
  for (PlayerVars& p : players) {
    p.level_round = start_level_round;
    p.lives = lives_option;
    p.next_life_score = 8000;
  }
  set_up_board(2);
  set_up_board(1);
  reset_hopper();
  game.ride_state = 0;
  game.hopper_state = kHopperOnPyramid;
  for (PlayerVars& p : players) {
    p.score = 0;
    p.last_outcome = 0;
    p.intro_shown = 0;
  }
  if (number_of_players != 2) players[1].lives = 0;

  while (players[0].lives > 0 || players[1].lives > 0) {
    for (int16_t player = 1; player <= 2; ++player) {
      game.round_outcome = kOutcomeTurnStart;
      while (record(player).lives > 0 &&
             (game.round_outcome == kOutcomeCleared || game.round_outcome == kOutcomeTurnStart)) {
        player_round(player, number_of_players);
        if (game.round_outcome == kOutcomeQuit) return;
      }
    }
  }

  if (number_of_players == 2) settle_high_score_places();
  show_high_scores(place1, place2);
}

void settle_high_score_places() {
  if (place1 == kNoPlace || place2 == kNoPlace) return;
  // Whoever's game ended later was inserted into the table after the other;
  // at or above the other's place, it pushed that entry down by one. (The
  // original only moved player 1's entry, and only when player 2's went in
  // strictly above it, so the blink could mark the wrong name.)
  int16_t& earlier = first_entry_player == 2 ? place2 : place1;
  const int16_t later = first_entry_player == 2 ? place1 : place2;
  if (later <= earlier) ++earlier;
}

void player_round(int16_t player, int16_t number_of_players) {
  PlayerVars& p = record(player);
  clear_backbuffer();
  game.level_round = p.level_round;
  game.score = p.score;
  game.lives = p.lives;
  game.next_life_score = p.next_life_score;
  game.rule_type = level_rule_type(game.level_round);

  if (game.level_round % 4 == 0 && p.intro_shown == 0) {
    level_intro(static_cast<int16_t>(game.level_round / 4), number_of_players, player);
    p.intro_shown = 1;
    clear_backbuffer();
  }

  reset_hopper();
  if (p.last_outcome == kOutcomeContact) {
    game.hopper_x = p.resume_x;
    game.hopper_y = p.resume_y;
  }
  game.current_map = p.board;
  restore_player_disks(player);

  play_round(player, number_of_players, p.last_outcome);

  channel_c.active = 0;
  channel_c.lock = 0;
  p.last_outcome = game.round_outcome;
  set_palette_entry(0, 0, 0, 0);

  p.score = game.score;
  p.level_round = game.level_round;
  p.next_life_score = game.next_life_score;
  p.lives = game.lives;
  save_player_disks(player);

  switch (game.round_outcome) {
    case kOutcomeQuit:
      return;
    case kOutcomeContact:
      life_lost_scene();
      reset_hopper();
      p.resume_x = game.last_landing_x;
      p.resume_y = game.last_landing_y;
      break;
    case kOutcomeFell:
      // Player 1's fall sound plays to its end; player 2's game goes on at once.
      if (player == 1) wait_channel_idle(channel_a);
      reset_hopper();
      game.hopper_state = kHopperOnPyramid;
      game.current_map = p.board;
      break;
    case kOutcomeCleared:
      p.intro_shown = 0;
      set_palette_entry(0, 0, 0, 0);
      bonus_count(player);
      p.next_life_score = game.next_life_score;
      p.lives = game.lives;
      game.level_round = next_level_round(game.level_round);
      p.level_round = game.level_round;
      p.score = game.score;
      build_board(p.board, game.level_round);
      game.current_map = p.board;
      reset_hopper();
      place_disks();
      save_player_disks(player);
      break;
    default:
      break;
  }

  if (game.round_outcome != kOutcomeCleared) {
    --p.lives;
    if (p.lives < 1) {
      if (number_of_players == 2) draw_text(player == 2 ? "PLAYER TWO" : "PLAYER ONE", 96, 144, 7);
      show_game_over();
      const int16_t place = enter_high_score(player, p.score);
      (player == 2 ? place2 : place1) = place;
      if (first_entry_player == 0) first_entry_player = player;
    }
  }
}

void extra_life_check() {
  if (game.demo_mode) return;
  if (game.score < game.next_life_score) return;
  show_lives(game.lives);
  ++game.lives;
  game.next_life_score += 18000;
  play_sample(channel_a, kSampleExLife);
  // The jingle plays alone and cannot be cut off.
  channel_a.solo = 1;
  channel_a.lock = 1;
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
  for (int16_t i = 0; i < 3; ++i) {
    const int16_t x = static_cast<int16_t>(game.hopper_x - 12 + 16 * i);
    draw_sprite(x, game.hopper_y, static_cast<int16_t>(76 + i));
    draw_sprite(x, static_cast<int16_t>(game.hopper_y + 16), static_cast<int16_t>(79 + i));
  }
  static constexpr SampleId kCurses[4] = {kSamplePzSw1, kSamplePzSw2, kSamplePzSw3, kSamplePzSw1};
  play_sample(channel_a, kCurses[curse_counter & 3]);
  curse_counter = static_cast<int16_t>((curse_counter + 1) & 3);
  wait_retrace();
  present();
  scene_wait(120);
}

void bonus_count(int16_t player) {
  const int16_t score_x = player == 2 ? 184 : 16;
  game.hopper_state = kHopperFalling;  // the disks stand still while the bonus is counted
  const int32_t bonus = game.level_round * 250 + 1000;

  play_sample(channel_a, kSampleSpinB1);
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
    if (i < 8) play_sample(channel_a, static_cast<SampleId>(kSampleSpinB1 + i));
    wait_frames(40);
  }
}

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

  if (!sound_off) {
    play_sample(channel_a, kLevelMusic[level < 0 ? 0 : (level > 8 ? 8 : level)]);
    game.landing_wait = 1;
  }

  static constexpr const char kSign[4][5] = {
      {6, 11, 12, 1, 0}, {7, ' ', ' ', 3, 0}, {8, ' ', ' ', 2, 0}, {5, 10, 9, 4, 0}};
  for (int16_t f = 0; f < 7 * 21; ++f) {
    for (int16_t row = 0; row < 4; ++row)
      draw_text(kSign[row], 120, static_cast<int16_t>(200 + 8 * row), 13);
    if ((f / 21) % 2 == 0) draw_sprite(129, 208, static_cast<int16_t>(85 + level));
    draw_hopper();
    wait_retrace();
    present();
    erase_hopper();
  }

  wait_channel_idle(channel_a);

  int16_t hops = 0;
  for (int pass = 1;; ++pass) {
    draw_hopper();
    wait_retrace();
    present();
    erase_hopper();
    for (int16_t i = 0; i < game.landing_wait; ++i) wait_retrace();
    // The hopper rests one frame in three, as in play.
    if (pass >= 4 && (pass - 4) % 3 == 0) wait_retrace();
    game.landing_wait = 0;
    intro_arc_step();
    if (game.hop_direction == 0) {
      const int16_t move = next_move < 11 ? script.moves[next_move++] : 0;
      if (move == 0) break;
      set_intro_move(move);
    } else if (game.arc_step < 0 || game.arc_step >= kArcSteps) {
      game.hop_direction = 0;
      game.arc_step = 0;
      ++game.hopper_sprite;
      game.landing_wait = 10;
      play_sample(channel_a, kSamplePzJump);
      ++hops;
      const int16_t paint = hops < 11 ? script.paints[hops] : 0;
      if (paint != 0)
        draw_cube(static_cast<int16_t>(game.hopper_x - 8), static_cast<int16_t>(game.hopper_y + 40),
                  static_cast<char>(paint));
    }
  }

  for (int i = 0; i < 100; ++i) wait_retrace();
  reset_hopper();
  set_level_colours();
}
