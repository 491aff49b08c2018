#include "play/level_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct ExpectedRow {
  int16_t level_round;
  int16_t rule;
  int16_t red[3];
  int16_t green;
  int16_t speed;
  int16_t creature;
  int16_t snake;
  int16_t walker;
  LevelColour colours[7];
};

// Rows copied by hand from the design tables: first and last rounds, the
// odd speeds, the zero red-ball delay, a row without walkers or green ball.
const ExpectedRow kRows[] = {
    {0,
     1,
     {180, 400, -1},
     -1,
     1,
     -1,
     500,
     -1,
     {{50, 65, 50},
      {10, 30, 10},
      {0, 50, 100},
      {80, 80, 0},
      {50, 10, 0},
      {0, 50, 100},
      {80, 80, 0}}},
    {1,
     1,
     {203, 409, 580},
     -1,
     5,
     -1,
     100,
     -1,
     {{43, 16, 0}, {90, 48, 0}, {0, 0, 100}, {100, 100, 54}, {0, 40, 0}, {0, 40, 0}, {80, 80, 0}}},
    {13,
     4,
     {536, 743, -1},
     1500,
     2,
     329,
     124,
     673,
     {{0, 0, 0}, {0, 0, 0}, {90, 44, 44}, {80, 80, 0}, {0, 0, 100}, {90, 44, 44}, {80, 80, 0}}},
    {24,
     5,
     {360, 0, -1},
     1100,
     2,
     855,
     330,
     673,
     {{80, 80, 0}, {43, 16, 0}, {0, 70, 72}, {0, 10, 60}, {58, 0, 60}, {0, 70, 72}, {0, 10, 60}}},
    {33,
     5,
     {203, 409, 580},
     -1,
     2,
     850,
     127,
     540,
     {{43, 16, 0},
      {90, 48, 0},
      {0, 80, 0},
      {100, 100, 54},
      {0, 0, 100},
      {0, 80, 0},
      {100, 100, 54}}},
    {35,
     5,
     {121, 870, -1},
     1070,
     2,
     258,
     367,
     0,
     {{90, 90, 90},
      {0, 10, 60},
      {0, 50, 100},
      {80, 80, 0},
      {58, 0, 60},
      {58, 0, 60},
      {0, 50, 100}}},
};

TEST(LevelTable, RowsMatchColumnByColumn) {
  for (const ExpectedRow& e : kRows) {
    SCOPED_TRACE(e.level_round);
    const int16_t L = e.level_round;
    EXPECT_EQ(level_rule_type(L), e.rule);
    for (int16_t b = 0; b < 3; ++b) EXPECT_EQ(level_red_ball_delay(L, b), e.red[b]) << "ball " << b;
    EXPECT_EQ(level_green_ball_delay(L), e.green);
    EXPECT_EQ(level_ball_speed_code(L), e.speed);
    EXPECT_EQ(level_creature_delay(L), e.creature);
    EXPECT_EQ(level_snake_delay(L), e.snake);
    EXPECT_EQ(level_walker_delay(L), e.walker);
    for (int16_t i = 0; i < 7; ++i) {
      EXPECT_EQ(level_colour(L, i).red, e.colours[i].red) << "colour " << i;
      EXPECT_EQ(level_colour(L, i).green, e.colours[i].green) << "colour " << i;
      EXPECT_EQ(level_colour(L, i).blue, e.colours[i].blue) << "colour " << i;
    }
  }
}

TEST(LevelTable, RuleTypesFollowTheLevels) {
  for (int16_t L = 0; L < kLevelRounds; ++L) {
    const auto expected = static_cast<int16_t>(L < 16 ? L / 4 + 1 : 5);
    EXPECT_EQ(level_rule_type(L), expected) << "level-round " << L;
  }
}

// The "Places" column of the disk table, as written there: Lk is the place
// left of pyramid row k, Rk the place right of it.
struct PlacesRow {
  int16_t level_round;
  const char* places;
};
const PlacesRow kPlaces[] = {
    {0, "L5, R5"},
    {1, "L6, R6"},
    {2, "L4, R6"},
    {3, "L1, R7"},
    {4, "L4, R1, R5"},
    {5, "L7, R1, R7"},
    {6, "L3, R6"},
    {7, "L2, R4"},
    {8, "L3, L5, R3, R4"},
    {9, "L3, L4, R4, R6"},
    {10, "L1, L3, R5"},
    {11, "R2, R5, R7"},
    {12, "L1, L4, L6, R2, R5, R7"},
    {13, "L1, L5, L6, R2, R6, R7"},
    {14, "L3, L5, R2, R3, R5"},
    {15, "L1, L2, R4, R7"},
    {16, "L1, L3, L6, R1, R3, R7"},
    {17, "L1, L5, L6, R2, R4, R5"},
    {18, "L3, L5, R1, R4, R7"},
    {19, "L2, L7, R1, R2, R6"},
    {20, "L1, L2, L3, R1, R3, R7"},
    {21, "L1, L5, R1, R4, R5"},
    {22, "L2, L6, R1, R4, R7"},
    {23, "L1, L4, L6, R1, R5, R7"},
    {24, "L2, L7, R2, R3, R7"},
    {25, "L2, L6, R1, R5, R7"},
    {26, "L2, L6, R1, R5, R7"},
    {27, "L2, L6, R1, R5, R7"},
    {28, "L2, L7, R2, R3, R7"},
    {29, "L2, L6, R1, R5, R7"},
    {30, "L2, L6, R1, R5, R7"},
    {31, "L2, L6, R1, R5, R7"},
    {32, "L2, L6, R1, R5, R7"},
    {33, "L2, L6, R1, R5, R7"},
    {34, "L2, L6, R1, R5, R7"},
    {35, "L2, L6, R1, R5, R7"},
};

TEST(LevelTable, EveryRowPlacesItsDisksAsListed) {
  for (const PlacesRow& p : kPlaces) {
    SCOPED_TRACE(p.level_round);
    std::istringstream in(p.places);
    std::string name;
    int16_t i = 0;
    while (in >> name) {
      if (name.back() == ',') name.pop_back();
      ASSERT_LT(i, level_disk_count(p.level_round));
      const int k = name[1] - '0';  // pyramid row 1..7
      const DiskPlace place = level_disk_place(p.level_round, i);
      // Left of row k: diagonally up-left of its leftmost cube (column 8 - k,
      // row k); right: up-right of its rightmost cube (column 6 + k).
      const int16_t column = static_cast<int16_t>(name[0] == 'L' ? 7 - k : 7 + k);
      EXPECT_EQ(place.column, column) << name;
      EXPECT_EQ(place.row, k - 1) << name;
      ++i;
    }
    EXPECT_EQ(i, level_disk_count(p.level_round));
  }
}

TEST(LevelTable, RowClamps) {
  // The last level's rounds use the disks of level-round 31; the speed
  // columns fall back to row 32 and every other column to row 35 past the end.
  for (int16_t L = 32; L <= 35; ++L) {
    EXPECT_EQ(disk_row(L), 31);
    EXPECT_EQ(level_disk_count(L), 5);
  }
  EXPECT_EQ(speed_row(36), 32);
  EXPECT_EQ(level_creature_delay(40), 724);
  EXPECT_EQ(level_row(40), 35);
  EXPECT_EQ(level_row(-3), 0);
}

}  // namespace
