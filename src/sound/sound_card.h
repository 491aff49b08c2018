// The sound output: the card's settings from BLASTER, the start-up with its
// console messages, the mixer that the audio device asks for each block of
// 256 samples, and the shutdown.
#pragma once

#include <cstdint>

extern int16_t sound_off;
extern uint32_t irq_count;
