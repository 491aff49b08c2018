/*
 * Defines each shared record once; {} zeroes fields lacking their own initial values.
 */
#include "state/game_state.h"

GameVars game{};
PlayerVars players[2]{};
RoundEffects effects{};
Enemies enemies{};
Snake snake{};
AttractCycle attract{};
TitleAnimation title_animation{};
ScoresState scores{};
Options options{};
SoundChannels sound{};
