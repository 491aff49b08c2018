#include "play/round_loop.h"

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "play/actors.h"
#include "play/balls.h"
#include "play/board.h"
#include "play/collisions.h"
#include "play/disks.h"
#include "play/game_flow.h"
#include "play/hopper.h"
#include "play/level_table.h"
#include "play/palette_effects.h"
#include "play/snake.h"
#include "play/walkers.h"
#include "sound/channels.h"
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

// G L I T T E R: letters that neither move the hopper nor pause or mute.
const int16_t cheat_keys[7] = {34, 38, 23, 20, 20, 18, 19};

namespace {

constexpr int16_t kEnterReleased = 156;

// Glyphs 128..134 of the game font: the "PLAYER" heading in its many colours.
constexpr char kPlayerHeading[] = {'\x80', '\x81', '\x82', '\x83', '\x84', '\x85', '\x86', '\0'};

int16_t panel_x(int16_t player) {
  return player == 2 ? 184 : 16;
}

bool hopper_falling() {
  return game.hopper_state == kHopperFalling;
}

void mask_contact() {
  if (game.hopper_state == kHopperRiding || hopper_falling() || game.freeze_active)
    enemies.contact_code = 0;
}

void draw_panel(int16_t player, int16_t number_of_players, int16_t previous_outcome) {
  if (game.demo_mode) {
    for (int16_t i = 0; i < 6; ++i)
      draw_sprite(static_cast<int16_t>(16 + 16 * i), 16, static_cast<int16_t>(101 + i));
    return;
  }
  const int16_t x = panel_x(player);
  draw_text(kPlayerHeading, x, 19, 255);
  if (player == 2) {
    draw_glyph(240, 11, 20, 255);
    draw_glyph(240, 19, 19, 255);
  } else {
    draw_glyph(72, 11, 18, 255);
    draw_glyph(72, 19, 17, 255);
  }
  draw_number(static_cast<uint32_t>(game.score), x, 27, 9);
  if (number_of_players == 2) {
    const int16_t other = player == 2 ? 1 : 2;
    const int16_t ox = panel_x(other);
    draw_text(other == 2 ? "PLAYER 2" : "PLAYER 1", ox, 19, 3);
    draw_number(static_cast<uint32_t>(players[other - 1].score), ox, 27, 9);
    if (previous_outcome != kOutcomeCleared)
      draw_text(player == 2 ? "PLAYER TWO" : "PLAYER ONE", 96, 144, 7);
  }
}

void arrow_blink() {
  if (effects.glyph_timer < 20) {
    ++effects.glyph_timer;
    return;
  }
  effects.glyph_timer = 0;
  effects.glyph_phase =
      static_cast<int16_t>(effects.glyph_phase == 2 ? 0 : effects.glyph_phase + 1);
  static constexpr const char* kLeft[3] = {"  ", "p ", "pp"};
  static constexpr const char* kRight[3] = {"  ", " i", "ii"};
  draw_text(kLeft[effects.glyph_phase], 16, 56, 7);
  draw_text(kRight[effects.glyph_phase], 48, 56, 7);
}

// The key that ends the pause is taken by the pause and does not act again
// in the next frame: ended with P the game does not pause at once again, and
// ended with Esc it goes on instead of quitting.
void pause_game() {
  static constexpr int16_t kX[4] = {112, 128, 144, 160};
  for (int16_t i = 0; i < 4; ++i) save_background(kX[i], 160, static_cast<int16_t>(4 + i));
  draw_text(" PAUSED ", 112, 160, 7);
  present();
  while (keys_held() != 0) idle_step();
  while (keys_held() == 0) idle_step();
  for (int16_t i = 0; i < 4; ++i) restore_background(kX[i], 160, static_cast<int16_t>(4 + i));
  last_scan = 0;
}

void draw_enemies() {
  if (hopper_falling()) return;
  draw_actor(enemies.red_balls[0], kSlotRedBall1);
  draw_actor(enemies.red_balls[1], kSlotRedBall1 + 1);
  draw_actor(enemies.red_balls[2], kSlotRedBall1 + 2);
  draw_actor(enemies.green_ball, kSlotGreenBall);
  draw_actor(enemies.creature, kSlotCreature);
  draw_walkers();
  draw_snake();
}

void erase_enemies() {
  if (hopper_falling()) return;
  erase_snake();
  erase_walkers();
  erase_actor(enemies.creature, kSlotCreature);
  erase_actor(enemies.green_ball, kSlotGreenBall);
  erase_actor(enemies.red_balls[2], kSlotRedBall1 + 2);
  erase_actor(enemies.red_balls[1], kSlotRedBall1 + 1);
  erase_actor(enemies.red_balls[0], kSlotRedBall1);
}

void spawn_enemies() {
  spawn_balls(1);
  spawn_walkers();
  spawn_snake_ball();
}

// The enemy half of a frame: contacts, the enemies' moves, contacts again.
void enemy_phase() {
  enemies.contact_code = contact_test();
  mask_contact();
  if (enemies.contact_code == 0 && !hopper_falling()) {
    if (!game.freeze_active && !game.snake_lured) {
      update_walkers();
      for (Actor& ball : enemies.red_balls)
        update_ball(ball, enemies.ball_speed_code, kKindRedBall);
      update_ball(enemies.green_ball, 1, kKindGreenBall);
      update_ball(enemies.creature, 2, kKindCreature);
    }
    enemies.contact_code = contact_test();
    // Asked again: the green ball caught just now freezes the snake at once.
    if (!game.freeze_active && !game.snake_lured) {
      if (snake_touches()) enemies.contact_code = kContactSnake;
      update_snake();
      if (snake_touches()) enemies.contact_code = kContactSnake;
    }
  }
  mask_contact();
  contact_sound();
}

}  // namespace

void show_level_and_round() {
  draw_text("uvwx", 208, 40, 13);
  draw_number(static_cast<uint32_t>(game.level_round / 4 + 1), 240, 40, 9);
  draw_text("qrst", 208, 48, 7);
  draw_number(static_cast<uint32_t>(game.level_round % 4 + 1), 240, 48, 9);
}

void cheat_step() {
  if (game.cheat_mode == 0) {
    if (previous_scan >= 1 && previous_scan <= 126) {
      if (previous_scan == cheat_keys[game.cheat_progress]) {
        ++game.cheat_progress;
        previous_scan = 0;  // one key event counts once
        if (game.cheat_progress == 7) {
          game.cheat_mode = 6;
          show_lives(static_cast<int16_t>(game.lives - 1));
        }
      } else {
        game.cheat_progress = 0;
      }
    }
  }
  // The keys of cheat mode act from the frame in which it comes on.
  if (game.cheat_mode == 0) return;
  if (last_scan == kScanF1 && previous_scan != kScanF1) {
    game.round_outcome = kOutcomeCleared;
    last_scan = 0;
    game.round_cleared = 1;
  }
  if (key_down[kScanF2]) {
    ++game.lives;
    show_lives(static_cast<int16_t>(game.lives - 1));
    key_down[kScanF2] = 0;
  }
}

void start_round(int16_t player, int16_t number_of_players, int16_t previous_outcome) {
  enemies.contact_code = 0;
  game.round_outcome = kOutcomeRunning;
  game.freeze_active = 0;
  game.snake_lured = 0;
  effects.glyph_phase = 0;
  effects.glyph_timer = 100;
  select_font(1);
  draw_board(game.current_map);
  spawn_enemies();
  game.last_landing_x = game.hopper_x;
  game.last_landing_y = game.hopper_y;
  draw_panel(player, number_of_players, previous_outcome);
  draw_text("jklmno", 16, 40, 14);
  draw_sprite(32, 52, 21);
  draw_disks();
  show_lives(game.lives);
  if (!game.demo_mode) show_level_and_round();
  wait_retrace();
  load_game_palette();
  set_level_colours();
  present();
  if (!game.demo_mode) wait_frames(75);
  draw_board(game.current_map);  // paints over the turn banner
  draw_hopper();
  show_lives(static_cast<int16_t>(game.lives - 1));
  wait_retrace();
  present();
  erase_hopper();
  if (!game.demo_mode) wait_frames(15);
  show_lives(static_cast<int16_t>(game.lives - 1));
  erase_disks();
  game.frame_key = 0;
  game.round_cleared = 0;
}

bool round_frame(int16_t player) {
  // The panel: the demo's prompt or the score.
  select_font(1);
  if (game.demo_mode) {
    const bool on = (game.frame_counter % 32) < 16;
    draw_text(on ? "HIT ENTER" : "         ", 184, 56, 7);
    draw_text(on ? "TO START" : "        ", 184, 64, 7);
  } else {
    draw_number(static_cast<uint32_t>(game.score), panel_x(player), 27, 9);
  }
  // Draw, wait for the retrace, show.
  draw_disks();
  draw_hopper();
  draw_enemies();
  ++game.frame_counter;
  arrow_blink();
  wait_retrace();
  if (game.disk_flash != 0) disk_flash_step();
  colour_cycle_step();
  if (game.freeze_active) {
    --game.freeze_timer;
    if (sound.channel_b.active == 0) present();
    freeze_flash_step();
  }
  present();
  // What the picture shows decides: cleared, demo stopped, a contact.
  game.round_cleared = board_cleared();
  if (game.demo_mode && last_scan == kEnterReleased) {
    game.round_outcome = kOutcomeDemoStopped;
    return false;
  }
  if (enemies.contact_code != 0) {
    game.round_outcome = kOutcomeContact;
    return false;
  }
  // Erase, then move: the hopper by the keys, the enemies, the contacts.
  erase_enemies();
  erase_hopper();
  erase_disks();
  game.frame_key = pressed_key();
  update_hopper(player);
  extra_life_check();
  enemy_phase();
  if (game.hopper_state == kHopperAtBottom) {
    game.round_outcome = kOutcomeFell;
    return false;
  }
  // The keys of the frame: cheat, sound on and off, pause.
  cheat_step();
  if (last_scan == kScanQ) {
    game.sound_muted = game.sound_muted ? 0 : 1;
    last_scan = 0;
  }
  if (game.frame_key == kScanP) pause_game();
  return true;
}

void end_round() {
  stop_all_channels();
  if (game.frame_key == kScanEsc) {
    while (keys_held() != 0) idle_step();
    game.round_outcome = kOutcomeQuit;
    return;
  }
  draw_disks();
  play_sample(sound.channel_a, kSampleEndLev);
  cleared_flash();
  wait_retrace();
  present();
  game.round_outcome = kOutcomeCleared;
}

void play_round(int16_t player, int16_t number_of_players, int16_t previous_outcome) {
  start_round(player, number_of_players, previous_outcome);
  while (game.frame_key != kScanEsc && game.round_cleared == 0) {
    // A demo stopped, a contact or a fall ends the round inside the frame.
    if (!round_frame(player)) return;
  }
  end_round();
}
