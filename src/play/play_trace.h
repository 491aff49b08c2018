// The game variables of play for the runner's trace.
#pragma once

class TraceWriter;

// Hopper, round, board map, ride and both players' records.
void trace_play(TraceWriter& w);
