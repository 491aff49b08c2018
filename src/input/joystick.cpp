#include "input/joystick.h"

#include "platform/machine.h"
#include "state/game_vars.h"
#include "state/options.h"

uint16_t joystick_x = 0;
uint16_t joystick_y = 0;

namespace {

// The machine reports 0..65535 over the stick's travel. The game port gave a
// few hundred loop passes, and the calibration keeps its values in signed
// 16 bits, so the counts are brought to 1..512 (never 0, as on the port).
uint16_t port_count(uint16_t raw) {
  return static_cast<uint16_t>(raw / 128 + 1);
}

// Whether a deflection of `distance` counts passes the threshold. Mended: a side
// whose calibrated range was under 15 counts has a step of 0: it is never
// reached, rather than firing at the slightest movement (or dividing by 0).
bool beyond_threshold(int distance, int16_t step) {
  if (step <= 0) return false;
  const auto d = static_cast<int16_t>(distance / step);
  return d > options.joystick_sensitivity;
}

}  // namespace

int16_t read_joystick() {
  uint16_t x = 0;
  uint16_t y = 0;
  bool fire = false;
  if (!platform::joystick_read(x, y, fire)) return 0;
  joystick_x = port_count(x);
  joystick_y = port_count(y);
  return -1;
}

void joystick_direction() {
  game.move_request = 0;
  if (game.joystick_off) return;
  read_joystick();  // after a time-out the old counts are used

  const JoystickCalibration& c = options.joystick_calibration;
  // Clamped with unsigned comparisons: a reading beyond an extreme acts like it.
  uint16_t x = joystick_x;
  uint16_t y = joystick_y;
  if (x > static_cast<uint16_t>(c.x_max)) x = static_cast<uint16_t>(c.x_max);
  if (x < static_cast<uint16_t>(c.x_min)) x = static_cast<uint16_t>(c.x_min);
  if (y > static_cast<uint16_t>(c.y_max)) y = static_cast<uint16_t>(c.y_max);
  if (y < static_cast<uint16_t>(c.y_min)) y = static_cast<uint16_t>(c.y_min);
  joystick_x = x;
  joystick_y = y;

  const auto sx = static_cast<int16_t>(x);
  const auto sy = static_cast<int16_t>(y);
  if (sx < c.x_centre) {
    if (beyond_threshold(c.x_centre - sx, c.left_step)) game.move_request = 'L';
  } else if (beyond_threshold(sx - c.x_centre, c.right_step)) {
    game.move_request = 'R';
  }
  // The vertical test comes last, so a vertical push overrides a sideways one.
  if (sy < c.y_centre) {
    if (beyond_threshold(c.y_centre - sy, c.up_step)) game.move_request = 'U';
  } else if (beyond_threshold(sy - c.y_centre, c.down_step)) {
    game.move_request = 'D';
  }
}

uint8_t read_game_port() {
  uint16_t x = 0;
  uint16_t y = 0;
  bool fire = false;
  if (platform::joystick_read(x, y, fire) && fire) {
    return static_cast<uint8_t>(0xF0 & ~kJoystickFireBit);
  }
  return 0xF0;
}

int16_t joystick_buttons() {
  if (game.joystick_off) return 0;
  // The four button bits, inverted and moved down to bits 0..3.
  return static_cast<int16_t>((~read_game_port() >> 4) & 0x0F);
}

void reset_joystick() {
  joystick_x = 0;
  joystick_y = 0;
}
