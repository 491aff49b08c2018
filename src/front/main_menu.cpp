/*
 * Runs the main menu. It draws the menu once, then reads keys, starting a game, an options menu or
 * the about pages. After each of these it redraws the menu. ESC or F6 leaves, as does a run of
 * more than 3,600 unrecognised keys in a row. On the way out it zeroes attract.clock, blanks the
 * screen and restores the game palette and font 1.
 */
#include "front/main_menu.h"

#include "clock/frame_clock.h"
#include "front/about_pages.h"
#include "front/attract_cycle.h"
#include "front/game_session.h"
#include "front/menu_screen.h"
#include "front/options_menus.h"
#include "front/title_screen.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "input/key_waits.h"
#include "input/scan_codes.h"
#include "play/game_flow.h"
#include "state/game_vars.h"
#include "state/screens.h"

namespace {

// Kept on purpose: the menu gives up after 3,600 unrecognised key strokes in
// a row and returns to the attract cycle.
constexpr int32_t kIdleStrokes = 3600;

void draw_main_menu() {
  // Zeroed here, then reveal_picture sets frame_key to the key held when the reveal starts.
  game.frame_key = 0;
  select_font(2);
  menu_backdrop();
  grey_ramp_palette();
  present();
  brighten_rect(32, 56, 176, 136, 12);
  draw_outlined_text("PYRAHOP", 12, 8, 65);
  draw_outlined_text("F1 - ", 5, 10, 64);
  draw_outlined_text("ONE PLAYER GAME", 10, 10, 64);
  draw_outlined_text("F2 - TWO PLAYER GAME", 5, 12, 64);
  draw_outlined_text("F3 - CONTROLS", 5, 14, 64);
  draw_outlined_text("F4 - GAME OPTIONS", 5, 16, 64);
  draw_outlined_text("F5 - ABOUT", 5, 18, 64);
  draw_outlined_text("ESC- EXIT", 5, 20, 64);
  reveal_picture();
  select_font(1);
}

}  // namespace

void main_menu() {
  game.round_outcome = kOutcomeRunning;
  game.demo_mode = 0;
  int32_t strokes = 0;
  draw_main_menu();
  for (;;) {
    wait_retrace();
    wait_key_press();
    ++strokes;
    const int32_t key = game.frame_key;
    if (key == kScanEsc || key == kScanF6) break;
    if (key == kScanF1) {
      play_game(1);
    } else if (key == kScanF2) {
      play_game(2);
    } else if (key == kScanF3) {
      controls_options_menu();
    } else if (key == kScanF4) {
      game_options_menu();
    } else if (key == kScanF5) {
      about_pages();
      title_screen();
      load_game_palette();
    } else {
      // An unrecognised key is dropped without a redraw, and the stroke count keeps growing.
      game.frame_key = 0;
      if (strokes > kIdleStrokes) break;
      continue;
    }
    // Any recognised choice restarts the idle count, so only unbroken runs of unrecognised keys
    // end the menu.
    strokes = 0;
    draw_main_menu();
  }
  attract.clock = 0;
  clear_backbuffer();
  present();
  load_game_palette();
  select_font(1);
}
