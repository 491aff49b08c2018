// The keyboard handler fed with scan code set 1 bytes.
#include "input/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "state/game_vars.h"

namespace {

// Clears every key entry and both remembered bytes, so each case starts with no keyboard history.
void reset_keyboard() {
  std::memset(key_down, 0, sizeof key_down);
  last_scan = 0;
  previous_scan = 0;
}

void feed(std::initializer_list<int> bytes) {
  for (int b : bytes) keyboard_interrupt(static_cast<uint8_t>(b));
}

// Release bytes (bit 7 set) clear the entry of their low 7 bits. So the prefix 0xE0 clears entry
// 0x60, and cursor up and keypad 8 share entry 0x48. pressed_key gives 0 whenever the last byte
// was a release or a prefix, and entry 127 is held but not counted.
TEST(Keyboard, HandlerStateAfterByteSequences) {
  struct Case {
    const char* what;
    std::vector<int> bytes;
    std::vector<int> held;  // entries of key_down that are 1
    int last, previous, pressed, count;
  };
  const Case cases[] = {
      {"nothing yet", {}, {}, 0, 0, 0, 0},
      {"A pressed", {0x1E}, {0x1E}, 0x1E, 0, 0x1E, 1},
      {"A pressed and released", {0x1E, 0x9E}, {}, 0x9E, 0x1E, 0, 0},
      {"A repeating", {0x1E, 0x1E, 0x1E}, {0x1E}, 0x1E, 0x1E, 0x1E, 1},
      {"two held, one released", {0x1E, 0x2C, 0x9E}, {0x2C}, 0x9E, 0x2C, 0, 1},
      {"cursor up pressed", {0xE0, 0x48}, {0x48}, 0x48, 0xE0, 0x48, 1},
      {"cursor up released", {0xE0, 0x48, 0xE0, 0xC8}, {}, 0xC8, 0xE0, 0, 0},
      {"keypad 8 shares the entry", {0x48}, {0x48}, 0x48, 0, 0x48, 1},
      {"prefix clears entry 0x60", {0x60, 0xE0}, {}, 0xE0, 0x60, 0, 0},
      {"entry 127 is not counted", {0x7F}, {0x7F}, 0x7F, 0, 0x7F, 0},
      {"127 and Esc", {0x7F, 0x01}, {0x7F, 0x01}, 0x01, 0x7F, 0x01, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    reset_keyboard();
    for (int b : k.bytes) keyboard_interrupt(static_cast<uint8_t>(b));
    // Checks all 128 entries, so a stray set entry fails the test as well as a missing one.
    for (int c = 0; c < 128; ++c) {
      const bool held = std::find(k.held.begin(), k.held.end(), c) != k.held.end();
      EXPECT_EQ(key_down[c], held ? 1 : 0) << c;
    }
    EXPECT_EQ(last_scan, k.last);
    EXPECT_EQ(previous_scan, k.previous);
    EXPECT_EQ(pressed_key(), k.pressed);
    EXPECT_EQ(keys_held(), k.count);
    EXPECT_EQ(keyboard_data_port(), k.last);
  }
}

TEST(Keyboard, KeysHeldCountsEveryHeldKey) {
  reset_keyboard();
  // Presses every code from 1 to 126. Entry 127 is left out because keys_held does not count it.
  for (int c = 1; c <= 126; ++c) keyboard_interrupt(static_cast<uint8_t>(c));
  EXPECT_EQ(keys_held(), 126);
  feed({0x9E});
  EXPECT_EQ(keys_held(), 125);
  // Clears the key entries again, so the held keys do not leak into tests that share the globals.
  reset_keyboard();
}

}  // namespace
