#include "front/options_menus.h"

#include "clock/frame_clock.h"
#include "front/joystick_calibration.h"
#include "front/key_setup.h"
#include "front/menu_screen.h"
#include "gfx/backbuffer.h"
#include "gfx/text.h"
#include "input/joystick.h"
#include "input/key_waits.h"
#include "input/scan_codes.h"
#include "play/player_keys.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/options.h"
#include "state/sound_channels.h"
#include "state/trace_writer.h"

namespace {

// Colour 16 marks a setting that is not in force.
constexpr int16_t kGreyedOut = 16;
constexpr int16_t kText = 64;
constexpr int16_t kValue = 65;

}  // namespace

void trace_front(TraceWriter& w) {
  w.begin_object("front");
  w.field("lives_option", options.lives_option);
  w.field("start_level_round", options.start_level_round);
  w.field("joystick_off", game.joystick_off);
  w.field("joystick_present", options.joystick_present);
  w.field("joystick_sensitivity", options.joystick_sensitivity);
  w.field("joystick_x", joystick_x);
  w.field("joystick_y", joystick_y);
  w.begin_array("player_keys");
  for (const auto& record : options.player_keys) {
    for (int16_t code : record) w.element(code);
  }
  w.end_array();
  w.end_object();
}

namespace {

// What a key did in an options menu.
enum class MenuAction {
  kIgnored,      // not a key of this menu: wait for the next one
  kRedraw,       // a screen of its own ran: draw the menu and reveal it again
  kQuickRedraw,  // a setting changed: draw the menu and show it at once
  kLeave,
};

// The two options menus differ only in their text, their keys and two
// details of the drawing.
struct OptionsMenu {
  void (*draw)();        // the menu's box and text over the backdrop
  MenuAction (*act)();   // what game.frame_key does; clears it when ignored
  bool ramp_every_pass;  // the grey ramp also before each backdrop, not only the first
  // A quick redraw is shown at the next retrace, and only then is the key
  // that asked for it dropped.
  bool quick_at_retrace;
};

void run_options_menu(const OptionsMenu& menu) {
  bool quick = false;
  if (!menu.ramp_every_pass) grey_ramp_palette();
  for (;;) {
    if (menu.ramp_every_pass) grey_ramp_palette();
    menu_backdrop();
    grey_ramp_palette();
    if (!quick) present();
    menu.draw();
    if (quick) {
      if (menu.quick_at_retrace) wait_retrace();
      present();
      quick = false;
      if (menu.quick_at_retrace) game.frame_key = 0;
    } else {
      reveal_picture();
    }
    MenuAction action = MenuAction::kIgnored;
    while (action == MenuAction::kIgnored) {
      if (game.frame_key == 0) wait_key_press();
      action = menu.act();
    }
    if (action == MenuAction::kLeave) return;
    quick = action == MenuAction::kQuickRedraw;
  }
}

void draw_game_options() {
  brighten_rect(8, 56, 224, 120, 12);
  select_font(2);
  draw_outlined_text("GAME OPTIONS", 2, 8, kText);
  draw_outlined_text("F1 - NUMBER OF LIVES : ", 2, 10, kText);
  set_text_cursor(25, 10);
  print_outlined_char_at_cursor('0' + options.lives_option, kValue);
  draw_outlined_text("F2 - LEVEL / ROUND   : ", 2, 12, kText);
  set_text_cursor(25, 12);
  print_outlined_char_at_cursor('1' + options.start_level_round / 4, kValue);
  print_outlined_char_at_cursor('/', kValue);
  print_outlined_char_at_cursor('1' + (options.start_level_round & 3), kValue);
  if (sound.sound_off) {
    draw_outlined_text("F3 - SOUND           : NO", 2, 14, kGreyedOut);
  } else {
    draw_outlined_text("F3 - SOUND           : ", 2, 14, kText);
    if (game.sound_muted) {
      draw_outlined_text("OFF", 25, 14, kGreyedOut);
    } else {
      draw_outlined_text("ON", 25, 14, kValue);
    }
  }
  draw_outlined_text("ESC- QUIT MENU           ", 2, 16, kText);
}

MenuAction act_on_game_options() {
  switch (game.frame_key) {
    case kScanF1:
      options.lives_option =
          static_cast<int16_t>(options.lives_option >= 5 ? 1 : options.lives_option + 1);
      break;
    case kScanF2:
      // After 9/4 comes 1/2: level 1 round 1 is only the default.
      options.start_level_round =
          static_cast<int16_t>(options.start_level_round >= 35 ? 1 : options.start_level_round + 1);
      break;
    case kScanF3:
      if (sound.sound_off) {
        game.frame_key = 0;
        return MenuAction::kIgnored;
      }
      game.sound_muted = static_cast<int16_t>(!game.sound_muted);
      break;
    case kScanEsc:
    case kScanF4:
      return MenuAction::kLeave;
    default:
      game.frame_key = 0;
      return MenuAction::kIgnored;
  }
  return MenuAction::kQuickRedraw;
}

void draw_controls_options() {
  brighten_rect(32, 56, 200, 120, 12);
  select_font(2);
  draw_outlined_text("CONTROLS OPTIONS", 5, 8, kText);
  // Kept on purpose: "REDFINE", spelt as it always was.
  draw_outlined_text("F1 - REDFINE P1 KEYS", 5, 10, kText);
  draw_outlined_text("F2 - REDFINE P2 KEYS", 5, 12, kText);
  draw_outlined_text("F3 - CALIBRATE JOYSTICK", 5, 14, kText);
  draw_outlined_text("F4 - JOYSTICK    : ", 5, 16, kText);
  draw_outlined_text("F5 - SENSITIVITY :", 5, 18, kText);
  const int16_t value_colour = game.joystick_off ? kGreyedOut : kValue;
  draw_outlined_text(game.joystick_off ? "OFF" : "ON", 24, 16, value_colour);
  set_text_cursor(24, 18);
  print_outlined_char_at_cursor('0' + options.joystick_sensitivity, value_colour);
  draw_outlined_text("ESC- QUIT MENU", 5, 20, kText);
}

MenuAction act_on_controls_options() {
  switch (game.frame_key) {
    case kScanF1:
      redefine_keys(1);
      return MenuAction::kRedraw;
    case kScanF2:
      redefine_keys(2);
      return MenuAction::kRedraw;
    case kScanF3:
      joystick_setup();
      return MenuAction::kRedraw;
    case kScanF4:
      game.frame_key = 0;
      if (!options.joystick_present) return MenuAction::kIgnored;
      game.joystick_off = static_cast<int16_t>(!game.joystick_off);
      return MenuAction::kQuickRedraw;
    case kScanF5:
      game.frame_key = 0;
      if (!options.joystick_present) return MenuAction::kIgnored;
      options.joystick_sensitivity = static_cast<int16_t>(
          options.joystick_sensitivity >= 9 ? 3 : options.joystick_sensitivity + 1);
      return MenuAction::kQuickRedraw;
    case kScanEsc:
    case kScanF6:
      return MenuAction::kLeave;
    default:
      game.frame_key = 0;
      return MenuAction::kIgnored;
  }
}

}  // namespace

void game_options_menu() {
  run_options_menu({draw_game_options, act_on_game_options, false, true});
}

void controls_options_menu() {
  run_options_menu({draw_controls_options, act_on_controls_options, true, false});
}
