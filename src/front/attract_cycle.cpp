#include "front/attract_cycle.h"

#include "gfx/backbuffer.h"
#include "gfx/sprites.h"
#include "gfx/text.h"

int16_t attract_clock = 0;

namespace {

// Until the real attract cycle arrives: the pyramid, the hopper on its top
// cube, two disks and some text, drawn with the game's own routines.
void draw_showcase() {
  clear_backbuffer();
  for (int r = 1; r <= 7; ++r) {
    for (int c = 8 - r; c <= 6 + r; c += 2) {
      const int16_t x = static_cast<int16_t>(8 + 16 * c);
      const int16_t y = static_cast<int16_t>(40 + 24 * r);
      const int16_t top = r % 3 == 0 ? 3 : r % 3 == 1 ? 5 : 7;
      draw_sprite(x, y, top);
      draw_sprite(static_cast<int16_t>(x + 16), y, static_cast<int16_t>(top + 1));
      draw_sprite(x, static_cast<int16_t>(y + 16), 1);
      draw_sprite(static_cast<int16_t>(x + 16), static_cast<int16_t>(y + 16), 2);
    }
  }
  draw_sprite(128, 24 + 32, 14);
  draw_sprite(16 * 3 + 16, 24 * 4 + 50, 9);
  draw_sprite(16 * 11 + 16, 24 * 4 + 50, 11);
  select_font(1);
  draw_text("uvwx", 208, 40, 13);
  draw_number(1, 240, 40, 9);
  draw_text("qrst", 208, 48, 7);
  draw_number(1, 240, 48, 9);
  draw_text("jklmno", 16, 40, 14);
  draw_sprite(32, 52, 21);
  draw_text("p ", 16, 56, 7);
  draw_text(" i", 48, 56, 7);
  draw_text("HIT ENTER", 184, 56, 7);
  draw_number(12345, 16, 27, 9);
  select_font(2);
  draw_outlined_text("PYRAHOP", 11, 27, 15);
  select_font(1);
}

}  // namespace

void attract_frame() {
  if (attract_clock == 0) draw_showcase();
  attract_clock = static_cast<int16_t>(attract_clock + 1);
  wait_retrace();
  present();
}
