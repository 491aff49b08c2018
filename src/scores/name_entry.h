// Name entry: a score that earns a place among the 23 shown entries goes into
// the table, and the player hops a ball over a letter grid to enter a name.
#pragma once

#include <cstdint>

#include "state/screens.h"

inline constexpr int16_t kNameEntrySeconds = 99;

// Places a 32-bit score in the table (below every equal or higher score,
// compared as unsigned) and runs the entry for player 1 or 2. Returns the
// place 0..22, or kNoPlace when the score did not earn one.
int16_t enter_high_score(int16_t player, int32_t score);

// The insertion alone: moves the lower entries down and returns the place,
// or kNoPlace; the new entry's own name and score are not written yet.
int16_t insert_high_score(int32_t score);

// Grid cell of a ball position.
int16_t grid_cell_at(int16_t x, int16_t y);

class TraceWriter;
// The name entry's state and whether the high-score file is open, for the
// runner's trace.
void trace_scores(TraceWriter& w);
