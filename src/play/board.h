// The pyramid as a BoardMap: 9 rows of 15 characters and an end 'Z'. Each cube
// cell holds the state of its top face ('0' target colour, '1', '2'); 'S' is a
// disk waiting beside the pyramid, ' ' is empty.
#pragma once

#include <cstdint>

inline constexpr int kBoardColumns = 15;
inline constexpr int kBoardRows = 9;
inline constexpr int kBoardEnd = kBoardColumns * kBoardRows;  // index of the 'Z'

// '.' a cube, ' ' empty; rows 0 and 8 empty; then 'Z' (136 characters).
extern const char BoardTemplate[kBoardEnd + 2];

// Fills a map for the level-round (held to 35) and sets game.rule_type.
void build_board(char* map, int16_t level_round);
// The cell under the reference point (x, y) of current_map.
char cell_at(int16_t x, int16_t y);
void set_cell(int16_t column, int16_t row, char c);
// One cube in the state of `c` with its top-left corner at (x, y); nothing
// for characters other than '0', '1', '2'.
void draw_cube(int16_t x, int16_t y, char c);
// Rows 0..7 of the map, cell (c, r) at (8 + 16 c, 40 + 24 r).
void draw_board(const char* map);
// 1 when current_map holds no '1' and no '2' before its 'Z'.
int16_t board_cleared();
// The cube part of a landing at (hopper_x, hopper_y): changes the cube by one
// step of the round's rule, redraws it and scores.
void land_on_cube();
