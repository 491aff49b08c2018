#include "play/play_trace.h"

#include "frame/game_vars.h"
#include "frame/trace.h"
#include "play/board.h"

namespace {

// A map not built yet (no end marker) shows as an empty string.
void trace_board(TraceWriter& w, const char* key, const char* map) {
  if (map && map[kBoardEnd] == 'Z') w.field(key, map, kBoardEnd);
  else w.field(key, "");
}

}  // namespace

void trace_play(TraceWriter& w) {
  w.begin_object("hopper");
  w.field("x", game.hopper_x);
  w.field("y", game.hopper_y);
  w.field("state", game.hopper_state);
  w.field("sprite", game.hopper_sprite);
  w.field("direction", game.hop_direction);
  w.field("arc_step", game.arc_step);
  w.field("fall_speed", game.fall_speed);
  w.field("landing_wait", game.landing_wait);
  w.field("move_divider", game.move_divider);
  w.field("last_landing_x", game.last_landing_x);
  w.field("last_landing_y", game.last_landing_y);
  w.end_object();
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
  w.field("cheat_mode", game.cheat_mode);
  w.field("freeze_active", game.freeze_active);
  w.field("disk_flash", game.disk_flash);
  w.begin_object("ride");
  w.field("state", game.ride_state);
  w.field("x", game.ride_x);
  w.field("y", game.ride_y);
  w.field("disk_count", game.disk_count);
  w.end_object();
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
    trace_board(w, "board", p.board);
    w.end_object();
  }
  w.end_array();
}
