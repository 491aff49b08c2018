#include "scores/name_entry.h"

#include <cstring>

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "platform/machine.h"
#include "play/hopper.h"
#include "play/player_keys.h"
#include "scores/high_scores.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/options.h"
#include "state/screens.h"
#include "state/sound_channels.h"
#include "state/trace_writer.h"

namespace {

constexpr int16_t kBallLanded = 23;  // 22 is the ball in flight
constexpr int16_t kBallSaveSlot = 1;

// The grid: rows at y 144..208, 16 apart; even rows start at x 20, odd rows
// at 36, cells 32 apart. ERASE and DONE are the last two cells of row 4.
constexpr int16_t kGridTop = 144;
constexpr int16_t kGridBottom = 208;
constexpr int16_t kGridLeft = 20;
constexpr int16_t kGridRight = 196;
constexpr int16_t kEraseX = 148;
constexpr int16_t kDoneX = 180;
constexpr int16_t kCellSpace = 26;
constexpr int16_t kCellDot = 27;
constexpr int16_t kCellErase = 28;
constexpr int16_t kCellDone = 29;

// The hop between two diagonal neighbours: 16 pixels across and 16 down.
constexpr int16_t entry_arc_dy[kArcSteps] = {-2, -2, -2, -1, -1, -1, 0, 1, 1,
                                             1,  1,  2,  2,  3,  3,  3, 4, 4};
constexpr int16_t entry_arc_dx[kArcSteps] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0, 1};

struct Entry {
  char name[4];
  int16_t letters;
  int16_t hop_start_step;
};

bool on_icon(int16_t x, int16_t y) {
  return y == kGridBottom && (x == kEraseX || x == kDoneX);
}

void draw_selection_bar(const char* bar) {
  if (!on_icon(game.hopper_x, game.hopper_y)) {
    draw_text(bar, static_cast<int16_t>(game.hopper_x + 4),
              static_cast<int16_t>(game.hopper_y + 16), 255);
  }
}

// The erase icon is '{' over '|', the done icon '}' over '~', drawn in their
// own colours.
void draw_icon(int16_t x, int16_t y, char top, char bottom) {
  draw_glyph(x, y, top, 255);
  draw_glyph(x, static_cast<int16_t>(y + 8), bottom, 255);
}

void draw_screen(int16_t place) {
  constexpr int16_t kLetterCells[7] = {94, 95, 96, 94, 97, 98, 97};  // H I T H E R E
  constexpr int16_t kLetterX[7] = {56, 72, 96, 112, 128, 144, 160};
  for (int i = 0; i < 7; ++i) draw_sprite(kLetterX[i], 24, kLetterCells[i]);

  draw_text("WELCOME TO THE NOSER ELITE !", 16, 64, 3);
  draw_text("    YOUR RANKING IS ", 16, 72, 3);
  draw_two_digits(place + 1, 176, 72, 9);
  // Kept on purpose: "LONG WAYS" and "JOYSTIC", spelt as they always were.
  draw_text("ITS A LONG WAYS TO THE TOP", 16, 88, 3);
  draw_text("  JOYSTIC/KEYS TO MOVE   ", 16, 104, 3);
  draw_text("SELECT LETTER WITH ENTER ", 16, 112, 3);
  draw_text(" USE   TO     USE   WHEN", 16, 128, 3);
  draw_text("       ERASE        DONE", 16, 136, 3);
  draw_icon(56, 128, '{', '|');
  draw_icon(160, 128, '}', '~');

  draw_text(" A   B   C   D   E   F  ", 16, 152, 3);
  draw_text("   G   H   I   J   K   L", 16, 168, 3);
  draw_text(" M   N   O   P   Q   R  ", 16, 184, 3);
  draw_text("   S   T   U   V   W   X", 16, 200, 3);
  draw_text(" Y   Z       .   R   E  ", 16, 216, 3);
  draw_icon(152, 216, '{', '|');
  draw_icon(184, 216, '}', '~');
}

// Mended: a key of 0 (from a damaged keys file) matches nothing, rather
// than "no key pressed", which would hop the ball forever.
bool is_key(int16_t key, int16_t wanted) {
  return key != 0 && key == wanted;
}

// One frame of the ball: start a hop, follow its arc, wrap at the edges, land.
void move_ball(int16_t player, Entry& e) {
  const int16_t key = pressed_key();
  joystick_direction();
  const int16_t* keys = options.player_keys[player == 2 ? 1 : 0];

  if (game.hop_direction == 0) {
    // A later match overrides an earlier one.
    int16_t direction = 0;
    int16_t step = 0;
    if (is_key(key, keys[2]) || game.move_request == 'U') {
      direction = kHopUpLeft;
      step = 17;
    }
    if (is_key(key, keys[0]) || game.move_request == 'R') {
      direction = kHopUpRight;
      step = 17;
    }
    if (is_key(key, keys[1]) || game.move_request == 'D') {
      direction = kHopDownRight;
      step = 0;
    }
    if (is_key(key, keys[3]) || game.move_request == 'L') {
      direction = kHopDownLeft;
      step = 0;
    }
    if (direction != 0) {
      game.hop_direction = direction;
      game.arc_step = step;
      e.hop_start_step = step;
      game.last_landing_x = game.hopper_x;
      game.last_landing_y = game.hopper_y;
      draw_selection_bar(" ");
      return;
    }
  }

  if (game.arc_step < 0 || game.arc_step > 17) {
    // Kept on purpose: off the left or right end of a row, the same hop again
    // from just outside the other edge, so the ball shows briefly far away.
    bool wrapped = false;
    if (game.hopper_x < kGridLeft) {
      game.hopper_x = 212;
      wrapped = true;
    } else if (game.hopper_x > kGridRight) {
      game.hopper_x = 4;
      wrapped = true;
    }
    if (wrapped) {
      game.arc_step = e.hop_start_step;
      game.hopper_y = game.last_landing_y;
      return;
    }
    // Kept on purpose: off the top or bottom row, the hop again from beyond
    // the other row, keeping the horizontal position reached.
    if (game.hopper_y < kGridTop) {
      game.hopper_y = 224;
      wrapped = true;
    } else if (game.hopper_y > kGridBottom) {
      game.hopper_y = 128;
      wrapped = true;
    }
    if (wrapped) {
      game.arc_step = e.hop_start_step;
      game.last_landing_y = game.hopper_y;
      return;
    }
    game.hop_direction = 0;
    game.arc_step = 0;
    game.hopper_sprite = static_cast<int16_t>(game.hopper_sprite + 1);
    play_sample(sound.channel_a, kSamplePzJump);
    scores.grid_cell = grid_cell_at(game.hopper_x, game.hopper_y);
  } else if (game.hop_direction != 0) {
    game.hopper_sprite = 22;
  }

  // The ball moves two frames out of three.
  if (game.move_divider == 2) {
    game.move_divider = 0;
    return;
  }
  game.move_divider = static_cast<int16_t>(game.move_divider + 1);
  apply_arc_step(entry_arc_dx, entry_arc_dy);
}

// Three characters entered: the ball goes onto DONE.
void full_name_rule(Entry& e) {
  if (e.letters < 3) return;
  // The bar under the letter just chosen would otherwise stay behind.
  draw_selection_bar(" ");
  game.hopper_x = kDoneX;
  game.hopper_y = kGridBottom;
  scores.grid_cell = grid_cell_at(game.hopper_x, game.hopper_y);
}

void add_character(Entry& e, char c) {
  if (e.letters >= 3) return;
  e.name[e.letters] = c;
  e.letters = static_cast<int16_t>(e.letters + 1);
  full_name_rule(e);
}

void select_cell(Entry& e) {
  if (scores.grid_cell <= 25) {
    add_character(e, static_cast<char>('A' + scores.grid_cell));
    return;
  }
  // Tested one after the other: a space or '.' that completes the name moves
  // the ball onto DONE, and the DONE test below then ends the entry.
  if (scores.grid_cell == kCellSpace) add_character(e, ' ');
  if (scores.grid_cell == kCellDot) add_character(e, '.');
  if (scores.grid_cell == kCellErase) {
    e.letters = static_cast<int16_t>(e.letters > 0 ? e.letters - 1 : 0);
    e.name[e.letters] = ' ';
  }
  if (scores.grid_cell == kCellDone) scores.name_entry_active = 0;
}

// Bit 0: button 1 held; never while the joystick is switched off.
bool fire_pressed() {
  return (joystick_buttons() & 1) != 0;
}

void keep_entry(int16_t place, int32_t score, const Entry& e) {
  high_score_table.scores[place] = score;
  std::memcpy(high_score_table.names[place], e.name, 3);
  high_score_table.names[place][3] = '\0';
  save_high_score_entry(place);
  scores.name_entry_active = 0;
}

}  // namespace

int16_t grid_cell_at(int16_t x, int16_t y) {
  return static_cast<int16_t>((x - kGridLeft) / 32 + ((y - kGridTop) / 16) * 6);
}

int16_t insert_high_score(int32_t score) {
  static_assert(kNoPlace == kNoHighlight);
  return insert_score(high_score_table, score);
}

int16_t enter_high_score(int16_t player, int32_t score) {
  clear_backbuffer();
  Entry e{{' ', ' ', ' ', ' '}, 0, 0};
  scores.grid_cell = 0;
  load_game_palette();
  const int16_t place = insert_high_score(score);
  if (place == kNoPlace) return kNoPlace;

  draw_screen(place);

  reset_hopper();
  game.hopper_x = kGridLeft;
  game.hopper_y = kGridTop;
  game.hopper_sprite = kBallLanded;
  scores.name_entry_active = 1;
  int16_t frames_to_next_second = 60;
  int16_t seconds_left = kNameEntrySeconds;
  game.frame_key = 0;

  try {
    while (game.frame_key != kScanEsc && scores.name_entry_active != 0 && seconds_left > 0) {
      game.frame_key = pressed_key();
      for (int i = 0; i < 3; ++i) {
        const int16_t x = static_cast<int16_t>(112 + 8 * i);
        draw_glyph(x, 240, static_cast<uint8_t>(e.name[i]), 7);
        draw_glyph(x, 248, i <= e.letters ? '(' : ' ', 255);
      }
      const int16_t ball_y = static_cast<int16_t>(game.hopper_y - 8);
      save_background(game.hopper_x, ball_y, kBallSaveSlot);
      draw_sprite(game.hopper_x, ball_y, game.hopper_sprite);
      if (game.hop_direction == 0) draw_selection_bar("(");
      draw_text("TIME:", 16, 248, 3);
      draw_two_digits(seconds_left, 56, 248, 3);
      wait_retrace();
      present();

      frames_to_next_second = static_cast<int16_t>(frames_to_next_second - 1);
      if (frames_to_next_second == 0) {
        frames_to_next_second = 60;
        seconds_left = static_cast<int16_t>(seconds_left - 1);
      }
      restore_background(game.hopper_x, ball_y, kBallSaveSlot);

      move_ball(player, e);
      if (game.hop_direction != 0) continue;

      // Kept on purpose: the waits for fire and Enter to be let go stop the 99-second clock.
      if (game.frame_key == kScanEnter || fire_pressed()) {
        while (fire_pressed()) idle_step();
        select_cell(e);
      }
      // One selection per stroke of Enter.
      while (game.frame_key == kScanEnter) {
        game.frame_key = pressed_key();
        if (game.frame_key == kScanEnter) idle_step();
      }
    }
  } catch (const platform::QuitRequested&) {
    // The window closed (or the run ended) during the entry: the score is
    // kept and saved all the same before the program ends.
    keep_entry(place, score, e);
    throw;
  }
  // Esc, DONE or the time limit: the score is kept with whatever name was entered.
  keep_entry(place, score, e);
  return place;
}

void trace_scores(TraceWriter& w) {
  w.begin_object("scores");
  w.field("grid_cell", scores.grid_cell);
  w.field("name_entry_active", scores.name_entry_active);
  w.field("file_open", high_score_file_open ? 1 : 0);
  w.end_object();
}
