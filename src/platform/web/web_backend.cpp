#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <cinttypes>
#include <cstdio>

#include "platform/audio_clock.h"
#include "platform/key_queue.h"

// The browser's side of each service lives in page.js, under Module.web.
// clang-format off
EM_ASYNC_JS(void, web_wait_frame, (), { await Module.web.waitFrame(); });
EM_ASYNC_JS(void, web_wait_key, (), { await Module.web.waitKey(); });
EM_ASYNC_JS(void, web_halt, (), { await new Promise(() => {}); });
EM_JS(void, web_draw, (const uint8_t* rgba), { Module.web.draw(rgba); });
EM_JS(void, web_set_picture_mode, (int picture), { Module.web.setPictureMode(picture); });
EM_JS(int, web_take_keys, (uint8_t* bytes, int room, double tick),
      { return Module.web.takeKeys(bytes, room, tick); });
EM_JS(int, web_audio_open, (), { return Module.web.audioOpen(); });
EM_JS(void, web_audio_close, (), { Module.web.audioClose(); });
EM_JS(void, web_audio_play, (const uint8_t* samples, int count),
      { Module.web.audioPlay(samples, count); });
EM_JS(int, web_joystick, (uint16_t* axes_and_fire), { return Module.web.joystick(axes_and_fire); });
EM_JS(void, web_console_write, (const char* text, int length),
      { Module.web.consoleWrite(UTF8ToString(text, length)); });
EM_JS(void, web_persist_files, (), { Module.web.persistFiles(); });
EM_JS(int, web_test_flag, (), { return Module.web.test ? 1 : 0; });
EM_JS(int, web_test_scripted, (), { return Module.web.script ? 1 : 0; });
EM_JS(double, web_test_frames, (), { return Module.web.script ? Module.web.script.frames : 0; });
EM_JS(void, web_hashes, (const char* screen, const char* trace),
      { Module.web.reportHashes(UTF8ToString(screen), UTF8ToString(trace)); });
EM_JS(void, web_trace_line, (const char* text, int length),
      { Module.web.lastTrace = UTF8ToString(text, length); });
EM_JS(void, web_end, (), { Module.web.showEnd(); });
// clang-format on

namespace platform {

namespace {

// Bytes taken from the page in one tick: a whole script's worth of keys at
// one tick, or a burst of typing, fits easily.
constexpr int kKeyRoom = 256;
// A tick falls due for at most two blocks (22,222 / 60 / 256 is about 1.45).
constexpr int kMaxBlocksPerTick = 2;

class WebBackend final : public Backend {
 public:
  explicit WebBackend(WebTestRun test) : test_(std::move(test)) {}

  void tick() override;
  void set_video_mode(VideoMode mode) override {
    web_set_picture_mode(mode == VideoMode::kPicture);
  }
  bool audio_open() override;
  void audio_close() override;
  bool joystick_read(uint16_t& x, uint16_t& y, bool& fire) override;
  void console_write(std::string_view text) override {
    web_console_write(text.data(), static_cast<int>(text.size()));
  }
  void console_wait_key() override;
  void files_saved() override { web_persist_files(); }

 private:
  void show_frame();
  void take_keys(uint64_t tick);
  void feed_audio();

  WebTestRun test_;
  KeyByteQueue keys_;
  uint32_t shown_version_ = ~0u;
  bool audio_open_ = false;
  uint64_t audio_opened_at_ = 0;
  uint64_t blocks_done_ = 0;
  uint8_t rgba_[kScreenBytes * 4] = {};
  uint8_t audio_[kAudioBlock * kMaxBlocksPerTick] = {};
};

void WebBackend::show_frame() {
  const Display& d = display();
  if (d.version == shown_version_) return;
  shown_version_ = d.version;
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    auto c = [&](int k) { return static_cast<uint32_t>((d.dac[i][k] & 63) * 255 / 63); };
    // The canvas takes bytes in the order red, green, blue, alpha.
    colours[i] = c(0) | (c(1) << 8) | (c(2) << 16) | 0xFF000000u;
  }
  uint8_t* out = rgba_;
  for (int i = 0; i < kScreenBytes; ++i) {
    const uint32_t c = colours[d.video[i]];
    *out++ = static_cast<uint8_t>(c);
    *out++ = static_cast<uint8_t>(c >> 8);
    *out++ = static_cast<uint8_t>(c >> 16);
    *out++ = 0xFF;
  }
  web_draw(rgba_);
}

void WebBackend::take_keys(uint64_t tick) {
  uint8_t bytes[kKeyRoom];
  const int count = web_take_keys(bytes, kKeyRoom, static_cast<double>(tick));
  for (int i = 0; i < count; ++i) {
    // A script says at which tick each byte arrives, as the runner's does;
    // keys from the page wait in the queue that holds quick taps a tick.
    if (test_.scripted) {
      deliver_key_byte(bytes[i]);
    } else {
      keys_.push(bytes[i]);
    }
  }
  if (!test_.scripted) keys_.deliver_tick();
}

void WebBackend::feed_audio() {
  if (!audio_open_) return;
  // Blocks fall due with the ticks, as on the runner, whether or not the
  // page may play them yet: the mixer runs the same either way.
  const uint64_t due = audio_blocks_due(tick_count() - audio_opened_at_);
  int blocks = 0;
  while (blocks_done_ < due && blocks < kMaxBlocksPerTick) {
    pull_audio_block(audio_ + blocks * kAudioBlock);
    ++blocks_done_;
    ++blocks;
  }
  if (blocks > 0) web_audio_play(audio_, blocks * kAudioBlock);
}

void WebBackend::tick() {
  show_frame();
  web_wait_frame();
  const uint64_t t = tick_count();
  if (test_.on_tick) test_.on_tick(t);
  count_tick();
  if (test_.frame_limit != 0 && tick_count() >= test_.frame_limit) {
    // Where the runner would end the program, the shutdown that follows
    // touches neither the picture nor the trace.
    if (test_.at_frame_limit) test_.at_frame_limit();
    web_halt();
  }
  take_keys(t);
  feed_audio();
}

bool WebBackend::audio_open() {
  // Blocks are produced even when the browser has no sound to give: the
  // page then plays silently and the game does not know the difference,
  // except with no WebAudio at all, which is a machine without a card.
  if (!web_audio_open()) return false;
  audio_open_ = true;
  audio_opened_at_ = tick_count();
  blocks_done_ = 0;
  return true;
}

void WebBackend::audio_close() {
  audio_open_ = false;
  web_audio_close();
}

bool WebBackend::joystick_read(uint16_t& x, uint16_t& y, bool& fire) {
  if (test_.scripted) return false;
  uint16_t state[3] = {};
  if (!web_joystick(state)) return false;
  x = state[0];
  y = state[1];
  fire = state[2] != 0;
  return true;
}

void WebBackend::console_wait_key() {
  // A scripted run answers nothing, as the runner does.
  if (test_.scripted) return;
  web_wait_key();
}

}  // namespace

std::unique_ptr<Backend> create_web_backend(WebTestRun test) {
  return std::make_unique<WebBackend>(std::move(test));
}

bool web_test_mode() {
  return web_test_flag() != 0;
}

WebTestRun web_test_run() {
  WebTestRun run;
  run.scripted = web_test_scripted() != 0;
  const double frames = web_test_frames();
  run.frame_limit = frames > 0 ? static_cast<uint64_t>(frames) : 0;
  return run;
}

void web_report_hashes(uint64_t screen, uint64_t trace) {
  char screen_text[17];
  char trace_text[17];
  std::snprintf(screen_text, sizeof screen_text, "%016" PRIx64, screen);
  std::snprintf(trace_text, sizeof trace_text, "%016" PRIx64, trace);
  web_hashes(screen_text, trace_text);
}

void web_report_trace_line(const std::string& line) {
  web_trace_line(line.data(), static_cast<int>(line.size()));
}

void web_show_end() {
  web_end();
}

}  // namespace platform
