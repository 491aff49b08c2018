// The computer-played demo round of the attract cycle: the first round of
// level 1, the hopper moved by one of two scripts taken in turn, the enemies
// by the random generator seeded the same way every time.
#pragma once

// One demo round. Enter released stops it (round_outcome 5), Esc ends it.
void play_demo();
