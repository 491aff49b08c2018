#include "input/keyboard.h"

#include "clock/frame_clock.h"
#include "platform/machine.h"
#include "state/game_vars.h"
#include "state/trace_writer.h"

uint8_t key_down[128];
int16_t last_scan = 0;
int16_t previous_scan = 0;

void keyboard_interrupt(uint8_t scan_byte) {
  // A prefix byte (0xE0, 0xE1) counts as a break code: it clears entry 0x60
  // or 0x61, and the byte after it sets or clears its own code's entry, so an
  // extended key shares its entry with its keypad twin.
  key_down[scan_byte & 0x7F] = (scan_byte & 0x80) ? 0 : 1;
  previous_scan = last_scan;
  last_scan = scan_byte;
}

void reset_keyboard() {
  for (uint8_t& k : key_down) k = 0;
  last_scan = 0;
  previous_scan = 0;
}

void install_keyboard() {
  platform::set_key_handler(keyboard_interrupt);
}

void remove_keyboard() {
  platform::set_key_handler(nullptr);
}

int16_t pressed_key() {
  return (last_scan & 0x80) ? 0 : static_cast<int16_t>(last_scan & 0x7F);
}

int16_t keys_held() {
  int16_t count = 0;
  for (int c = 0; c < 127; ++c) count = static_cast<int16_t>(count + (key_down[c] ? 1 : 0));
  return static_cast<int16_t>(count & 0xFF);
}

uint8_t keyboard_data_port() {
  return static_cast<uint8_t>(last_scan);
}

void wait_frames(int16_t count) {
  for (int16_t i = 0; i < count; ++i) {
    wait_retrace();
    if (pressed_key() != 0) game.frame_key = keyboard_data_port();
  }
}

void trace_keyboard(TraceWriter& w) {
  w.field("last_scan", last_scan);
  w.field("previous_scan", previous_scan);
}
