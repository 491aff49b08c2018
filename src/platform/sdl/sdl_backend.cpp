#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio_clock.h"
#include "platform/key_queue.h"
#include "platform/sdl/x11_window_watch.h"
#include "platform/shared/screenshot.h"
#include "platform/shared/session_playback.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTick = std::chrono::nanoseconds(1'000'000'000 / kTicksPerSecond);
// Samples kept queued for the device: at most three blocks (about 35 ms),
// enough to ride over a late frame, little enough that a hop is heard when
// it is seen.
constexpr Uint32 kAudioQueueTarget = 3 * kAudioBlock;

struct Set1 {
  uint8_t code;
  bool extended;
};

// SDL scancode to PC scan code set 1 (make code, and whether 0xE0 comes first).
Set1 to_set1(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
    static constexpr uint8_t letters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                            49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    return {letters[sc - SDL_SCANCODE_A], false};
  }
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) {
    return {static_cast<uint8_t>(2 + (sc - SDL_SCANCODE_1)), false};
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10) {
    return {static_cast<uint8_t>(59 + (sc - SDL_SCANCODE_F1)), false};
  }
  switch (sc) {
    case SDL_SCANCODE_ESCAPE:
      return {1, false};
    case SDL_SCANCODE_MINUS:
      return {12, false};
    case SDL_SCANCODE_EQUALS:
      return {13, false};
    case SDL_SCANCODE_BACKSPACE:
      return {14, false};
    case SDL_SCANCODE_TAB:
      return {15, false};
    case SDL_SCANCODE_LEFTBRACKET:
      return {26, false};
    case SDL_SCANCODE_RIGHTBRACKET:
      return {27, false};
    case SDL_SCANCODE_RETURN:
      return {28, false};
    case SDL_SCANCODE_LCTRL:
      return {29, false};
    case SDL_SCANCODE_SEMICOLON:
      return {39, false};
    case SDL_SCANCODE_APOSTROPHE:
      return {40, false};
    case SDL_SCANCODE_GRAVE:
      return {41, false};
    case SDL_SCANCODE_LSHIFT:
      return {42, false};
    case SDL_SCANCODE_BACKSLASH:
      return {43, false};
    case SDL_SCANCODE_NONUSBACKSLASH:
      return {86, false};
    case SDL_SCANCODE_COMMA:
      return {51, false};
    case SDL_SCANCODE_PERIOD:
      return {52, false};
    case SDL_SCANCODE_SLASH:
      return {53, false};
    case SDL_SCANCODE_RSHIFT:
      return {54, false};
    case SDL_SCANCODE_KP_MULTIPLY:
      return {55, false};
    case SDL_SCANCODE_LALT:
      return {56, false};
    case SDL_SCANCODE_SPACE:
      return {57, false};
    case SDL_SCANCODE_CAPSLOCK:
      return {58, false};
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return {69, false};
    case SDL_SCANCODE_SCROLLLOCK:
      return {70, false};
    case SDL_SCANCODE_KP_7:
      return {71, false};
    case SDL_SCANCODE_KP_8:
      return {72, false};
    case SDL_SCANCODE_KP_9:
      return {73, false};
    case SDL_SCANCODE_KP_MINUS:
      return {74, false};
    case SDL_SCANCODE_KP_4:
      return {75, false};
    case SDL_SCANCODE_KP_5:
      return {76, false};
    case SDL_SCANCODE_KP_6:
      return {77, false};
    case SDL_SCANCODE_KP_PLUS:
      return {78, false};
    case SDL_SCANCODE_KP_1:
      return {79, false};
    case SDL_SCANCODE_KP_2:
      return {80, false};
    case SDL_SCANCODE_KP_3:
      return {81, false};
    case SDL_SCANCODE_KP_0:
      return {82, false};
    case SDL_SCANCODE_KP_PERIOD:
      return {83, false};
    case SDL_SCANCODE_F11:
      return {87, false};
    case SDL_SCANCODE_F12:
      return {88, false};
    case SDL_SCANCODE_KP_ENTER:
      return {28, true};
    case SDL_SCANCODE_RCTRL:
      return {29, true};
    case SDL_SCANCODE_KP_DIVIDE:
      return {53, true};
    case SDL_SCANCODE_RALT:
      return {56, true};
    case SDL_SCANCODE_HOME:
      return {71, true};
    case SDL_SCANCODE_UP:
      return {72, true};
    case SDL_SCANCODE_PAGEUP:
      return {73, true};
    case SDL_SCANCODE_LEFT:
      return {75, true};
    case SDL_SCANCODE_RIGHT:
      return {77, true};
    case SDL_SCANCODE_END:
      return {79, true};
    case SDL_SCANCODE_DOWN:
      return {80, true};
    case SDL_SCANCODE_PAGEDOWN:
      return {81, true};
    case SDL_SCANCODE_INSERT:
      return {82, true};
    case SDL_SCANCODE_DELETE:
      return {83, true};
    default:
      return {0, false};
  }
}

class SdlBackend final : public Backend {
 public:
  explicit SdlBackend(const SdlSettings& settings) : settings_(settings) {}
  ~SdlBackend() override;
  bool open(std::string& error);

  void tick() override;
  void set_video_mode(VideoMode mode) override;
  bool audio_open() override;
  bool sound_required() const override {
    return settings_.playback && !settings_.playback->silent();
  }
  void audio_close() override;
  bool joystick_read(uint16_t& x, uint16_t& y, bool& fire) override;
  void console_write(std::string_view text) override;
  void console_wait_key() override;

 private:
  void show_frame();
  void upload_picture();
  void log_present();
  void handle_events();
  void handle_window_event(const SDL_WindowEvent& e);
  void send_key(SDL_Scancode sc, bool down);
  bool window_key(const SDL_KeyboardEvent& key);
  void take_screenshot();
  void toggle_fullscreen();
  void note_window_size();
  int whole_scale() const;
  void open_first_gamepad();
  void feed_audio();

  SdlSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  SDL_GameController* controller_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;
  uint32_t shown_version_ = ~0u;
  // Set when the window needs its picture again although the game drew
  // nothing new: shown, exposed, resized, switched to or from full screen.
  bool window_dirty_ = true;
  // When PYRAHOP_PRESENT_LOG names a file: one line a presented frame, the
  // tick and the wall-clock time in microseconds.
  std::FILE* present_log_ = nullptr;
  Clock::time_point next_tick_{};
  bool enter_swallowed_ = false;
  bool f12_down_ = false;
  KeyByteQueue keys_;
  bool shown_ = false;
  // How the audio queue fared, reported at the end when PYRAHOP_AUDIO_STATS
  // is set: the device's own buffer, the most samples ever queued, and how
  // often a tick found the queue run dry.
  Uint16 device_samples_ = 0;
  Uint32 most_queued_ = 0;
  uint64_t ran_dry_ = 0;
  uint64_t feeds_ = 0;
  uint64_t audio_opened_at_ = 0;
  uint64_t blocks_made_ = 0;
};

SdlBackend::~SdlBackend() {
  audio_close();
  if (present_log_) std::fclose(present_log_);
  if (controller_) SDL_GameControllerClose(controller_);
  if (joystick_) SDL_JoystickClose(joystick_);
  // The process ends next; what SDL holds of a display that is gone is left.
  if (x11_connection_lost()) return;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  settle_x11_window();
  SDL_Quit();
}

bool SdlBackend::open(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = "no display available: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display available: ") + SDL_GetError();
    return false;
  }
  // Without DISPLAY, SDL 2.26 quietly falls back to a driver that shows
  // nothing; a window nobody can see is an error, unless asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) &&
      !(asked && !std::strcmp(asked, driver))) {
    error = std::string("no display available: only the \"") + driver + "\" video driver answered";
    return false;
  }
  const int scale = std::clamp(settings_.start.scale, 1, 16);
  window_ = SDL_CreateWindow("PyraHop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                             240 * scale,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  // Vsync paces the picture without tearing when the screen runs at about
  // 60 Hz; on other screens the frame clock alone paces the game.
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
      mode.refresh_rate >= 59 && mode.refresh_rate <= 61) {
    flags |= SDL_RENDERER_PRESENTVSYNC;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (!texture_) {
    error = std::string("cannot create the picture: ") + SDL_GetError();
    return false;
  }
  watch_x11_window(window_);
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) open_first_gamepad();
  if (const char* log = SDL_getenv("PYRAHOP_PRESENT_LOG")) present_log_ = std::fopen(log, "w");
  next_tick_ = Clock::now();
  return true;
}

void SdlBackend::open_first_gamepad() {
  if (controller_ || joystick_) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) && (controller_ = SDL_GameControllerOpen(i))) return;
    if ((joystick_ = SDL_JoystickOpen(i))) return;
  }
}

// A still picture costs nothing: the frame is uploaded and presented only
// when the game changed the picture or the palette, or the window needs it.
void SdlBackend::show_frame() {
  const Display& d = display();
  if (d.version == shown_version_ && !window_dirty_) return;
  if (d.version != shown_version_) {
    shown_version_ = d.version;
    upload_picture();
  }
  window_dirty_ = false;
  // A 4:3 frame of square pixels: the 240 x 240 picture in the middle of a
  // 320 x 240 frame, scaled by the largest whole number that fits.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const int scale = whole_scale();
  SDL_Rect dst;
  if (scale >= 1) {
    dst.w = dst.h = kScreenWidth * scale;
  } else {
    dst.w = dst.h = std::max(1, std::min(w * 3 / 4, h));
  }
  dst.x = (w - dst.w) / 2;
  dst.y = (h - dst.h) / 2;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
  if (present_log_) log_present();
}

void SdlBackend::upload_picture() {
  const Display& d = display();
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    auto c = [&](int k) { return static_cast<uint32_t>((d.dac[i][k] & 63) * 255 / 63); };
    colours[i] = 0xFF000000u | (c(0) << 16) | (c(1) << 8) | c(2);
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    const uint8_t* src = d.video + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[src[x]];
  }
  SDL_UnlockTexture(texture_);
}

void SdlBackend::log_present() {
  // Wall-clock microseconds, so that a script can set them against the time
  // it started the program.
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  std::fprintf(present_log_, "%llu %lld\n", static_cast<unsigned long long>(tick_count()),
               static_cast<long long>(now.count()));
}

void SdlBackend::send_key(SDL_Scancode sc, bool down) {
  Set1 k = to_set1(sc);
  if (k.code == 0) return;
  if (k.extended) keys_.push(0xE0);
  keys_.push(static_cast<uint8_t>(k.code | (down ? 0 : 0x80)));
}

int SdlBackend::whole_scale() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return std::min(w / 320, h / 240);
}

void SdlBackend::toggle_fullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  window_dirty_ = true;
  if (settings_.chosen) settings_.chosen->fullscreen = !full;
}

void SdlBackend::note_window_size() {
  // The size the player gave the window, not the full screen's.
  if (!settings_.chosen || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  settings_.chosen->scale = std::clamp(std::min(w / 320, h / 240), 1, 16);
}

void SdlBackend::take_screenshot() {
  std::string written, error;
  char line[64];
  std::snprintf(line, sizeof line, "screenshot of tick %llu",
                static_cast<unsigned long long>(tick_count() == 0 ? 0 : tick_count() - 1));
  // The picture now in video memory is the one on screen: the game has not
  // run since it was shown.
  if (save_screenshot(display(), settings_.screenshot_dir, std::max(1, whole_scale()), written,
                      error)) {
    std::printf("pyrahop: %s saved as %s\n", line, written.c_str());
  } else {
    std::printf("pyrahop: %s not saved: %s\n", line, error.c_str());
  }
  std::fflush(stdout);
}

// Keys for the program rather than the game: Alt+Enter, F12, and in a
// playback every key (Esc ends it). True when the key was taken here.
bool SdlBackend::window_key(const SDL_KeyboardEvent& key) {
  const SDL_Scancode sc = key.keysym.scancode;
  const bool down = key.type == SDL_KEYDOWN;
  if (down && sc == SDL_SCANCODE_RETURN && (key.keysym.mod & KMOD_ALT)) {
    if (!key.repeat) toggle_fullscreen();
    enter_swallowed_ = true;
    return true;
  }
  if (!down && sc == SDL_SCANCODE_RETURN && enter_swallowed_) {
    enter_swallowed_ = false;
    return true;
  }
  if (sc == SDL_SCANCODE_F12) {
    if (down && !key.repeat) take_screenshot();
    return true;
  }
  if (settings_.playback) {
    if (down && sc == SDL_SCANCODE_ESCAPE) throw QuitRequested{};
    return true;
  }
  return false;
}

void SdlBackend::handle_events() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        throw QuitRequested{};
      case SDL_WINDOWEVENT:
        handle_window_event(e.window);
        break;
      case SDL_KEYDOWN:
        // A held key repeats its make code, as the PC's typematic repeat did.
        if (!window_key(e.key)) send_key(e.key.keysym.scancode, true);
        break;
      case SDL_KEYUP:
        if (!window_key(e.key)) send_key(e.key.keysym.scancode, false);
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_JOYDEVICEADDED:
        open_first_gamepad();
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_JOYDEVICEREMOVED:
        if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
          SDL_GameControllerClose(controller_);
          controller_ = nullptr;
        }
        if (joystick_ && !SDL_JoystickGetAttached(joystick_)) {
          SDL_JoystickClose(joystick_);
          joystick_ = nullptr;
        }
        break;
      default:
        break;
    }
  }
}

void SdlBackend::handle_window_event(const SDL_WindowEvent& e) {
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) note_window_size();
  switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      window_dirty_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      throw QuitRequested{};
    default:
      break;
  }
}

void SdlBackend::feed_audio() {
  if (!audio_) return;
  // The mixer runs here, on the game's thread, for exactly the blocks the
  // ticks so far call for, as in the runner: the sound channels' state (a
  // sample still playing) is part of the game, so it must follow the frame
  // clock and not the device. The device only takes finished blocks; when
  // its clock and ours part, a block of silence fills a dry queue and a
  // block is left out of an overfull one.
  uint8_t block[kAudioBlock];
  Uint32 queued = SDL_GetQueuedAudioSize(audio_);
  if (queued == 0 && feeds_ > 0) ++ran_dry_;
  ++feeds_;
  if (queued == 0) {
    std::memset(block, 128, kAudioBlock);
    SDL_QueueAudio(audio_, block, kAudioBlock);
    queued += kAudioBlock;
  }
  const uint64_t due = audio_blocks_due(tick_count() - audio_opened_at_);
  while (blocks_made_ < due) {
    pull_audio_block(block);
    ++blocks_made_;
    if (queued + kAudioBlock > kAudioQueueTarget + kAudioBlock) continue;
    if (SDL_QueueAudio(audio_, block, kAudioBlock) == 0) queued += kAudioBlock;
  }
  if (queued > most_queued_) most_queued_ = queued;
}

void SdlBackend::tick() {
  show_frame();
  // Sleep to the next tick of the 60 Hz clock; after a long stall (a dragged
  // window, a suspended machine) start counting afresh instead of racing.
  next_tick_ += kTick;
  const auto now = Clock::now();
  if (next_tick_ < now - 5 * kTick) next_tick_ = now;
  std::this_thread::sleep_until(next_tick_);
  count_tick();
  // A playback ends where the recorded session did, at the same tick as the
  // runner's frame limit ends its replay.
  if (settings_.playback && settings_.playback->finished()) throw QuitRequested{};
  handle_events();
  if (x11_window_lost()) throw QuitRequested{};
  if (settings_.playback) {
    settings_.playback->deliver_due(tick_count() - 1);
  } else {
    keys_.deliver_tick();
  }
  feed_audio();
}

void SdlBackend::set_video_mode(VideoMode mode) {
  if (mode == VideoMode::kPicture && !shown_) {
    SDL_ShowWindow(window_);
    if (settings_.start.fullscreen) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    settings_.start.fullscreen = false;  // once: a later show keeps the player's choice
    shown_ = true;
    window_dirty_ = true;
  } else if (mode == VideoMode::kText && shown_) {
    SDL_HideWindow(window_);
    shown_ = false;
  }
}

bool SdlBackend::audio_open() {
  if (settings_.playback && settings_.playback->silent()) return false;
  if (audio_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_U8;
  want.channels = 1;
  want.samples = kAudioBlock;
  want.callback = nullptr;  // queued: the device thread only copies samples out
  SDL_AudioSpec have{};
  audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!audio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_samples_ = have.samples;
  audio_opened_at_ = tick_count();
  blocks_made_ = 0;
  SDL_PauseAudioDevice(audio_, 0);
  return true;
}

void SdlBackend::audio_close() {
  if (!audio_) return;
  if (std::getenv("PYRAHOP_AUDIO_STATS")) {
    std::fprintf(stderr,
                 "audio: device buffer %u samples; at most %u samples queued (%.1f ms); "
                 "queue ran dry at %llu of %llu ticks\n",
                 static_cast<unsigned>(device_samples_), static_cast<unsigned>(most_queued_),
                 most_queued_ * 1000.0 / kAudioRate, static_cast<unsigned long long>(ran_dry_),
                 static_cast<unsigned long long>(feeds_));
  }
  SDL_CloseAudioDevice(audio_);
  audio_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlBackend::joystick_read(uint16_t& x, uint16_t& y, bool& fire) {
  if (settings_.playback) return settings_.playback->joystick_read(x, y, fire);
  auto count = [](Sint16 v) { return static_cast<uint16_t>(static_cast<int>(v) + 32768); };
  if (controller_) {
    x = count(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX));
    y = count(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY));
    fire = SDL_GameControllerGetButton(controller_, SDL_CONTROLLER_BUTTON_A) != 0;
    return true;
  }
  if (joystick_ && SDL_JoystickNumAxes(joystick_) >= 2) {
    x = count(SDL_JoystickGetAxis(joystick_, 0));
    y = count(SDL_JoystickGetAxis(joystick_, 1));
    fire = SDL_JoystickNumButtons(joystick_) > 0 && SDL_JoystickGetButton(joystick_, 0) != 0;
    return true;
  }
  return false;
}

void SdlBackend::console_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void SdlBackend::console_wait_key() {
  // Only a terminal can answer; from a pipe or a file there is nobody there.
  if (!isatty(STDIN_FILENO)) return;
  // Any key, not a whole line: the terminal hands over each key at once
  // while we wait, and gets its settings back afterwards.
  termios saved{};
  const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (raw) {
    termios one_key = saved;
    one_key.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    one_key.c_cc[VMIN] = 1;
    one_key.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &one_key);
  }
  char c;
  while (read(STDIN_FILENO, &c, 1) < 0 && errno == EINTR) {
  }
  if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

std::unique_ptr<Backend> create_sdl_backend(const SdlSettings& settings, std::string& error) {
  auto backend = std::make_unique<SdlBackend>(settings);
  if (!backend->open(error)) return nullptr;
  return backend;
}

}  // namespace platform
