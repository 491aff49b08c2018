#include "program/entry.h"

#include "clock/frame_clock.h"
#include "front/attract_cycle.h"
#include "front/key_setup.h"
#include "front/main_menu.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "platform/machine.h"
#include "program/game_state_reset.h"
#include "scores/high_scores.h"
#include "sound/channels.h"
#include "sound/sound_card.h"
#include "state/game_vars.h"
#include "state/screens.h"
#include "state/sound_channels.h"
#include "store/store.h"

namespace {

// False when the sound start-up ended the program (a sample file could not
// be loaded); nothing else has been started then.
bool start_up() {
  reset_game_state();
  if (!sound_startup()) return false;
  install_keyboard();
  load_high_scores();
  load_player_keys();
  set_text_cursor(0, 0);
  clear_backbuffer();
  set_play_mode();
  wait_retrace();
  load_game_palette();
  select_font(1);
  play_sample(sound.channel_a, kSampleHello);
  attract.clock = 0;
  return true;
}

void top_level_loop() {
  bool quit = false;
  while (!quit) {
    game.frame_key = 0;
    game.round_outcome = kOutcomeRunning;
    do {
      attract_frame();
      if (game.round_outcome == kOutcomeDemoStopped) {
        // A demo stopped with Enter: drop what is still pressed, then act
        // as if Enter had been released here.
        while (game.frame_key != 0) {
          game.frame_key = pressed_key();
          if (game.frame_key != 0) idle_step();
        }
        game.frame_key = kScanEnter;
      } else if (last_scan & 0x80) {
        // Keys act here when they are released.
        game.frame_key = last_scan & 0x7F;
      }
      if (game.frame_key == kScanEsc) {
        quit = true;
        attract.clock = 0;
      }
      if (game.frame_key == kScanEnter) {
        // Left with Esc, the menu leaves frame_key at 1: the cycle starts
        // again, the program goes on.
        main_menu();
        attract.clock = 0;
      }
      // Esc (1) and the digit keys 1 to 7 (2..8) end this pass.
    } while (game.frame_key < kScanEsc || game.frame_key > 8);
    last_scan = 0;
    previous_scan = 0;
  }
}

void shut_down() {
  sound_shutdown();
  release_store_at_exit();
  remove_keyboard();
  close_high_scores();
  set_bios_mode(3);
  platform::console_write("Bye Bye...\n\n");
}

}  // namespace

int game_main() {
  try {
    // Mended: a failed start says so in its status too (the message is out
    // already).
    if (!start_up()) return 1;
    top_level_loop();
  } catch (const platform::QuitRequested&) {
    // The window was closed or the run's frame limit reached: leave through
    // the normal shutdown.
  }
  shut_down();
  return 0;
}
