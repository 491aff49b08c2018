// The game's own keyboard handler: which keys are held and the two most
// recent scan bytes, fed one scan code set 1 byte at a time by the machine.
#pragma once

#include <cstdint>

extern uint8_t key_down[128];
extern int16_t last_scan;
extern int16_t previous_scan;

// No key held, no scan byte seen: the program-start state.
void reset_keyboard();
void install_keyboard();
void remove_keyboard();
// The handler's steps for one byte from the keyboard.
void keyboard_interrupt(uint8_t scan_byte);

int16_t pressed_key();
int16_t keys_held();
uint8_t keyboard_data_port();
void wait_frames(int16_t count);

class TraceWriter;
// Adds the two most recent scan bytes to a trace line.
void trace_keyboard(TraceWriter& w);
