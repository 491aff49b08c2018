#include "app/screen_watch.h"

#include <cstring>

#include "gfx/art_data.h"
#include "platform/machine.h"
#include "state/game_vars.h"
#include "state/screens.h"

namespace {

constexpr const char* kNames[] = {
    "other",         "instructions",  "demo",          "high scores", "title",       "main menu",
    "game options",  "controls",      "redefine keys", "calibration", "no joystick", "about",
    "1-player game", "2-player game", "paused",        "game over",   "name entry",
};
static_assert(sizeof kNames / sizeof kNames[0] == static_cast<size_t>(Screen::kCount));

constexpr int kFontStride = 256;

// True when `text` stands in the picture at (x, y) in one of the two fonts,
// in any colour: every pixel of the glyphs as the font draws it, and few
// pixels around them of the text's colour. Spaces are skipped.
bool text_in_font(const uint8_t* video, const uint8_t* font, int x, int y, const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  if (x < 0 || y < 0 || x + 8 * length > platform::kScreenWidth ||
      y + 8 > platform::kScreenHeight) {
    return false;
  }
  auto glyph = [&](int i, int row, int c) {
    const auto code = static_cast<uint8_t>(text[i]);
    return font[(code % 32) * 8 + (code / 32) * 2048 + kFontStride * row + c];
  };
  auto pixel = [&](int i, int row, int c) {
    return video[(y + row) * platform::kScreenWidth + x + 8 * i + c];
  };
  // The colour comes from the first fully lit glyph pixel.
  int colour = -1;
  for (int i = 0; i < length && colour < 0; ++i) {
    for (int row = 0; row < 8 && colour < 0; ++row) {
      for (int c = 0; c < 8; ++c) {
        if (text[i] != ' ' && glyph(i, row, c) == 255) {
          colour = pixel(i, row, c);
          break;
        }
      }
    }
  }
  // Glyphs drawn in their own colours (the players' headings) are drawn
  // with colour 255, which keeps them as they are.
  if (colour < 0) colour = 255;
  if (colour == 0) return false;
  int around = 0;
  int same = 0;
  for (int i = 0; i < length; ++i) {
    if (text[i] == ' ') continue;
    for (int row = 0; row < 8; ++row) {
      for (int c = 0; c < 8; ++c) {
        const uint8_t g = glyph(i, row, c);
        const uint8_t p = pixel(i, row, c);
        if (g != 0) {
          if (p != (g & colour)) return false;
        } else {
          ++around;
          if (p == colour) ++same;
        }
      }
    }
  }
  return same * 8 < around;
}

bool text_at(int x, int y, const char* text) {
  const uint8_t* video = platform::display().video;
  return text_in_font(video, art::font_bold, x, y, text) ||
         text_in_font(video, art::font_thin, x, y, text);
}

// Places in the picture: drawing positions less the 16 pixels of border,
// text-cursor cells 8 pixels each.
bool drawn_text(int draw_x, int draw_y, const char* text) {
  return text_at(draw_x - 16, draw_y - 16, text);
}
bool cell_text(int col, int row, const char* text) {
  return text_at(8 * col, 8 * row, text);
}

Screen screen_from_text() {
  if (drawn_text(112, 160, " PAUSED ")) return Screen::kPaused;
  if (drawn_text(104, 160, "GAME OVER")) return Screen::kGameOver;
  if (drawn_text(96, 24, "HIGH SCORES")) return Screen::kHighScores;
  if (cell_text(12, 8, "PYRAHOP") && cell_text(5, 18, "F5 - ABOUT")) return Screen::kMainMenu;
  if (cell_text(2, 8, "GAME OPTIONS")) return Screen::kGameOptions;
  if (cell_text(5, 8, "CONTROLS OPTIONS")) return Screen::kControlsOptions;
  if (cell_text(2, 2, "RE-DEFINE KEYBOARD CONTROLS")) return Screen::kRedefineKeys;
  if (cell_text(2, 2, "JOYSTICK CALIBRATION")) return Screen::kCalibration;
  if (cell_text(4, 10, "NO JOYSTICK WAS DETECTED")) return Screen::kNoJoystick;
  if (cell_text(3, 3, "WELCOME TO PYRAHOP V1.01")) return Screen::kAbout;
  return Screen::kOther;
}

// The score panel of a game: the player's heading, and in a game of two the
// other player's name beside it.
Screen screen_from_panel() {
  static constexpr char kHeading[] = {'\x80', '\x81', '\x82', '\x83', '\x84', '\x85', '\x86', '\0'};
  const bool left = drawn_text(16, 19, kHeading);
  const bool right = drawn_text(184, 19, kHeading);
  if (!left && !right) return Screen::kOther;
  if ((left && drawn_text(184, 19, "PLAYER 2")) || (right && drawn_text(16, 19, "PLAYER 1"))) {
    return Screen::kTwoPlayerGame;
  }
  return Screen::kOnePlayerGame;
}

}  // namespace

const char* screen_name(Screen screen) {
  return kNames[static_cast<size_t>(screen)];
}

bool is_attract_screen(Screen screen) {
  return screen == Screen::kInstructions || screen == Screen::kDemo ||
         screen == Screen::kHighScores || screen == Screen::kOther;
}

Screen ScreenWatch::look(uint64_t tick) {
  Screen s = Screen::kOther;
  // The title screen draws its figure anew each frame, turning it.
  // Nothing has moved yet at the first look.
  if (!looked_) {
    last_angle_a_ = title_animation.angle_a;
    last_scroller_ = title_animation.scroller_index;
    last_attract_clock_ = attract.clock;
    looked_ = true;
  }
  const bool title_moving =
      title_animation.angle_a != last_angle_a_ || title_animation.scroller_index != last_scroller_;
  last_angle_a_ = title_animation.angle_a;
  last_scroller_ = title_animation.scroller_index;
  // The attract cycle counts its frames; elsewhere its phase is left as it was.
  const bool attract_moving = attract.clock != last_attract_clock_;
  last_attract_clock_ = attract.clock;
  if (scores.name_entry_active) {
    s = Screen::kNameEntry;
  } else if (s = screen_from_text(); s != Screen::kOther) {
  } else if (title_moving) {
    s = Screen::kTitle;
  } else if (game.demo_mode) {
    s = Screen::kDemo;
  } else if (s = screen_from_panel(); s != Screen::kOther) {
  } else if (attract_moving && attract.phase == kAttractInstructions) {
    s = Screen::kInstructions;
  }
  if (game.sound_muted && !last_muted_) ++mutes_;
  last_muted_ = game.sound_muted;

  const auto i = static_cast<size_t>(s);
  if (ticks_[i] == 0) first_[i] = tick;
  ++ticks_[i];
  if (s != current_ || (visits_[i] == 0)) ++visits_[i];
  current_ = s;
  return s;
}

void ScreenWatch::print_histogram(std::FILE* out) const {
  std::fprintf(out, "monkey: screens seen (ticks, visits, first tick):\n");
  for (size_t i = 0; i < ticks_.size(); ++i) {
    std::fprintf(
        out, "  %-14s %10llu %7llu %10llu\n", kNames[i], static_cast<unsigned long long>(ticks_[i]),
        static_cast<unsigned long long>(visits_[i]), static_cast<unsigned long long>(first_[i]));
  }
  std::fprintf(out, "  %-14s %10s %7llu\n", "sound muted", "",
               static_cast<unsigned long long>(mutes_));
}

void ScreenWatch::missing(char* out, size_t size) const {
  out[0] = '\0';
  for (size_t i = 1; i < ticks_.size(); ++i) {
    if (ticks_[i] != 0) continue;
    if (out[0]) std::strncat(out, ", ", size - std::strlen(out) - 1);
    std::strncat(out, kNames[i], size - std::strlen(out) - 1);
  }
}
