/*
 * Writes the enemies' state into a TraceWriter. Each actor becomes an object with the same ten
 * fields. The red balls and the walkers become arrays of those objects, the snake's fields are
 * written flat, and the disk records in use become an array. The order of the writer calls is the
 * order of the output, so a field added in the middle moves every key after it.
 */
#include "play/enemy_trace.h"

#include "play/actors.h"
#include "play/round_loop.h"
#include "play/snake.h"
#include "play/walkers.h"
#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/trace_writer.h"

namespace {

// key is nullptr for array elements, which are written without a name.
void actor(TraceWriter& w, const char* key, const Actor& a) {
  w.begin_object(key);
  w.field("state", a.state);
  w.field("x", a.x);
  w.field("y", a.y);
  w.field("delay", a.delay);
  w.field("sprite", a.sprite);
  w.field("dir", a.dir);
  w.field("step", a.step);
  w.field("substep", a.substep);
  w.field("anim", a.anim);
  w.field("speed", a.speed);
  w.end_object();
}

}  // namespace

// The enemies under their own names; the ride and the freeze are GameVars
// and go with the play variables.
void trace_enemies(TraceWriter& w) {
  w.begin_array("red_balls");
  for (const Actor& a : enemies.red_balls) actor(w, nullptr, a);
  w.end_array();
  actor(w, "green_ball", enemies.green_ball);
  actor(w, "creature", enemies.creature);
  w.field("ball_speed_code", enemies.ball_speed_code);
  w.field("walker_count", enemies.walker_count);
  w.begin_array("walkers");
  // Every walker record is written, including those beyond walker_count.
  for (const Actor& a : enemies.walkers) actor(w, nullptr, a);
  w.end_array();
  w.field("walker_sound_turn", enemies.walker_sound_turn);
  w.field("snake_state", snake.snake_state);
  w.field("snake_x", snake.snake_x);
  w.field("snake_y", snake.snake_y);
  w.field("snake_sprite", snake.snake_sprite);
  w.field("snake_dir", snake.snake_dir);
  w.field("snake_step", snake.snake_step);
  w.field("snake_substep", snake.snake_substep);
  w.field("snake_wait", snake.snake_wait);
  w.field("snake_speed", snake.snake_speed);
  w.begin_array("disks");
  // Uses the same clamp as disks_in_use, so only the records in use are written, present or not.
  const int n =
      game.disk_count < 0 ? 0 : (game.disk_count > kDiskRecords ? kDiskRecords : game.disk_count);
  for (int i = 0; i < n; ++i) {
    const DiskRecord& d = game.disks[i];
    w.begin_object();
    w.field("column", d.column);
    w.field("row", d.row);
    w.field("x", d.x);
    w.field("y", d.y);
    w.field("present", d.present);
    w.end_object();
  }
  w.end_array();
  // contact_code comes last and reflects any change contact_sound made to it.
  w.field("contact_code", enemies.contact_code);
}
