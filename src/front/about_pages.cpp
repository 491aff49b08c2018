/*
 * Draws two text pages over the menu backdrop, each waiting for a key press before going on. A
 * grey palette ramp is set first. page_heading and print_line then write outlined lines at column
 * 3, with outline_colour switched between groups of lines. The first page fades in with
 * reveal_picture; the second reuses the palette already set and appears with a plain present.
 */
#include "front/about_pages.h"

#include "clock/frame_clock.h"
#include "front/menu_screen.h"
#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "input/key_waits.h"

namespace {

constexpr const char* kCredit = "CODE BY THE PYRAHOP CREW";

void print_line(int16_t row, const char* text, int16_t colour) {
  set_text_cursor(3, row);
  print_outlined_at_cursor(text, colour);
}

void page_heading() {
  outline_colour = 0;
  // The heading uses font 2, and font 1 is selected again for the body lines that follow.
  select_font(2);
  print_line(3, "WELCOME TO PYRAHOP V1.01", 65);
  print_line(4, "------------------------", 65);
  select_font(1);
}

}  // namespace

void about_pages() {
  // A darker ramp than the menus', so the long texts stand out.
  for (int16_t i = 0; i < 64; ++i) {
    // Entry i gets i/2 on each channel, so entry 63 becomes 31 and the whole ramp stays dark.
    const auto half = static_cast<int16_t>(i / 2);
    set_palette_entry(i, half, half, half);
  }
  menu_backdrop();
  brighten_rect(16, 16, 208, 200, 24);
  wait_retrace();
  present();
  // These entries are set after the backdrop is presented; entry 69 colours the thanks lines on
  // both pages.
  set_palette_entry(68, 52, 0, 0);
  set_palette_entry(69, 52, 52, 52);

  page_heading();
  outline_colour = 0;
  print_line(6, kCredit, 64);
  print_line(7, "BUILD DATE 16-NOV-1997", 64);
  outline_colour = 67;
  print_line(9, "THIS GAME IS FREE.", 65);
  print_line(10, "IT MUST NOT BE SOLD, NOR", 65);
  print_line(11, "ADDED TO ANYTHING SOLD.", 65);
  print_line(13, "COPY IT AS YOU LIKE AND", 65);
  print_line(14, "PASS IT ON TO FRIENDS.", 65);
  outline_colour = 0;
  print_line(16, "BIG THANKS TO THE TESTERS", 69);
  print_line(17, "FOR THEIR PATIENCE AND", 69);
  print_line(18, "A THOUSAND FALLS.", 69);
  print_line(25, "HIT ANY KEY TO CONTINUE..", 65);
  // Waits for a retrace so the reveal starts on a fresh frame.
  wait_retrace();
  reveal_picture();
  wait_key_press();

  menu_backdrop();
  brighten_rect(16, 16, 208, 200, 24);
  page_heading();
  print_line(6, kCredit, 64);
  print_line(8, "THANKS ALSO TO", 69);
  print_line(9, "THE SOUND MAKER,", 69);
  print_line(10, "THE PIXEL PAINTER,", 69);
  print_line(11, "THE FONT CARVER", 69);
  print_line(12, "AND THE PYRAMID BUILDERS.", 69);
  print_line(14, "AND TO EVERYONE WHO HOPS", 69);
  print_line(15, "ON THE PYRAMID. ENJOY!", 69);
  print_line(25, "HIT ANY KEY TO CONTINUE..", 65);
  wait_retrace();
  present();
  wait_key_press();
}
