// The headless machine: virtual time (a tick per frame wait or idle step),
// key bytes from a script, audio collected in memory, no window.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/shared/key_script.h"

namespace platform {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(Script script, uint64_t frame_limit);

  void tick() override;
  void set_video_mode(VideoMode mode) override { mode_ = mode; }
  bool audio_open() override;
  void audio_close() override { audio_open_ = false; }
  bool joystick_read(uint16_t& x, uint16_t& y, bool& fire) override;
  void console_write(std::string_view text) override;
  void console_wait_key() override {}

  // Called at every tick, before that tick's key bytes are delivered.
  std::function<void(uint64_t tick)> on_tick;
  // No sound device, as in a recorded session whose device would not open.
  void refuse_audio() { refuse_audio_ = true; }
  // Keep the audio output for a WAV file.
  void keep_audio(bool keep) { keep_audio_ = keep; }
  const std::vector<uint8_t>& audio_output() const { return audio_; }
  VideoMode video_mode() const { return mode_; }
  // Sets the joystick reading from now on (the runner's monkey moves it).
  void set_joystick(const JoystickEvent& reading) { joystick_ = reading; }

 private:
  Script script_;
  size_t next_key_ = 0;
  size_t next_joy_ = 0;
  uint64_t frame_limit_;
  VideoMode mode_ = VideoMode::kText;
  bool audio_open_ = false;
  bool refuse_audio_ = false;
  uint64_t audio_opened_at_ = 0;
  uint64_t blocks_done_ = 0;
  bool keep_audio_ = false;
  std::vector<uint8_t> audio_;
  JoystickEvent joystick_{0, false, 0, 0, false};
};

}  // namespace platform
