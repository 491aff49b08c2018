// The game-over message, blinked over the last picture of play.
#pragma once

// Six blinks of 20 frames on and 20 off (240 frames); keys are only recorded.
void show_game_over();
