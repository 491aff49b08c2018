// A whole game for one or two players: turns, lives, levels, the bonus, the
// level intro and the life-lost scene.
#pragma once

#include <cstdint>

// High-score places the name entry gave each player, or 255 for none.
extern int16_t place1;
extern int16_t place2;
// Which player's name went into the table first (1 or 2), or 0.
extern int16_t first_entry_player;

// After both players entered the table: the entry made first moves down one
// place when the later one went in at or above it.
void settle_high_score_places();
// Picks the curse after a lost life: 0..3, never reset.
extern int16_t curse_counter;

// Runs a game from the main menu and returns to it.
void play_game(int16_t number_of_players);
// One round of player 1 or 2: load, play, store, act on the outcome.
void player_round(int16_t player, int16_t number_of_players);

// Not in demos: an extra life once the score reaches next_life_score.
void extra_life_check();
// The lives column: up to 8 icons, the cheat-mode icon while cheating.
void show_lives(int16_t count);
// The pause and curse balloon after a contact.
void life_lost_scene();
// The bonus of a cleared round and 50 for each disk still waiting.
void bonus_count(int16_t player);
// The level intro screen of level index 0..8.
void level_intro(int16_t level, int16_t number_of_players, int16_t player);
// The block-letter PYRAHOP of the intro screen.
void draw_title_logo();
// Level-round after a cleared one: the last level's rounds repeat.
int16_t next_level_round(int16_t level_round);
