// A small machine for the sound tests: it records the console, counts the
// frames and pulls one audio block a frame while the device is open.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine.h"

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
class ScratchDir {
 public:
  explicit ScratchDir(const char* name)
      : old_(std::filesystem::current_path()),
        dir_(std::filesystem::temp_directory_path() /
             (std::string(name) + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  ~ScratchDir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(dir_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path dir_;
};
