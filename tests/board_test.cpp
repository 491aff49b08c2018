/*
 * Checks the board routines on players[0].board, which SetUp also installs as game.current_map.
 * The map is 15 cells wide, so column c of row r sits at index r * 15 + c, and cell_at reads pixel
 * (16 * c + 16, 24 * r). 'Z' ends the map at kBoardEnd. Tests build a level-round's board, place
 * the hopper with stand_on, then call land_on_cube or board_cleared and inspect cells and score.
 */
#include "play/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "program/game_state_reset.h"
#include "state/game_vars.h"

namespace {

class Board : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    game.current_map = players[0].board;
  }
  char* map() { return players[0].board; }
  int count(char c) { return static_cast<int>(std::count(map(), map() + kBoardEnd, c)); }
  // Stands the hopper on cube (column, row).
  void stand_on(int16_t column, int16_t row) {
    // Inverse of cell_at's mapping: column 7 row 1 gives (128, 24), the top cube.
    game.hopper_x = static_cast<int16_t>(16 * column + 16);
    game.hopper_y = static_cast<int16_t>(24 * row);
  }
};

// Rules rise every four level-rounds at the points checked (0, 4, 8, 12, 16) and stay 5 at 40. The
// 28 cubes are 1 + 2 + ... + 7, row r holding r cubes two columns apart.
TEST_F(Board, BuildsTheStartStateOfTheRule) {
  struct Case {
    int16_t level_round;
    int16_t rule;
    char cube;
  } cases[] = {{0, 1, '1'}, {4, 2, '2'}, {8, 3, '1'}, {12, 4, '2'}, {16, 5, '2'}, {40, 5, '2'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level_round);
    build_board(map(), c.level_round);
    EXPECT_EQ(game.rule_type, c.rule);
    EXPECT_EQ(count(c.cube), 28);
    EXPECT_EQ(count(' '), kBoardEnd - 28);
    EXPECT_EQ(map()[kBoardEnd], 'Z');
    // Cubes stand where the template has them: row r, columns 8 - r .. 6 + r.
    for (int r = 1; r <= 7; ++r)
      for (int col = 8 - r; col <= 6 + r; col += 2)
        EXPECT_EQ(map()[r * 15 + col], c.cube) << r << "," << col;
  }
}

// (128, 24) maps to index 1 * 15 + 7 = 22. (112, 0) is row 0, column 6, index 6.
TEST_F(Board, CellAtUsesTheReferencePoint) {
  build_board(map(), 0);
  map()[22] = '0';  // mark the top cube
  EXPECT_EQ(cell_at(128, 24), '0');
  map()[7 * 15 + 13] = '2';
  EXPECT_EQ(cell_at(16 * 13 + 16, 24 * 7), '2');
  EXPECT_EQ(cell_at(112, 0), ' ');    // row 0, above the top cube
  EXPECT_EQ(cell_at(128, 240), ' ');  // a fall to the bottom reads outside the map
  set_cell(2, 4, 'S');
  EXPECT_EQ(map()[4 * 15 + 2], 'S');
}

// In every rule '2' turns to '1' for 15 points and '1' to '0' for 25. On '0', rules 1 and 2 leave
// it, rules 3 and 4 return it to '1', and rule 5 returns it to '2', all without points.
TEST_F(Board, LandingFollowsTheFiveRules) {
  struct Case {
    int16_t rule;
    char before;
    char after;
    int32_t points;
  } cases[] = {
      {1, '2', '1', 15}, {1, '1', '0', 25}, {1, '0', '0', 0},  {2, '2', '1', 15}, {2, '1', '0', 25},
      {2, '0', '0', 0},  {3, '2', '1', 15}, {3, '1', '0', 25}, {3, '0', '1', 0},  {4, '2', '1', 15},
      {4, '1', '0', 25}, {4, '0', '1', 0},  {5, '2', '1', 15}, {5, '1', '0', 25}, {5, '0', '2', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rule " << c.rule << " on '" << c.before << "'");
    build_board(map(), 0);
    game.rule_type = c.rule;
    game.score = 1000;
    stand_on(9, 5);
    map()[5 * 15 + 9] = c.before;
    land_on_cube();
    EXPECT_EQ(map()[5 * 15 + 9], c.after);
    EXPECT_EQ(game.score, 1000 + c.points);
    EXPECT_EQ(count('1') + count('2') + count('0'), 28);  // no other cube touched
  }
}

// Level-round 16 starts the top cube at '2'; the '0' to '2' step adds nothing, so three landings
// score 15 + 25 + 15.
TEST_F(Board, RuleFiveCyclesThroughAllStates) {
  build_board(map(), 16);
  stand_on(7, 1);
  const char seen[] = {'1', '0', '2', '1'};
  for (char expected : seen) {
    land_on_cube();
    EXPECT_EQ(cell_at(128, 24), expected);
  }
  EXPECT_EQ(game.score, 15 + 25 + 15);
}

TEST_F(Board, EmptyAndDiskCellsAreLeftToTheHopper) {
  build_board(map(), 0);
  set_cell(2, 4, 'S');
  stand_on(2, 4);
  land_on_cube();
  stand_on(7, 0);
  land_on_cube();
  EXPECT_EQ(map()[4 * 15 + 2], 'S');
  EXPECT_EQ(map()[7], ' ');
  EXPECT_EQ(game.score, 0);
}

// board_cleared gives 1 only when no '1' or '2' remains before kBoardEnd. 'S' disk cells do not
// count, and bytes past the end marker are ignored.
TEST_F(Board, ClearedIgnoresDisksAndSeesEveryUnfinishedCube) {
  build_board(map(), 0);
  set_cell(2, 4, 'S');
  set_cell(12, 4, 'S');
  EXPECT_EQ(board_cleared(), 0);
  std::replace(map(), map() + kBoardEnd, '1', '0');
  EXPECT_EQ(board_cleared(), 1);  // disks still wait
  map()[7 * 15 + 13] = '2';       // last cube of the bottom row
  EXPECT_EQ(board_cleared(), 0);
  map()[7 * 15 + 13] = '1';
  EXPECT_EQ(board_cleared(), 0);
  map()[7 * 15 + 13] = '0';
  // Anything after the end marker is not part of the map.
  map()[kBoardEnd + 3] = '1';
  EXPECT_EQ(board_cleared(), 1);
}

}  // namespace
