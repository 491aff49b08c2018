#include "app/monkey.h"

#include <algorithm>

#include "input/scan_codes.h"
#include "state/options.h"

namespace {

// Keys with no meaning of their own anywhere: letters, digits, space, arrows.
constexpr uint8_t kPlainKeys[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 17, 18, 19, 20, 21,
                                  22, 23, 24, 30, 31, 32, 33, 34, 35, 36, 37, 38, 44, 45, 46,
                                  47, 48, 49, 50, 57, 72, 75, 77, 80, 12, 13, 26, 27, 39, 51};

// Scan codes the monkey presses: never a prefixed (extended) key, so each
// stroke is one byte down and one byte up.
constexpr uint8_t kEsc = kScanEsc;
constexpr uint8_t kEnter = kScanEnter;
constexpr uint8_t kF(int n) {
  return static_cast<uint8_t>(kScanF1 + n - 1);
}

}  // namespace

Monkey::Monkey(uint64_t seed, uint64_t frames) : state_(seed ^ 0x9E3779B97F4A7C15ull) {
  // The last tenth of the run, at most two minutes of play, is for leaving.
  const uint64_t leave = std::min<uint64_t>(frames / 10, 7200);
  exit_from_ = frames > leave ? frames - leave : 0;
}

// splitmix64: small, fast and the same everywhere.
uint64_t Monkey::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint8_t Monkey::any_key() {
  return kPlainKeys[below(sizeof kPlainKeys)];
}

uint8_t Monkey::pick_key(Screen screen) {
  const uint32_t r = below(100);
  auto hop_key = [&]() {
    const auto code = options.player_keys[below(2)][below(4)];
    return (code >= 1 && code <= 127) ? static_cast<uint8_t>(code) : any_key();
  };
  switch (screen) {
    case Screen::kMainMenu:
      if (r < 20) return kF(1);
      if (r < 38) return kF(2);
      if (r < 58) return kF(3);
      if (r < 70) return kF(4);
      if (r < 80) return kF(5);
      if (r < 83) return kF(6);
      if (r < 90) return kEsc;
      return any_key();
    case Screen::kGameOptions:
      if (r < 25) return kF(1);
      if (r < 50) return kF(2);
      if (r < 70) return kF(3);
      if (r < 80) return kF(4);
      if (r < 90) return kEsc;
      return any_key();
    case Screen::kControlsOptions:
      if (r < 22) return kF(1);
      if (r < 40) return kF(2);
      if (r < 65) return kF(3);
      if (r < 75) return kF(4);
      if (r < 85) return kF(5);
      if (r < 88) return kF(6);
      if (r < 95) return kEsc;
      return any_key();
    case Screen::kRedefineKeys:
      if (r < 30) return kEnter;
      if (r < 36) return kEsc;
      return any_key();
    case Screen::kCalibration:
      // Its error screen waits for Esc alone.
      if (r < 25) return kEsc;
      return any_key();
    case Screen::kTitle:
      if (r < 30) return kEsc;
      return any_key();
    case Screen::kOnePlayerGame:
    case Screen::kTwoPlayerGame:
      if (r < 78) return hop_key();
      if (r < 83) return kScanP;
      if (r < 87) return kScanQ;
      if (r < 88) return kEsc;
      if (r < 92) return kEnter;
      return any_key();
    case Screen::kNameEntry:
      if (r < 55) return hop_key();
      if (r < 90) return kEnter;
      if (r < 92) return kEsc;
      return any_key();
    case Screen::kPaused:
    case Screen::kAbout:
    case Screen::kNoJoystick:
    case Screen::kGameOver:
      if (r < 40) return kEnter;
      return any_key();
    case Screen::kOther:
    case Screen::kInstructions:
    case Screen::kDemo:
    case Screen::kHighScores:
    case Screen::kCount:
      break;
  }
  // The attract screens and what lies between screens: Enter opens the menu.
  if (r < 60) return kEnter;
  return any_key();
}

void Monkey::tap(uint8_t code, uint64_t tick, uint32_t hold, std::vector<uint8_t>& bytes) {
  for (const Held& h : held_) {
    if (h.code == code) return;  // still down from before
  }
  bytes.push_back(code);
  held_.push_back({code, tick + hold});
  ++strokes_;
}

void Monkey::move_joystick(Screen screen, MonkeyJoystick& joystick) {
  // Now and then the stick is unplugged or plugged in again.
  if (chance(20000)) joystick.present = !joystick.present;
  const bool calibrating = screen == Screen::kCalibration;
  // The stick drifts; now and then it is thrown to a stop or let go to the centre.
  if (chance(calibrating ? 15 : 40)) {
    const uint32_t r = below(10);
    auto axis = [&](uint16_t now) -> uint16_t {
      if (r < 3) return static_cast<uint16_t>(below(2) ? 65535 : 0);
      if (r < 5) return 32768;
      const int moved = static_cast<int>(now) + static_cast<int>(below(16385)) - 8192;
      return static_cast<uint16_t>(std::clamp(moved, 0, 65535));
    };
    if (below(2)) {
      joystick.x = axis(joystick.x);
    } else {
      joystick.y = axis(joystick.y);
    }
  }
  if (joystick.fire) {
    if (chance(4)) joystick.fire = false;
  } else if (chance(calibrating ? 25 : 300)) {
    joystick.fire = true;
  }
}

void Monkey::step(uint64_t tick, Screen screen, std::vector<uint8_t>& bytes,
                  MonkeyJoystick& joystick) {
  for (auto it = held_.begin(); it != held_.end();) {
    if (it->release_at <= tick) {
      bytes.push_back(static_cast<uint8_t>(it->code | 0x80));
      it = held_.erase(it);
    } else {
      ++it;
    }
  }

  if (leaving(tick)) {
    // Let go of the stick and tap Esc until the program ends; a screen that
    // takes Esc as a new key gets plain keys instead.
    joystick = MonkeyJoystick{};
    if (held_.empty() && chance(8)) {
      tap(screen == Screen::kRedefineKeys ? any_key() : kEsc, tick, 2 + below(4), bytes);
    }
    return;
  }

  move_joystick(screen, joystick);

  uint32_t one_in = 12;
  switch (screen) {
    case Screen::kOnePlayerGame:
    case Screen::kTwoPlayerGame:
    case Screen::kNameEntry:
      one_in = 6;
      break;
    case Screen::kInstructions:
    case Screen::kDemo:
    case Screen::kHighScores:
      // Long enough to let the attract cycle run on now and then.
      one_in = 600;
      break;
    case Screen::kOther:
      one_in = 120;
      break;
    case Screen::kCalibration:
      one_in = 40;
      break;
    default:
      break;
  }
  if (held_.size() >= 2 || !chance(one_in)) return;
  uint8_t code = pick_key(screen);
  // The key that ends the program stays held back in the attract screens.
  if (code == kEsc && is_attract_screen(screen)) code = any_key();
  const bool in_game = screen == Screen::kOnePlayerGame || screen == Screen::kTwoPlayerGame;
  const uint32_t hold = in_game && chance(4) ? 10 + below(50) : 1 + below(8);
  tap(code, tick, hold, bytes);
}
