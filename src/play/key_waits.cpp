#include "play/key_waits.h"

#include "frame/game_vars.h"
#include "input/keyboard.h"

// Each pass lets a tick go by: the key bytes arrive between ticks, and the
// processor sleeps instead of spinning.
void wait_key_press() {
  while (keys_held() == 0) idle_step();
  while (keys_held() != 0) idle_step();
  game.frame_key = last_scan & 0x7F;
}

void wait_keys_released() {
  while (keys_held() != 0) idle_step();
}
