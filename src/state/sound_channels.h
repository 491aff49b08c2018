// The three sound channels A, B and C that the mixer plays, and whether
// there is sound at all. Requests come from play and the screens
// (sound/channels.h); the mixer (sound/sound_card.cpp) reads and advances
// them one block at a time on the game's thread.
#pragma once

#include <cstdint>

inline constexpr uint32_t kChannelBlock = 4096;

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
  uint8_t block[kChannelBlock];
};

struct SoundChannels {
  SoundChannel channel_a{};
  SoundChannel channel_b{};
  SoundChannel channel_c{};
  int16_t sound_off = 0;     // 1 = no working sound output: every request is ignored
  uint32_t irq_count = 0;    // blocks mixed since the start-up test began
  int16_t sound_hooked = 0;  // 1 while the mixer feeds the audio device
};

extern SoundChannels sound;
