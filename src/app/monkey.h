// The monkey: seeded random key strokes and joystick readings that wander
// through every screen of the game. It picks its keys by the screen shown
// (a menu gets function keys, a game gets the hop keys), and holds back the
// key that ends the program (Esc in the attract screens) until its last
// stretch, where it taps Esc until the program ends. The same seed and the
// same game give the same strokes, tick for tick.
#pragma once

#include <cstdint>
#include <vector>

#include "app/screen_watch.h"

struct MonkeyJoystick {
  bool present = true;
  uint16_t x = 32768;
  uint16_t y = 32768;
  bool fire = false;
};

class Monkey {
 public:
  // `frames` is the length of the run; the last stretch of it is for leaving.
  Monkey(uint64_t seed, uint64_t frames);

  // The key bytes (scan code set 1) to deliver at this tick, given the screen
  // shown; the joystick reading is updated in place.
  void step(uint64_t tick, Screen screen, std::vector<uint8_t>& bytes, MonkeyJoystick& joystick);
  bool leaving(uint64_t tick) const { return tick >= exit_from_; }
  uint64_t strokes() const { return strokes_; }

 private:
  struct Held {
    uint8_t code;
    uint64_t release_at;
  };
  uint64_t next();
  uint32_t below(uint32_t n) { return static_cast<uint32_t>(next() % n); }
  bool chance(uint32_t one_in) { return below(one_in) == 0; }
  uint8_t pick_key(Screen screen);
  uint8_t any_key();
  void tap(uint8_t code, uint64_t tick, uint32_t hold, std::vector<uint8_t>& bytes);
  void move_joystick(Screen screen, MonkeyJoystick& joystick);

  uint64_t state_;
  uint64_t exit_from_;
  std::vector<Held> held_;
  uint64_t strokes_ = 0;
};
