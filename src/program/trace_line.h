// The runner's trace line: the tick, then each subsystem's own part, in the
// order the trace has always had.
#pragma once

#include <cstdint>
#include <string>

// Appends one line (no trailing newline) with the tick and the game state.
void append_trace_line(std::string& out, uint64_t tick);
