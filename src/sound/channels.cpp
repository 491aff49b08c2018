#include "sound/channels.h"

#include <algorithm>
#include <cstring>

#include "clock/frame_clock.h"
#include "input/keyboard.h"
#include "state/sound_channels.h"
#include "store/store.h"

void play_sample(SoundChannel& channel, uint32_t start, uint32_t length, int16_t loop,
                 int16_t step) {
  if (sound.sound_off) return;
  if (channel.lock != 0) return;
  // The mixer leaves an inactive channel alone while it is being prepared.
  channel.active = 0;
  channel.read_offset = 0;
  channel.block_pos = 0;
  channel.step = step;
  channel.step_fraction = 0;
  channel.length = length;
  channel.remaining = length;
  channel.start = start;
  channel.loop = loop;
  // Mended: an empty sample ends in its first refill; the channel then stays idle
  // rather than playing whatever the block still held.
  if (length == 0) {
    refill_channel(channel);
    return;
  }
  refill_channel(channel);
  channel.active = 1;
}

void play_sample(SoundChannel& channel, SampleId sample, int16_t loop) {
  if (sample < 0 || sample >= kSampleCount) return;
  play_sample(channel, sample_table[sample].start, sample_table[sample].length, loop, 256);
}

namespace {

void end_sample(SoundChannel& channel) {
  channel.active = 0;
  channel.solo = 0;
  channel.lock = 0;
}

// Reads the next n bytes of the sample into the block at `at`.
void read_part(SoundChannel& channel, uint32_t at, uint32_t n) {
  store_read(channel.start + channel.read_offset, channel.block + at, static_cast<uint16_t>(n));
  channel.read_offset += n;
  channel.remaining -= n;
}

}  // namespace

void refill_channel(SoundChannel& channel) {
  if (channel.remaining == 0) {
    // Mended: an empty repeating sample has nothing to repeat: it ends like a
    // once-only one instead of looping forever.
    if (channel.loop != 1 || channel.length == 0) {
      end_sample(channel);
      return;
    }
    channel.remaining = channel.length;
    channel.read_offset = 0;
    channel.block_pos = 0;
  }
  uint32_t filled = std::min(channel.remaining, kChannelBlock);
  read_part(channel, 0, filled);
  channel.block_pos = 0;
  if (filled == kChannelBlock) return;
  if (channel.loop != 0 && channel.length != 0) {
    // The repetition follows without a gap; a sample shorter than the rest
    // of the block repeats as often as it takes to fill it.
    while (filled < kChannelBlock) {
      channel.read_offset = 0;
      channel.remaining = channel.length;
      const uint32_t n = std::min(channel.length, kChannelBlock - filled);
      read_part(channel, filled, n);
      filled += n;
    }
  } else {
    std::memset(channel.block + filled, 128, kChannelBlock - filled);
    channel.remaining = 0;
  }
}

void stop_all_channels() {
  for (SoundChannel* c : {&sound.channel_a, &sound.channel_b, &sound.channel_c}) {
    c->active = 0;
    c->lock = 0;
    c->solo = 0;
  }
}

void wait_channel_idle(SoundChannel& channel) {
  if (sound.sound_off) {
    wait_frames(60);
    return;
  }
  while (channel.active != 0) wait_retrace();
}
