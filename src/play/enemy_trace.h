// The enemies' part of a trace line, one "enemies" object: actors, walkers,
// snake, disks and the ride, the contact code, the freeze and the lure.
#pragma once

class TraceWriter;

void trace_enemies(TraceWriter& w);
