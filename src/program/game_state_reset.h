// The one reset of the game's state to its program-start values: start-up
// calls it, and so does every test fixture before it sets up its case.
#pragma once

// Every record of state/game_state.h back to its initial values, and the
// machine services' own state: the keyboard, the joystick's counts, the text
// cursor and the random generator.
void reset_game_state();
