// The computer-played demo round of the attract cycle: the first round of
// level 1, the hopper following one of two move scripts (demo_scripts, read
// by the hopper), the enemies following the random generator reseeded with a
// fixed value, so each demo with the same script plays out the same way.
#pragma once

#include <cstdint>

// The seed the demo gives the random generator before its spawns.
inline constexpr uint16_t kDemoSeed = 2145;

// One demo round. Ends with the round's own outcome in game.round_outcome:
// 5 when Enter was released (the sound is stopped), with frame_key 1 after
// Esc; after a demo that ran to its end the other script is due next time.
void play_demo();
