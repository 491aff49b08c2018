/*
 * Puts every game record back to its value-initialised state, then resets the keyboard, joystick,
 * text cursor, outline colour and random generator, so start-up and each test begin from the same
 * state.
 */
#include "program/game_state_reset.h"

#include "gfx/text.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "play/random.h"
#include "state/game_state.h"

void reset_game_state() {
  game = GameVars{};
  players[0] = PlayerVars{};
  players[1] = PlayerVars{};
  effects = RoundEffects{};
  enemies = Enemies{};
  snake = Snake{};
  attract = AttractCycle{};
  title_animation = TitleAnimation{};
  scores = ScoresState{};
  options = Options{};
  sound = SoundChannels{};

  reset_keyboard();
  reset_joystick();
  set_text_cursor(0, 0);
  outline_colour = 0;
  reset_random();
}
