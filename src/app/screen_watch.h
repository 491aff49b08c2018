// Tells which screen the game shows, from the picture on the display (the
// title text each screen draws at its own place) and a few of the values
// the trace reports; keeps a count of ticks and visits per screen. It only
// looks: nothing of the game is changed.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

enum class Screen : uint8_t {
  kOther,  // between screens: fades, level intros, the bonus count
  kInstructions,
  kDemo,
  kHighScores,
  kTitle,
  kMainMenu,
  kGameOptions,
  kControlsOptions,
  kRedefineKeys,
  kCalibration,
  kNoJoystick,
  kAbout,
  kOnePlayerGame,
  kTwoPlayerGame,
  kPaused,
  kGameOver,
  kNameEntry,
  kCount
};

const char* screen_name(Screen screen);

// Screens of the attract cycle, where the key that ends a game ends the program.
bool is_attract_screen(Screen screen);

class ScreenWatch {
 public:
  // Looks at the display and the game's state as they stand now.
  Screen look(uint64_t tick);
  Screen current() const { return current_; }
  // Times the sound was muted (Q in a game, or the game options): it has no screen.
  uint64_t mutes_seen() const { return mutes_; }
  void print_histogram(std::FILE* out) const;
  // Screens never seen, as a comma-separated list (empty when all were).
  void missing(char* out, size_t size) const;

 private:
  Screen current_ = Screen::kOther;
  std::array<uint64_t, static_cast<size_t>(Screen::kCount)> ticks_{};
  std::array<uint64_t, static_cast<size_t>(Screen::kCount)> visits_{};
  // The tick each screen was first seen (to look at it with --shot-at).
  std::array<uint64_t, static_cast<size_t>(Screen::kCount)> first_{};
  int16_t last_angle_a_ = 0;
  int16_t last_scroller_ = 0;
  int16_t last_attract_clock_ = 0;
  bool looked_ = false;
  int16_t last_muted_ = 0;
  uint64_t mutes_ = 0;
};
