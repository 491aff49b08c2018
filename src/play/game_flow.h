// Between the rounds of a game: extra lives, the lives column, the
// life-lost scene and the bonus of a cleared round.
#pragma once

#include <cstdint>

// Not in demos: an extra life once the score reaches next_life_score.
void extra_life_check();
// The lives column: up to 8 icons, the cheat-mode icon while cheating.
void show_lives(int16_t count);
// The pause and curse balloon after a contact.
void life_lost_scene();
// The curse balloon over the hopper, its top row at y = top, and the next
// of the curses (effects.curse_counter) on channel A.
void curse_balloon(int16_t top);
// The bonus of a cleared round and 50 for each disk still waiting.
void bonus_count(int16_t player);
// Level-round after a cleared one: the last level's rounds repeat.
int16_t next_level_round(int16_t level_round);
