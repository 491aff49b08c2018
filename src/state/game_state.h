// The whole state of the game in one place: each record says in its own
// header what it holds and who owns it. One game thread, plain records; the
// program-start values are the records' own initial values, and
// reset_game_state() (program/game_state_reset.h) puts them all back.
//
//   game, players, effects   state/game_vars.h       play, the game session
//   enemies, snake           state/enemies.h         play
//   attract, title_animation,
//   scores                   state/screens.h         front/, scores/
//   options                  state/options.h         the options menus
//   sound                    state/sound_channels.h  sound/
//
// The machine services keep their own small state beside their code: the
// keyboard (input/keyboard.h), the joystick's raw counts, the text cursor,
// the random generator (play/random.h), the BackBuffer, the store and the
// high-score table (scores/high_scores.h).
#pragma once

#include "state/enemies.h"
#include "state/game_vars.h"
#include "state/options.h"
#include "state/screens.h"
#include "state/sound_channels.h"
