// The three sound channels A, B and C, mixed into one output stream.
#pragma once

#include <cstdint>

#include "state/sound_channels.h"
#include "store/samples.h"

void play_sample(SoundChannel& channel, uint32_t start, uint32_t length, int16_t loop,
                 int16_t step);
// The usual request: a sample of the table, at normal speed.
void play_sample(SoundChannel& channel, SampleId sample, int16_t loop = 0);
// Loads the channel's next block from the store; ends a once-only sample
// after its padded last block has played.
void refill_channel(SoundChannel& channel);
// Clears active, solo and lock of all three channels.
void stop_all_channels();
// Waits, one retrace at a time, until the channel has stopped; without sound
// it waits 60 frames instead.
void wait_channel_idle(SoundChannel& channel);
