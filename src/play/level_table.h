// The LevelTable: every parameter of play that depends on the level-round
// (0..35): cube rule, enemy delays, ball speed, disks and the seven colours.
// Read-only; readers go through the row helpers so the stored clamps apply.
#pragma once

#include <cstdint>

inline constexpr int kLevelRounds = 36;
inline constexpr int kLastLevelRound = 35;
inline constexpr int kDiskPlaces = 14;

// One colour, each component in percent 0..100.
struct LevelColour {
  int16_t red;
  int16_t green;
  int16_t blue;
};

struct LevelRow {
  int16_t rule_type;          // 1..5, how landings change cubes
  int16_t red_ball_delay[3];  // frames; negative = that ball is absent
  int16_t green_ball_delay;   // negative = absent
  int16_t ball_speed_code;    // 1, 2 or 5
  int16_t creature_delay;     // negative = absent
  int16_t snake_delay;
  int16_t walker_delay;    // 0 or negative = no walkers
  int16_t disk_count;      // stored 0 in rows 32..35, read through the clamp
  int16_t disk_places[7];  // indices into disk_place_table; unused ones hold 0
  LevelColour colours[7];  // left side, right side, top '1', top '0', top '2', disk, disk
};

struct DiskPlace {
  int16_t column;
  int16_t row;
};

extern const LevelRow LevelTable[kLevelRounds];
// Index k 0..6: left of pyramid row k + 1, cell (6 - k, k); 7 + k: right of it, (8 + k, k).
extern const DiskPlace disk_place_table[kDiskPlaces];
// The palette entries that receive the seven level colours, in order.
extern const int16_t level_colour_entries[7];

// Row read for level-round L, for the columns read at L. L is 0..35 in play;
// anything outside is held to the table so a stray value cannot read past it.
int16_t level_row(int16_t level_round);
// Row of ball_speed_code, creature_delay and snake_delay: L, or 32 above 35.
int16_t speed_row(int16_t level_round);
// Row of disk_count and disk_places: min(L, 31).
int16_t disk_row(int16_t level_round);

int16_t level_rule_type(int16_t level_round);
int16_t level_red_ball_delay(int16_t level_round, int16_t ball);  // ball 0..2
int16_t level_green_ball_delay(int16_t level_round);
int16_t level_ball_speed_code(int16_t level_round);
int16_t level_creature_delay(int16_t level_round);
int16_t level_snake_delay(int16_t level_round);
int16_t level_walker_delay(int16_t level_round);
int16_t level_disk_count(int16_t level_round);
// Place i (0-based, below the disk count) of the level-round's disks.
DiskPlace level_disk_place(int16_t level_round, int16_t i);
const LevelColour& level_colour(int16_t level_round, int16_t i);  // i 0..6
