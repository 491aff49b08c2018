#include "front/menu_screen.h"

#include "clock/frame_clock.h"
#include "gfx/art_data.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "input/keyboard.h"
#include "state/game_vars.h"

void grey_ramp_palette() {
  for (int16_t i = 0; i < 64; ++i) set_palette_entry(i, i, i, i);
}

void menu_backdrop() {
  for (int i = 0; i < 240 * 240; ++i) {
    backbuffer[kVisibleOffset + i] = static_cast<uint8_t>(art::title_picture[i] / 4);
  }
}

void brighten_rect(uint16_t x, uint16_t y, uint16_t width, uint16_t height, uint16_t amount) {
  auto row_start = static_cast<uint16_t>((y + 16) * 240 + x);
  for (uint16_t r = 0; r < height; ++r) {
    for (uint16_t c = 0; c < width; ++c) {
      uint8_t& pixel = bb_at(static_cast<uint16_t>(row_start + c));
      const unsigned lifted = pixel + amount;
      pixel = static_cast<uint8_t>(lifted > 63 ? 63 : lifted);
    }
    row_start = static_cast<uint16_t>(row_start + 240);
  }
}

void reveal_picture() {
  game.frame_key = pressed_key();
  for (int i = 0; i < 248; ++i) {
    present_row(static_cast<uint16_t>(240 * i));
    if ((i & 3) == 0) wait_retrace();
    // A make code on the keyboard port cuts the reveal short. Mended: a port
    // that has seen no key byte yet reads 0, which is no key.
    const uint8_t port = keyboard_data_port();
    if (port != 0 && (port & 0x80) == 0) {
      present();
      return;
    }
  }
}
