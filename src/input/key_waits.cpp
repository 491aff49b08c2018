#include "input/key_waits.h"

#include "clock/frame_clock.h"
#include "input/keyboard.h"
#include "state/game_vars.h"

// Each pass lets a tick go by: the key bytes arrive between ticks, and the
// processor sleeps instead of spinning.
void wait_key_press() {
  // Kept on purpose: a key still held (say, through a menu's reveal) passes
  // the first wait at once and acts when it is released.
  while (keys_held() == 0) idle_step();
  while (keys_held() != 0) idle_step();
  game.frame_key = last_scan & 0x7F;
}

void wait_keys_released() {
  while (keys_held() != 0) idle_step();
}
