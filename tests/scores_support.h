// Shared by the high-score tests: a scratch directory, a scripted headless
// machine around a call, and the file image of a table.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "input/keyboard.h"
#include "platform/headless/headless_backend.h"
#include "run_support.h"
#include "scores/high_scores.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"

namespace scores_test {

inline std::filesystem::path scratch_dir(const std::string& name) {
  return run_support::scratch_dir("pyrahop-scores-" + name);
}

inline std::vector<uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> image_of(const HighScoreTable& t) {
  std::vector<uint8_t> bytes(kHighScoreFileSize);
  pack_high_scores(t, bytes.data());
  return bytes;
}

inline HighScoreTable default_table() {
  default_high_scores();
  return high_score_table;
}

// Runs `body` on a headless machine fed with the key script; `watch` sees
// every tick. Returns the number of ticks the body took; the frame limit
// ends it with platform::QuitRequested, as a closed window does.
inline uint64_t run_headless(const std::string& script_text, const std::function<void()>& body,
                             std::function<void(uint64_t)> watch = nullptr,
                             uint64_t frame_limit = 100000) {
  platform::Script script;
  std::istringstream in(script_text);
  std::string error;
  if (!platform::parse_script(in, script, error)) throw std::runtime_error(error);
  platform::HeadlessBackend backend(std::move(script), frame_limit);
  backend.on_tick = std::move(watch);
  std::memset(key_down, 0, sizeof key_down);
  last_scan = 0;
  previous_scan = 0;
  sound.sound_off = 1;
  install_keyboard();
  platform::install_backend(&backend);
  struct Uninstall {
    ~Uninstall() {
      platform::install_backend(nullptr);
      remove_keyboard();
    }
  };
  uint64_t ticks = 0;
  {
    Uninstall done;
    try {
      body();
    } catch (...) {
      ticks = platform::tick_count();
      throw;
    }
    ticks = platform::tick_count();
  }
  return ticks;
}

// A key script for the whole program: the menu, a one-player game (three
// hops down for points, then hops up until all lives are lost off the top),
// and Enter and Esc in the name entry. Ends near tick 5300; run it for 6500.
inline std::string game_with_a_name_entry() {
  std::string keys = "30 press ENTER\n32 release ENTER\n100 press F1\n102 release F1\n";
  auto stroke = [&](int t, const char* key) {
    keys += std::to_string(t) + " press " + key + "\n" + std::to_string(t + 3) + " release " + key +
            "\n";
  };
  for (int t : {700, 1000, 1300}) stroke(t, "M");
  for (int t = 1700; t <= 4500; t += 400) stroke(t, "A");
  stroke(5000, "ENTER");
  stroke(5300, "ESC");
  return keys;
}

}  // namespace scores_test
