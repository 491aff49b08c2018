// The game's one random generator: R250 (taps 103 and 250), filled through a
// congruential step when it is seeded. The demo reseeds it so each demo plays
// the same; games draw from wherever it stands.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kRandomWords = 250;

extern std::array<uint16_t, kRandomWords> random_table;
extern int16_t random_index;
extern uint32_t seed_state;

// Refills the table from the seed and sets the index to 0.
void seed_random(uint16_t seed);
// The next 16-bit value; callers take its lowest bit, low 3 bits or low byte.
uint16_t draw_random();
// Puts the table back to the program-start words, index 0.
void reset_random();
