// The sound output: the card's settings from BLASTER, the start-up with its
// console messages, the mixer that the audio device asks for each block of
// 256 samples, and the shutdown.
//
// On this machine the card is the audio device: "installing the interrupt
// handler" registers the mixer as the device's block source, and one call of
// that source is one sound interrupt. It runs on the game's thread during a
// frame tick, so the channels need no locking.
#pragma once

#include <cstdint>

#include "state/sound_channels.h"

class TraceWriter;

inline constexpr int kMixBlock = 256;
// The next block for the device, computed one interrupt ahead.
extern uint8_t mix_block[kMixBlock];

// Used when BLASTER is not set, so the game has sound out of the box.
inline constexpr const char* kDefaultBlaster = "A220 I5 D1";
// The copy of the BLASTER value holds 127 characters and the final zero.
inline constexpr int kBlasterCopy = 128;

// Reads port (A, hexadecimal), IRQ (I) and DMA (D) from a BLASTER value, in
// any case; a missing field is 0. A longer value is cut at 127 characters.
void parse_blaster_value(const char* value, uint16_t& port, int16_t& irq, int16_t& dma);
// Reads BLASTER (or the default settings when it is not set). Result 1.
int16_t parse_blaster(uint16_t& port, int16_t& irq, int16_t& dma);

// A card answers only at a port, an IRQ line and an 8-bit DMA channel that
// exist; 0 in any of them stands for a card that does not answer.
bool card_answers(uint16_t port, int16_t irq, int16_t dma);

// The whole start-up of sound and samples, with its console messages. False
// when a sample file could not be loaded: the program must then end with a
// failure status (the message is printed and the store released already).
bool sound_startup();
// Clears the channels and the mix block and hooks the mixer to the audio
// device. Result 1 on success, 0 when the card does not answer or no
// device can be opened.
int16_t sound_init(uint16_t port, int16_t irq, int16_t dma);
// Unhooks the mixer from the audio device.
void sound_shutdown();

// Mixes the three channels into the next mix block (one interrupt's work).
void mix_one_block();
// The audio device's block source: hands over the block mixed last time and
// mixes the next.
void sound_interrupt(uint8_t* out);

// Adds the flags of channels A, B and C to a trace line.
void trace_sound(TraceWriter& w);
