// A small machine for the sound tests: it records the console, counts the
// frames and pulls one audio block a frame while the device is open.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "run_support.h"

class RecordingBackend : public platform::Backend {
 public:
  void tick() override {
    platform::count_tick();
    ++ticks;
    if (open && blocks_per_tick > 0) {
      uint8_t block[platform::kAudioBlock];
      for (int i = 0; i < blocks_per_tick; ++i) platform::pull_audio_block(block);
    }
  }
  void set_video_mode(platform::VideoMode mode) override { modes.push_back(mode); }
  bool audio_open() override {
    open = can_open;
    return can_open;
  }
  void audio_close() override { open = false; }
  bool joystick_read(uint16_t&, uint16_t&, bool&) override { return false; }
  void console_write(std::string_view text) override { console.append(text); }
  void console_wait_key() override { ++key_waits; }

  bool can_open = true;
  int blocks_per_tick = 1;  // 0: a device that never asks for a block
  bool open = false;
  int ticks = 0;
  int key_waits = 0;
  std::string console;
  std::vector<platform::VideoMode> modes;
};

// Installs a RecordingBackend for the test and takes it out again.
class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::install_backend(&machine); }
  void TearDown() override {
    platform::audio_close();
    platform::install_backend(nullptr);
  }
  RecordingBackend machine;
};

// A scratch directory that the test works in; the old one is restored after.
using ScratchDir = run_support::WorkDir;
