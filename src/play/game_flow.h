// A whole game for one or two players: turns, lives, levels, the bonus, the
// level intro and the life-lost scene.
#pragma once

#include <cstdint>

// Runs a game from the main menu and returns to it.
void play_game(int16_t number_of_players);

// Not in demos: an extra life once the score reaches next_life_score.
void extra_life_check();
// The lives column: up to 8 icons, the cheat-mode icon while cheating.
void show_lives(int16_t count);
