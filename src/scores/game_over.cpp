#include "scores/game_over.h"

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/text.h"
#include "input/keyboard.h"

void show_game_over() {
  // The backbuffer still holds the last frame of play; the message goes over it.
  // Kept on purpose: 252 frames, not 240, as each 20-frame wait has a retrace
  // wait of its own before it; no key shortens it.
  for (int blink = 0; blink < 6; ++blink) {
    draw_text("GAME OVER", 104, 160, 7);
    wait_retrace();
    present();
    wait_frames(20);
    // Colour 0 through the opaque draw leaves a black bar where the text was.
    draw_text("GAME OVER", 104, 160, 0);
    wait_retrace();
    present();
    wait_frames(20);
  }
}
