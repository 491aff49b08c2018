/*
 * Each call advances virtual time by one tick. It then replays the scripted joystick readings and
 * key bytes whose tick has come, and pulls as many audio blocks as the clock says are due since
 * the device opened.
 */
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/audio_clock.h"
#include "platform/key_names.h"

namespace platform {

HeadlessBackend::HeadlessBackend(Script script, uint64_t frame_limit)
    : script_(std::move(script)), frame_limit_(frame_limit) {}

void HeadlessBackend::tick() {
  const uint64_t t = tick_count();
  if (on_tick) on_tick(t);
  count_tick();
  // The limit is checked after counting, so a limit of N throws on the Nth call, after on_tick has
  // run; zero means no limit.
  if (frame_limit_ != 0 && tick_count() >= frame_limit_) throw QuitRequested{};

  // Events stamped with the tick just counted or earlier fire now. The index only moves forward,
  // so an event listed after a later one waits for it.
  while (next_joy_ < script_.joystick.size() && script_.joystick[next_joy_].tick <= t) {
    joystick_ = script_.joystick[next_joy_++];
  }
  while (next_key_ < script_.keys.size() && script_.keys[next_key_].tick <= t) {
    deliver_key_byte(script_.keys[next_key_++].byte);
  }
  if (audio_open_) {
    const uint64_t due = audio_blocks_due(tick_count() - audio_opened_at_);
    uint8_t block[kAudioBlock];
    while (blocks_done_ < due) {
      pull_audio_block(block);
      if (keep_audio_) audio_.insert(audio_.end(), block, block + kAudioBlock);
      ++blocks_done_;
    }
  }
}

bool HeadlessBackend::audio_open() {
  if (refuse_audio_) return false;
  audio_open_ = true;
  audio_opened_at_ = tick_count();
  blocks_done_ = 0;
  return true;
}

bool HeadlessBackend::joystick_read(uint16_t& x, uint16_t& y, bool& fire) {
  if (!joystick_.present) return false;
  x = joystick_.x;
  y = joystick_.y;
  fire = joystick_.fire;
  return true;
}

void HeadlessBackend::console_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace platform
