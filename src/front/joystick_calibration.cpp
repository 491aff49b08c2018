/*
 * Runs the joystick setup from the options. It shows a notice when no joystick answers, or runs a
 * calibration that records the stick's extremes and centre in options.joystick_calibration. Each
 * stage draws a prompt, then wait_fire_or_escape redraws the live readings every tick until fire
 * is pressed and released or Esc is hit. game.joystick_off ends at 0 only after a full calibration
 * whose centre lies within the extremes; options.joystick_present is set at that point.
 */
#include "front/joystick_calibration.h"

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/text.h"
#include "input/joystick.h"
#include "input/key_waits.h"
#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "state/game_vars.h"
#include "state/options.h"

namespace {

bool fire_held() {
  // The fire bit reads 0 while the button is held.
  return (read_game_port() & kJoystickFireBit) == 0;
}

void show_calibration_error() {
  outline_colour = 67;
  set_text_cursor(1, 8);
  print_at_cursor("                             ", 65);
  set_text_cursor(1, 8);
  print_outlined_at_cursor(" !!! CALIBRATION ERROR !!!!  ", 65);
  draw_text("                                ", 16, 92, 0);
  set_text_cursor(1, 13);
  print_outlined_at_cursor("     -- HIT ESCAPE --        ", 65);
  outline_colour = 0;
  draw_text("               ", 64, 140, 0);
  draw_text("               ", 64, 150, 0);
  present();
  game.frame_key = 0;
  // The loop ends only once frame_key holds Esc.
  do {
    wait_key_press();
  } while (game.frame_key != kScanEsc);
  outline_colour = 0;
}

}  // namespace

int16_t wait_fire_or_escape() {
  for (;;) {
    game.frame_key = pressed_key();
    // Esc is checked before any drawing. Waiting for every key to be released keeps that press
    // from reaching whatever screen comes next.
    if (game.frame_key == kScanEsc) {
      while (pressed_key() != 0) idle_step();
      return 0;
    }
    wait_retrace();
    present();
    // The numbers drawn and the values kept on fire both come from this read.
    read_joystick();
    // Kept on purpose: unpadded, so a shorter number leaves an old digit behind.
    draw_number(joystick_x, 140, 140, 54);
    draw_number(joystick_y, 140, 150, 54);
    if (fire_held()) {
      while (fire_held()) idle_step();
      return 1;
    }
  }
}

void calibrate_joystick() {
  game.joystick_off = 0;
  JoystickCalibration& c = options.joystick_calibration;
  // Each stage ends the calibration when Esc cancels it.
  auto step = [](const char* line) {
    draw_text(line, 16, 80, 54);
    return wait_fire_or_escape() != 0;
  };
  bool calibrated = false;
  // A zero from read_joystick counts as no joystick, as it does in joystick_setup.
  if (read_joystick() != 0) {
    clear_backbuffer();
    outline_colour = 32;
    draw_outlined_text("JOYSTICK CALIBRATION    ", 2, 2, 63);
    draw_outlined_text("ESC TO CANCEL", 2, 28, 63);
    draw_text("X POS =", 64, 140, 63);
    draw_text("Y POS =", 64, 150, 63);
    draw_text("         AND HIT FIRE        ", 16, 92, 54);
    bool done = step("       MOVE STICK DOWN       ");
    if (done) {
      // Each extreme is the last reading taken before fire was seen held.
      c.y_max = static_cast<int16_t>(joystick_y);
      done = step("        MOVE STICK UP       ");
    }
    if (done) {
      c.y_min = static_cast<int16_t>(joystick_y);
      done = step("  MOVE STICK TO LEFT     ");
    }
    if (done) {
      c.x_min = static_cast<int16_t>(joystick_x);
      done = step("  MOVE STICK TO RIGHT    ");
    }
    if (done) {
      c.x_max = static_cast<int16_t>(joystick_x);
      done = step("   CENTER JOYSTICK           ");
    }
    if (done) {
      c.x_centre = static_cast<int16_t>(joystick_x);
      c.y_centre = static_cast<int16_t>(joystick_y);
      // Kept on purpose: only a centre outside the extremes is refused.
      if (c.x_centre <= c.x_max && c.x_centre >= c.x_min && c.y_centre <= c.y_max &&
          c.y_centre >= c.y_min) {
        // A side with less than 15 counts of range gets a step of 0; the
        // direction reading treats it as never reached.
        c.right_step = static_cast<int16_t>((c.x_max - c.x_centre) / 15);
        c.left_step = static_cast<int16_t>((c.x_centre - c.x_min) / 15);
        c.down_step = static_cast<int16_t>((c.y_max - c.y_centre) / 15);
        c.up_step = static_cast<int16_t>((c.y_centre - c.y_min) / 15);
        options.joystick_present = 1;
        calibrated = true;
      } else {
        show_calibration_error();
      }
    }
  }
  // Esc, a refused centre or a zero first reading all end here with the joystick switched off.
  if (!calibrated) game.joystick_off = 1;
}

void joystick_setup() {
  // Here too a zero reading means no joystick, and the joystick is switched off before the notice.
  if (read_joystick() == 0) {
    game.joystick_off = 1;
    outline_colour = 67;
    clear_backbuffer();
    draw_outlined_text("  NO JOYSTICK WAS DETECTED  ", 2, 10, 65);
    draw_outlined_text("   --- PRESS ANY KEY ---    ", 2, 13, 65);
    present();
    wait_key_press();
    outline_colour = 0;
  } else {
    calibrate_joystick();
    outline_colour = 0;
  }
  // Both paths leave a cleared backbuffer behind them.
  clear_backbuffer();
}
