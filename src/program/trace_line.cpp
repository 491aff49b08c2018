/*
 * Builds one trace line as a single object: the tick and frame key, then each subsystem writes its
 * own fields.
 */
#include "program/trace_line.h"

#include "front/attract_cycle.h"
#include "front/options_menus.h"
#include "input/keyboard.h"
#include "play/enemy_trace.h"
#include "play/play_trace.h"
#include "scores/name_entry.h"
#include "sound/sound_card.h"
#include "state/game_vars.h"
#include "state/trace_writer.h"

void append_trace_line(std::string& out, uint64_t tick) {
  TraceWriter w(out);
  w.begin_object();
  w.field("tick", static_cast<int64_t>(tick));
  w.field("frame_key", game.frame_key);
  // Reordering these calls changes every line, and with it the trace hash.
  trace_keyboard(w);
  trace_play(w);
  trace_enemies(w);
  trace_sound(w);
  trace_front(w);
  trace_attract(w);
  trace_scores(w);
  w.end_object();
}
