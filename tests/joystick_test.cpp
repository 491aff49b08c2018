#include "input/joystick.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "controls_fixture.h"
#include "front/joystick_calibration.h"
#include "input/scan_codes.h"
#include "platform/machine.h"
#include "state/game_vars.h"
#include "state/options.h"

namespace {

using controls_test::reset_front_state;
using controls_test::ScriptedMachine;
using controls_test::strokes;

// The machine reports 0..65535; the game sees count = raw / 128 + 1.
uint16_t raw(int count) {
  return static_cast<uint16_t>((count - 1) * 128);
}

// A machine with a stick held still wherever the test puts it.
class HeldStick : public platform::Backend {
 public:
  void tick() override { platform::count_tick(); }
  void set_video_mode(platform::VideoMode) override {}
  bool audio_open() override { return false; }
  void audio_close() override {}
  bool joystick_read(uint16_t& x, uint16_t& y, bool& button) override {
    ++reads;
    if (!present) return false;
    x = raw(count_x);
    y = raw(count_y);
    button = fire;
    return true;
  }
  void console_write(std::string_view) override {}
  void console_wait_key() override {}

  bool present = true;
  int count_x = 100;
  int count_y = 100;
  bool fire = false;
  int reads = 0;
};

class JoystickDirection : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_front_state();
    platform::install_backend(&stick_);
    game.joystick_off = 0;
    // Centre (100, 100); right and down reach 250 (step 10), left and up 10 (step 6).
    options.joystick_calibration = {250, 10, 10, 250, 100, 100, 10, 6, 10, 6};
  }
  void TearDown() override {
    platform::install_backend(nullptr);
    reset_front_state();
  }
  int16_t direction_at(int x, int y) {
    stick_.count_x = x;
    stick_.count_y = y;
    joystick_direction();
    return game.move_request;
  }
  HeldStick stick_;
};

TEST_F(JoystickDirection, ThresholdsOverrideAndClamps) {
  const struct {
    int x, y;
    int16_t letter;
    int clamped_x, clamped_y;
  } cases[] = {
      {100, 100, 0, 100, 100},    // centred
      {160, 100, 'R', 160, 100},  // 60 / 10 = 6 > 5
      {159, 100, 0, 159, 100},    // 59 / 10 = 5, not beyond
      {58, 100, 'L', 58, 100},    // 42 / 6 = 7
      {65, 100, 0, 65, 100},      // 35 / 6 = 5
      {100, 58, 'U', 100, 58},   {100, 160, 'D', 100, 160},
      {160, 160, 'D', 160, 160},  // right and down: the vertical wins
      {58, 58, 'U', 58, 58},      // left and up
      {160, 150, 'R', 160, 150},  // down not far enough: the sideways push stays
      {512, 100, 'R', 250, 100},  // beyond the extremes: taken as the extremes
      {1, 512, 'D', 10, 250},    {1, 1, 'U', 10, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(direction_at(c.x, c.y), c.letter) << c.x << "," << c.y;
    EXPECT_EQ(joystick_x, c.clamped_x) << c.x << "," << c.y;
    EXPECT_EQ(joystick_y, c.clamped_y) << c.x << "," << c.y;
  }
}

TEST_F(JoystickDirection, SensitivityMovesTheThreshold) {
  options.joystick_sensitivity = 9;
  EXPECT_EQ(direction_at(199, 100), 0);  // 9 steps
  EXPECT_EQ(direction_at(200, 100), 'R');
  options.joystick_sensitivity = 3;
  EXPECT_EQ(direction_at(139, 100), 0);
  EXPECT_EQ(direction_at(140, 100), 'R');
}

TEST_F(JoystickDirection, ASideWithAZeroStepIsNeverReached) {
  // Right and up had less than 15 counts of range when calibrated.
  options.joystick_calibration = {250, 95, 10, 110, 100, 100, 0, 6, 10, 0};
  EXPECT_EQ(direction_at(110, 100), 0);
  EXPECT_EQ(direction_at(512, 1), 0);
  // The other sides still work.
  EXPECT_EQ(direction_at(10, 100), 'L');
  EXPECT_EQ(direction_at(100, 250), 'D');
  // A calibration never made: every step is 0, nothing divides.
  options.joystick_calibration = {};
  EXPECT_EQ(direction_at(300, 300), 0);
}

TEST_F(JoystickDirection, SwitchedOffGivesNothingAndReadsNothing) {
  game.joystick_off = 1;
  game.move_request = 'U';
  const int reads = stick_.reads;
  EXPECT_EQ(direction_at(250, 250), 0);
  EXPECT_EQ(stick_.reads, reads);
}

TEST_F(JoystickDirection, WithoutADeviceTheLastCountsStand) {
  EXPECT_EQ(direction_at(160, 100), 'R');
  stick_.present = false;
  EXPECT_EQ(read_joystick(), 0);
  EXPECT_EQ(direction_at(100, 100), 'R');
}

TEST_F(JoystickDirection, FireButtonBothWaysRound) {
  const struct {
    bool present, fire;
    int16_t off;
    uint8_t port;
    int16_t buttons;
  } cases[] = {
      {false, false, 0, 0xF0, 0},
      {true, false, 0, 0xF0, 0},
      {true, true, 0, 0xE0, 1},
      {true, true, 1, 0xE0, 0},  // switched off: the buttons read nothing
  };
  for (const auto& c : cases) {
    stick_.present = c.present;
    stick_.fire = c.fire;
    game.joystick_off = c.off;
    EXPECT_EQ(read_game_port(), c.port) << c.present << c.fire << c.off;
    EXPECT_EQ(joystick_buttons(), c.buttons) << c.present << c.fire << c.off;
  }
}

// --- Calibration screens, driven by a joystick and key script ---

// Fire pressed at tick t with the stick at (x, y), released two ticks later.
std::string fire_at(uint64_t t, int x, int y) {
  return std::to_string(t) + " joy " + std::to_string(raw(x)) + " " + std::to_string(raw(y)) +
         " 1\n" + std::to_string(t + 2) + " joy " + std::to_string(raw(x)) + " " +
         std::to_string(raw(y)) + " 0\n";
}

// Down, up, left, right, then the centre.
std::string five_positions(int centre_x, int centre_y) {
  return "0 joy " + std::to_string(raw(250)) + " " + std::to_string(raw(250)) + " 0\n" +
         fire_at(10, 250, 300) + fire_at(20, 250, 40) + fire_at(30, 20, 250) +
         fire_at(40, 400, 250) + fire_at(50, centre_x, centre_y);
}

class Calibration : public ::testing::Test {
 protected:
  void SetUp() override { reset_front_state(); }
  void TearDown() override { reset_front_state(); }
  // The script's stick is plugged in at the first tick, before the screen opens.
  static void plug_in() { platform::wait_tick(); }
};

TEST_F(Calibration, FiveFirePressesSetTheExtremesAndSteps) {
  ScriptedMachine machine(five_positions(200, 160));
  plug_in();
  joystick_setup();
  const JoystickCalibration& c = options.joystick_calibration;
  EXPECT_EQ(c.y_max, 300);
  EXPECT_EQ(c.y_min, 40);
  EXPECT_EQ(c.x_min, 20);
  EXPECT_EQ(c.x_max, 400);
  EXPECT_EQ(c.x_centre, 200);
  EXPECT_EQ(c.y_centre, 160);
  EXPECT_EQ(c.right_step, 13);  // 200 / 15
  EXPECT_EQ(c.left_step, 12);   // 180 / 15
  EXPECT_EQ(c.down_step, 9);    // 140 / 15
  EXPECT_EQ(c.up_step, 8);      // 120 / 15
  EXPECT_EQ(options.joystick_present, 1);
  EXPECT_EQ(game.joystick_off, 0);
}

TEST_F(Calibration, ACentreOutsideTheExtremesIsRefusedUntilEsc) {
  // The centre lies right of the right extreme. Keys before Esc do not leave
  // the error screen.
  ScriptedMachine machine(five_positions(450, 160) + strokes({"SPACE", "ENTER", "ESC"}, 70));
  plug_in();
  joystick_setup();
  EXPECT_EQ(options.joystick_present, 0);
  EXPECT_EQ(game.joystick_off, 1);
  EXPECT_EQ(options.joystick_calibration.x_centre, 450);  // the readings taken stay
  EXPECT_EQ(options.joystick_calibration.right_step, 0);  // the steps are not worked out
  EXPECT_EQ(game.frame_key, kScanEsc);
}

TEST_F(Calibration, EscAfterASuccessSwitchesOffButKeepsTheOldSteps) {
  options.joystick_present = 1;
  game.joystick_off = 0;
  options.joystick_calibration = {250, 10, 10, 250, 100, 100, 10, 6, 10, 6};
  // Down and up confirmed, then Esc at the left extreme.
  ScriptedMachine machine("0 joy 0 0 0\n" + fire_at(10, 100, 300) + fire_at(20, 100, 30) +
                          strokes({"ESC"}, 30));
  plug_in();
  joystick_setup();
  EXPECT_EQ(game.joystick_off, 1);
  EXPECT_EQ(options.joystick_present, 1);
  EXPECT_EQ(options.joystick_calibration.y_max, 300);
  EXPECT_EQ(options.joystick_calibration.y_min, 30);
  EXPECT_EQ(options.joystick_calibration.x_min, 10);
  EXPECT_EQ(options.joystick_calibration.right_step, 10);
  EXPECT_EQ(options.joystick_calibration.up_step, 6);
}

TEST_F(Calibration, NoJoystickShowsTheNoticeAndSwitchesOff) {
  game.joystick_off = 0;
  ScriptedMachine machine(strokes({"SPACE"}));
  joystick_setup();
  EXPECT_EQ(game.joystick_off, 1);
  EXPECT_EQ(options.joystick_present, 0);
  EXPECT_EQ(game.frame_key, 57);  // the key that left the notice
}

}  // namespace
