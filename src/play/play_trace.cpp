/*
 * Writes the play state to a trace through TraceWriter. Each hopper, round, mode and ride variable
 * of game is written as a field of its own name, with the current board map among them. A players
 * array follows, holding one object per PlayerVars record. Board maps go through trace_board,
 * which writes the first kBoardEnd characters only when the byte at kBoardEnd is the 'Z' end
 * marker.
 */
#include "play/play_trace.h"

#include "play/board.h"
#include "state/game_vars.h"
#include "state/trace_writer.h"

namespace {

// A map not built yet (no end marker) shows as an empty string.
void trace_board(TraceWriter& w, const char* key, const char* map) {
  // A null map and an unbuilt map both write an empty string. The 'Z' marker itself is never part
  // of the written string.
  if (map && map[kBoardEnd] == 'Z')
    w.field(key, map, kBoardEnd);
  else
    w.field(key, "");
}

}  // namespace

// GameVars under their own names, then both players' records.
void trace_play(TraceWriter& w) {
  w.field("hopper_x", game.hopper_x);
  w.field("hopper_y", game.hopper_y);
  w.field("hopper_state", game.hopper_state);
  w.field("hopper_sprite", game.hopper_sprite);
  w.field("hop_direction", game.hop_direction);
  w.field("arc_step", game.arc_step);
  w.field("fall_speed", game.fall_speed);
  w.field("landing_wait", game.landing_wait);
  w.field("move_divider", game.move_divider);
  w.field("move_request", game.move_request);
  w.field("last_landing_x", game.last_landing_x);
  w.field("last_landing_y", game.last_landing_y);
  // Only the board field depends on the map's state; every other field is written unconditionally.
  trace_board(w, "board", game.current_map);
  w.field("score", game.score);
  w.field("lives", game.lives);
  w.field("next_life_score", game.next_life_score);
  w.field("level_round", game.level_round);
  w.field("rule_type", game.rule_type);
  w.field("round_outcome", game.round_outcome);
  w.field("round_cleared", game.round_cleared);
  w.field("frame_counter", game.frame_counter);
  w.field("demo_mode", game.demo_mode);
  w.field("demo_script", game.demo_script);
  w.field("demo_step", game.demo_step);
  w.field("cheat_mode", game.cheat_mode);
  w.field("cheat_progress", game.cheat_progress);
  w.field("freeze_active", game.freeze_active);
  w.field("freeze_timer", game.freeze_timer);
  w.field("snake_lured", game.snake_lured);
  w.field("disk_flash", game.disk_flash);
  w.field("sound_muted", game.sound_muted);
  w.field("joystick_off", game.joystick_off);
  w.field("creature_variant", game.creature_variant);
  w.field("disk_count", game.disk_count);
  w.field("disk_spin", game.disk_spin);
  w.field("ride_state", game.ride_state);
  w.field("ride_x", game.ride_x);
  w.field("ride_y", game.ride_y);
  w.field("ride_dx", game.ride_dx);
  w.field("ride_dy", game.ride_dy);
  w.field("ride_count", game.ride_count);
  w.field("ride_timer", game.ride_timer);
  // One object per entry of players, in array order, each with the same keys as the record's
  // fields.
  w.begin_array("players");
  for (const PlayerVars& p : players) {
    w.begin_object();
    w.field("level_round", p.level_round);
    w.field("lives", p.lives);
    w.field("score", p.score);
    w.field("next_life_score", p.next_life_score);
    w.field("last_outcome", p.last_outcome);
    w.field("intro_shown", p.intro_shown);
    w.field("resume_x", p.resume_x);
    w.field("resume_y", p.resume_y);
    w.field("disk_count", p.disk_count);
    // Each player's saved board goes through the same marker check as the current map, so a player
    // whose board was never built shows an empty string.
    trace_board(w, "board", p.board);
    w.end_object();
  }
  w.end_array();
}
