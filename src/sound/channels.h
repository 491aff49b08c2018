// The three sound channels A, B and C, mixed into one output stream.
#pragma once

#include <cstdint>

#include "store/samples.h"

struct SoundChannel {
  int16_t active;
  int16_t solo;
  int16_t lock;
  uint32_t start;
  uint32_t length;
  int32_t loop;
  uint32_t read_offset;
  uint32_t remaining;
  uint32_t block_pos;
  int16_t step;
  int16_t step_fraction;
  uint8_t block[4096];
};

extern SoundChannel channel_a;
extern SoundChannel channel_b;
extern SoundChannel channel_c;

// 1 = no working sound output: every play request is ignored.
extern int16_t sound_off;

inline constexpr uint32_t kChannelBlock = 4096;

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
