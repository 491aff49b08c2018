// A whole game for one or two players: turns, lives, levels, the level
// intro, the game over and the name entry, then the table.
#pragma once

#include <cstdint>

// Runs a game from the main menu and returns to it.
void play_game(int16_t number_of_players);
// One round of player 1 or 2: load, play, store, act on the outcome.
void player_round(int16_t player, int16_t number_of_players);
// After both players entered the table: the entry made first moves down one
// place when the later one went in at or above it.
void settle_high_score_places();
