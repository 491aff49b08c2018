#include "platform/machine.h"

#include <cstring>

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

// Backends count a tick before they deliver its input, so what arrives now
// belongs to the tick just counted (the key script's numbering).
uint64_t arrival_tick() {
  return g_ticks == 0 ? 0 : g_ticks - 1;
}

}  // namespace

Display& display() {
  return g_display;
}

void install_backend(Backend* backend) {
  g_backend = backend;
  g_ticks = 0;
  g_quit_at = 0;
}

void wait_tick() {
  if (!g_backend) return;
  try {
    g_backend->tick();
  } catch (const QuitRequested&) {
    g_quit_at = g_ticks;
    throw;
  }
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
    g_audio_source = nullptr;
    if (g_watcher) g_watcher->sound_missing();
    return false;
  }
  return true;
}

void audio_close() {
  if (g_backend && g_audio_source) g_backend->audio_close();
  g_audio_source = nullptr;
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
