#include "front/main_menu.h"

#include "frame/game_vars.h"
#include "gfx/backbuffer.h"
#include "gfx/text.h"
#include "input/keyboard.h"

// Until the real menu arrives: a note, and any key released returns to the
// attract cycle as Esc would.
void main_menu() {
  draw_text("  MAIN MENU  ", 72, 136, 15);
  present();
  while (pressed_key() == 0) wait_retrace();
  while (keys_held() != 0) wait_retrace();
  game.frame_key = 1;
}
