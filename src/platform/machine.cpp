#include "platform/machine.h"

#include <cstring>

#include "platform/audio_clock.h"

namespace platform {
namespace {

Display g_display{};
Backend* g_backend = nullptr;
KeyByteHandler g_key_handler = nullptr;
AudioBlockSource g_audio_source = nullptr;
uint64_t g_ticks = 0;
bool g_console_mid_line = false;
InputWatcher* g_watcher = nullptr;
uint64_t g_quit_at = 0;
// The silent device standing in for one that would not open.
bool g_silent_device = false;
bool g_silent_device_told = false;
uint64_t g_silent_opened_at = 0;
uint64_t g_silent_blocks = 0;

// Backends count a tick before they deliver its input, so what arrives now
// belongs to the tick just counted (the key script's numbering).
uint64_t arrival_tick() {
  return g_ticks == 0 ? 0 : g_ticks - 1;
}

// What a device would take by now, pulled and thrown away, so the mixer (and
// with it the game's sound channels) runs as it does with sound.
void feed_silent_device() {
  uint8_t block[kAudioBlock];
  const uint64_t due = audio_blocks_due(g_ticks - g_silent_opened_at);
  while (g_silent_blocks < due) {
    pull_audio_block(block);
    ++g_silent_blocks;
  }
}

}  // namespace

Display& display() {
  return g_display;
}

void install_backend(Backend* backend) {
  g_backend = backend;
  g_ticks = 0;
  g_quit_at = 0;
  g_silent_device = false;
  g_silent_device_told = false;
}

void wait_tick() {
  if (!g_backend) return;
  try {
    g_backend->tick();
  } catch (const QuitRequested&) {
    g_quit_at = g_ticks;
    throw;
  }
  // At the end of the tick, where a backend feeds its device.
  if (g_silent_device) feed_silent_device();
}

uint64_t quit_requested_at() {
  return g_quit_at;
}

void set_video_mode(VideoMode mode) {
  if (!g_backend) return;
  // A mode change cleared the old text screen; on a console that scrolls,
  // the next text at least starts on a line of its own.
  if (g_console_mid_line) console_write("\n");
  g_backend->set_video_mode(mode);
}

void set_key_handler(KeyByteHandler handler) {
  g_key_handler = handler;
}

void set_input_watcher(InputWatcher* watcher) {
  g_watcher = watcher;
}

void deliver_key_byte(uint8_t scan_byte) {
  if (g_watcher) g_watcher->key_byte(arrival_tick(), scan_byte);
  if (g_key_handler) g_key_handler(scan_byte);
}

bool audio_open(AudioBlockSource source) {
  if (!g_backend || !source) return false;
  g_audio_source = source;
  if (!g_backend->audio_open()) {
    if (g_backend->sound_required()) {
      g_silent_device = true;
      g_silent_opened_at = g_ticks;
      g_silent_blocks = 0;
      if (!g_silent_device_told) {
        console_begin_line();
        console_write("The sound device could not open: the playback is silent.\n");
        g_silent_device_told = true;
      }
      return true;
    }
    g_audio_source = nullptr;
    if (g_watcher) g_watcher->sound_missing();
    return false;
  }
  return true;
}

void audio_close() {
  if (g_backend && g_audio_source && !g_silent_device) g_backend->audio_close();
  g_audio_source = nullptr;
  g_silent_device = false;
}

bool audio_is_open() {
  return g_audio_source != nullptr;
}

void pull_audio_block(uint8_t* block) {
  if (g_audio_source) {
    g_audio_source(block);
  } else {
    std::memset(block, 128, kAudioBlock);
  }
}

bool joystick_read(uint16_t& x, uint16_t& y, bool& fire) {
  fire = false;
  const bool present = g_backend && g_backend->joystick_read(x, y, fire);
  if (g_watcher) g_watcher->joystick(arrival_tick(), present, x, y, fire);
  return present;
}

void console_write(std::string_view text) {
  if (!g_backend || text.empty()) return;
  g_backend->console_write(text);
  g_console_mid_line = text.back() != '\n';
}

void console_begin_line() {
  if (g_console_mid_line) console_write("\n");
}

void console_wait_key() {
  if (g_backend) g_backend->console_wait_key();
}

void files_saved() {
  if (g_backend) g_backend->files_saved();
}

uint64_t tick_count() {
  return g_ticks;
}
void count_tick() {
  ++g_ticks;
}

}  // namespace platform
