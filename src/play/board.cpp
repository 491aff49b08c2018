#include "play/board.h"

#include "gfx/sprites.h"
#include "play/level_table.h"
#include "state/game_vars.h"

const char BoardTemplate[kBoardEnd + 2] =
    "               "
    "       .       "
    "      . .      "
    "     . . .     "
    "    . . . .    "
    "   . . . . .   "
    "  . . . . . .  "
    " . . . . . . . "
    "               "
    "Z";

void build_board(char* map, int16_t level_round) {
  if (level_round > kLastLevelRound) level_round = kLastLevelRound;
  game.rule_type = level_rule_type(level_round);
  const char cube = (game.rule_type == 1 || game.rule_type == 3) ? '1' : '2';
  for (int i = 0; i < kBoardEnd; ++i) map[i] = BoardTemplate[i] == '.' ? cube : BoardTemplate[i];
  map[kBoardEnd] = 'Z';
}

static int cell_index(int16_t x, int16_t y) {
  return y / 24 * kBoardColumns + x / 16 - 1;
}

// Points outside the map's buffer (a fall to the bottom reaches y 240, a
// drift can cross x 0) read as empty instead of reading past it.
// Mended: a point outside the map (a fall below the last row, a drift past
// x 0) reads as an empty cell, and a cell written outside it is ignored.
char cell_at(int16_t x, int16_t y) {
  const int i = cell_index(x, y);
  if (i < 0 || i >= kBoardMapSize) return ' ';
  return game.current_map[i];
}

void set_cell(int16_t column, int16_t row, char c) {
  const int i = row * kBoardColumns + column;
  if (i < 0 || i >= kBoardEnd) return;
  game.current_map[i] = c;
}

void draw_cube(int16_t x, int16_t y, char c) {
  int16_t top_left;
  switch (c) {
    case '0':
      top_left = 3;
      break;
    case '1':
      top_left = 5;
      break;
    case '2':
      top_left = 7;
      break;
    default:
      return;
  }
  draw_sprite(x, y, top_left);
  draw_sprite(static_cast<int16_t>(x + 16), y, static_cast<int16_t>(top_left + 1));
  draw_sprite(x, static_cast<int16_t>(y + 16), 1);
  draw_sprite(static_cast<int16_t>(x + 16), static_cast<int16_t>(y + 16), 2);
}

void draw_board(const char* map) {
  for (int r = 0; r < kBoardRows - 1; ++r)
    for (int c = 0; c < kBoardColumns; ++c)
      draw_cube(static_cast<int16_t>(8 + 16 * c), static_cast<int16_t>(40 + 24 * r),
                map[r * kBoardColumns + c]);
}

int16_t board_cleared() {
  const char* map = game.current_map;
  for (int i = 0; i < kBoardMapSize && map[i] != 'Z'; ++i)
    if (map[i] == '1' || map[i] == '2') return 0;
  return 1;
}

// Only called for a cube cell, which lies inside the map.
static void change_cube(char to) {
  game.current_map[cell_index(game.hopper_x, game.hopper_y)] = to;
  draw_cube(static_cast<int16_t>(game.hopper_x - 8), static_cast<int16_t>(game.hopper_y + 40), to);
}

void land_on_cube() {
  // One read: a landing moves a cube by one step only.
  const char c = cell_at(game.hopper_x, game.hopper_y);
  if (c == '1') {
    change_cube('0');
    game.score += 25;
  } else if (c == '2') {
    change_cube('1');
    game.score += 15;
  } else if (c == '0') {
    if (game.rule_type == 3 || game.rule_type == 4)
      change_cube('1');
    else if (game.rule_type == 5)
      change_cube('2');
  }
}
