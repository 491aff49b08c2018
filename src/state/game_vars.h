// The shared state of play: GameVars, the two players' records, the round's
// small effects, and the code sets the routines exchange through them. Owned
// by play (the round, the hopper, the disks) and the game session, which
// loads and stores a player's record around each round.
#pragma once

#include <cstdint>

// How a round ended (game.round_outcome).
enum RoundOutcome : int16_t {
  kOutcomeRunning = 0,
  kOutcomeCleared = 1,
  kOutcomeContact = 2,
  kOutcomeQuit = 3,
  kOutcomeFell = 4,
  kOutcomeDemoStopped = 5,
  kOutcomeTurnStart = 99,
};

// What the hopper is doing (game.hopper_state).
enum HopperState : int16_t {
  kHopperOnPyramid = 1,
  kHopperFalling = 2,
  kHopperAtBottom = 5,
  kHopperRiding = 6,
  kHopperDropping = 7,
};

// Hop directions as hop_direction holds them, one bit each; 0 is standing.
// Named constants rather than an enum class: the level intro scripts and the
// trace keep the 16-bit codes.
inline constexpr int16_t kHopDownRight = 1;
inline constexpr int16_t kHopUpLeft = 2;
inline constexpr int16_t kHopDownLeft = 4;
inline constexpr int16_t kHopUpRight = 8;
inline constexpr int16_t kHopsDownward = kHopDownRight | kHopDownLeft;
inline constexpr int16_t kHopsUpward = kHopUpLeft | kHopUpRight;

inline constexpr int kBoardMapSize = 150;  // 136 used: 9 rows of 15, then 'Z'
inline constexpr int kDiskRecords = 17;

struct DiskRecord {
  int16_t column;
  int16_t row;
  int16_t x;
  int16_t y;
  int16_t present;
};

struct PlayerVars {
  int16_t level_round;
  int16_t lives;
  int32_t score;
  int32_t next_life_score;
  char board[kBoardMapSize];
  DiskRecord disks[kDiskRecords];
  int16_t disk_count;
  int16_t resume_x;
  int16_t resume_y;
  int16_t last_outcome;
  int16_t intro_shown;
};

struct GameVars {
  // hopper
  int16_t hopper_x;
  int16_t hopper_y;
  int16_t hopper_state;
  int16_t hopper_sprite;
  int16_t hop_direction;
  int16_t arc_step;
  int16_t fall_speed;
  int16_t landing_wait;
  int16_t move_divider;
  int16_t move_request;
  int16_t last_landing_x;
  int16_t last_landing_y;
  // round
  int16_t round_outcome;
  int16_t round_cleared;
  int32_t frame_key;
  uint16_t frame_counter;
  char* current_map;
  int16_t level_round;
  int16_t rule_type;
  int32_t score;
  int16_t lives;
  int32_t next_life_score;
  // modes and flags
  int16_t demo_mode;
  int16_t demo_script;
  int16_t demo_step;
  int16_t cheat_mode;
  int16_t cheat_progress;
  int16_t freeze_active;
  int16_t freeze_timer;
  int16_t snake_lured;
  int16_t disk_flash;
  int16_t sound_muted;
  int16_t joystick_off = 1;  // off until switched on in the controls menu
  int16_t creature_variant;
  // the live disk table and the ride
  DiskRecord disks[kDiskRecords];
  int16_t disk_count;
  int16_t ride_state;
  int16_t ride_x;
  int16_t ride_y;
  int16_t ride_dx;
  int16_t ride_dy;
  int16_t ride_count;
  int16_t ride_timer;
  int16_t disk_spin;
};

// What the round shows besides the actors, and the curse pick.
struct RoundEffects {
  // The arrows beside the target-colour sample: phase 0..2, timer 0..20.
  int16_t glyph_phase;
  int16_t glyph_timer;
  // The panel colour cycle: timer 0..4, phase 0..5.
  int16_t cycle_timer;
  int16_t cycle_phase;
  // Picks the curse after a lost life: 0..3, never reset in play.
  int16_t curse_counter;
};

extern GameVars game;
extern PlayerVars players[2];  // players[0] is player 1
extern RoundEffects effects;

// A player's record (1 or 2) into GameVars before their round: level-round,
// score, lives and the score of the next extra life.
void load_player_record(int16_t player);
// GameVars back into the player's record after the round, with the disks.
void store_player_record(int16_t player);

// Copy the live disk table into player 1's or 2's disk set, and back.
void save_player_disks(int16_t player);
void restore_player_disks(int16_t player);
