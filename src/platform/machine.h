// The machine the game runs on: the few PC services it talks to (display with
// video memory and DAC, a 60 Hz frame clock, keyboard bytes, audio blocks, a
// joystick and the console), each of the same shape as the hardware it
// stands in for. The game calls the free functions below; a backend (the SDL
// window or the headless runner) implements them. No SDL type appears here.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr int kScreenWidth = 240;
inline constexpr int kScreenHeight = 240;
inline constexpr int kScreenBytes = kScreenWidth * kScreenHeight;
inline constexpr int kVideoMemorySize = 65536;

inline constexpr int kAudioRate = 22222;  // samples per second, unsigned 8-bit mono
inline constexpr int kAudioBlock = 256;   // samples asked for at a time
inline constexpr int kTicksPerSecond = 60;

// Video memory and the DAC. The backend shows the first 240 x 240 bytes of
// `video` through `dac` at every tick, so a palette write shows at once.
struct Display {
  uint8_t video[kVideoMemorySize];
  uint8_t dac[256][3];  // 6-bit red, green, blue as written (the DAC keeps the low 6 bits)
  uint32_t version;     // bumped on every change, so a backend can skip unchanged frames
};
Display& display();

// Thrown out of a tick when the window is closed or the runner's frame limit
// is reached; the entry routine catches it and runs the normal shutdown.
struct QuitRequested {};

// Receives each scan code set 1 byte, on the game's thread, during a tick.
using KeyByteHandler = void (*)(uint8_t scan_byte);
// Produces the next 256 samples of sound, on the game's thread, during a tick.
using AudioBlockSource = void (*)(uint8_t* block);

enum class VideoMode { kText, kPicture };

// What a backend implements.
class Backend {
 public:
  virtual ~Backend() = default;
  // Blocks until the next tick of the 60 Hz clock, shows the display,
  // delivers pending key bytes and produces the audio blocks that fell due.
  // Throws QuitRequested when the program must end.
  virtual void tick() = 0;
  virtual void set_video_mode(VideoMode mode) = 0;
  // Opens the audio output; blocks are then pulled at every tick.
  virtual bool audio_open() = 0;
  // True when the game must have sound even if the device will not open: a
  // playback of a session that had sound, which would part from the session
  // on the game's no-card path. The machine then stands in a silent device.
  virtual bool sound_required() const { return false; }
  virtual void audio_close() = 0;
  // Reads the joystick: axis counts growing right and down, and the first
  // button. False when no joystick is there.
  virtual bool joystick_read(uint16_t& x, uint16_t& y, bool& fire) = 0;
  virtual void console_write(std::string_view text) = 0;
  // Waits for a key on the text console (before the game owns the keyboard).
  virtual void console_wait_key() = 0;
  // A saved file was written in full; a machine whose files live in memory
  // (the browser) copies them to lasting storage now.
  virtual void files_saved() {}
};

// Sees every key byte and joystick reading the game receives, with the tick
// it arrives at in the key script's numbering (a session recorder).
class InputWatcher {
 public:
  virtual ~InputWatcher() = default;
  virtual void key_byte(uint64_t tick, uint8_t scan_byte) = 0;
  virtual void joystick(uint64_t tick, bool present, uint16_t x, uint16_t y, bool fire) = 0;
  // The sound device would not open: the game plays silent, and so must a
  // replay of the session.
  virtual void sound_missing() {}
};
// Not owned; null stops watching.
void set_input_watcher(InputWatcher* watcher);

// Installs the backend that the functions below use (not owned).
void install_backend(Backend* backend);

// --- The services, as the game sees them ---------------------------------

// One tick of the frame clock (the retrace wait and the idle step of loops
// that wait for keys are both one tick).
void wait_tick();
// The tick count at which the backend ended the program (a closed window, a
// frame limit), or 0 when the program ended by itself.
uint64_t quit_requested_at();

void set_video_mode(VideoMode mode);

void set_key_handler(KeyByteHandler handler);
// Called by backends for each byte, in order, during a tick.
void deliver_key_byte(uint8_t scan_byte);

// The audio source stays registered until audio_close. When the backend's
// device will not open but the backend requires sound, a silent device
// stands in: the blocks are pulled at the frame clock's pace, as a device's
// would be, and thrown away; the console says so once.
bool audio_open(AudioBlockSource source);
void audio_close();
bool audio_is_open();
// Called by backends during a tick: fills one block from the source, or with
// silence (128) when no source is registered.
void pull_audio_block(uint8_t* block);

bool joystick_read(uint16_t& x, uint16_t& y, bool& fire);

void console_write(std::string_view text);
// Starts the next console text on a line of its own.
void console_begin_line();
void console_wait_key();

// Called by the file calls (file_sync) after each save that succeeded.
void files_saved();

// Number of ticks since the backend was installed (the frame clock's count).
uint64_t tick_count();
void count_tick();

}  // namespace platform
