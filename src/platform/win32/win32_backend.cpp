#include "platform/win32/win32_backend.h"

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <algorithm>
#include <cstring>

#include "platform/key_queue.h"
#include "platform/shared/screenshot.h"
#include "platform/shared/session_playback.h"
#include "platform/win32/wide_paths.h"
#include "platform/win32/win32_joystick.h"
#include "platform/win32/win32_sound.h"

namespace platform {

namespace {

constexpr wchar_t kWindowClass[] = L"PyraHopWindow";
constexpr int kFrameWidth = 320;  // the 4:3 frame the square picture sits in
constexpr int kFrameHeight = 240;
// The key messages' lParam: scan code, extended-key flag, Alt held, and
// whether the key was already down (a typematic repeat).
constexpr LPARAM kExtendedBit = 1 << 24;
constexpr LPARAM kAltBit = 1 << 29;
constexpr LPARAM kRepeatBit = 1 << 30;

struct Picture {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

class Win32Backend final : public Backend {
 public:
  explicit Win32Backend(const Win32Options& options) : options_(options) {}
  ~Win32Backend() override;
  bool open(std::string& error);

  void tick() override;
  void set_video_mode(VideoMode mode) override;
  bool audio_open() override {
    if (options_.playback && options_.playback->silent()) return false;
    return sound_.open(tick_count());
  }
  bool sound_required() const override { return options_.playback && !options_.playback->silent(); }
  void audio_close() override { sound_.close(); }
  bool joystick_read(uint16_t& x, uint16_t& y, bool& fire) override {
    if (options_.playback) return options_.playback->joystick_read(x, y, fire);
    return joystick_.read(x, y, fire);
  }
  void console_write(std::string_view text) override {
    if (options_.console) options_.console->write(text);
  }
  void console_wait_key() override {
    if (options_.console) options_.console->wait_key();
  }

 private:
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT handle(UINT message, WPARAM w, LPARAM l);
  void pump_messages();
  void show_frame();
  void paint(HDC dc);
  void key_message(WPARAM key, LPARAM l, bool down);
  void send_key(uint8_t code, bool extended, bool down);
  void release_held_keys();
  void toggle_fullscreen();
  void take_screenshot();
  int window_scale() const;
  void note_window_state();

  Win32Options options_;
  HWND window_ = nullptr;
  Picture picture_{};
  uint32_t shown_version_ = ~0u;
  int64_t ticks_per_second_ = 0;
  int64_t tick_length_ = 0;
  int64_t next_tick_ = 0;
  bool timer_period_set_ = false;
  KeyByteQueue keys_;
  bool held_[256] = {};  // make code, plus 128 for the 0xE0 keys
  bool enter_swallowed_ = false;
  bool quit_ = false;
  bool shown_ = false;
  bool fullscreen_ = false;
  WINDOWPLACEMENT windowed_placement_{};
  win32::SoundOutput sound_;
  win32::Joystick joystick_;
};

int64_t counter_now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

Win32Backend::~Win32Backend() {
  sound_.close();
  if (window_) {
    note_window_state();
    DestroyWindow(window_);
  }
  UnregisterClassW(kWindowClass, GetModuleHandleW(nullptr));
  if (timer_period_set_) timeEndPeriod(1);
}

bool Win32Backend::open(std::string& error) {
  // Pixels are the screen's own: Windows must not stretch the window behind
  // the game's back (that would blur it).
  SetProcessDPIAware();
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0));
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.lpszClassName = kWindowClass;
  if (!RegisterClassExW(&window_class)) {
    error = "cannot register the window class: " + win32::system_message(GetLastError());
    return false;
  }

  // The first size: the scale asked for, or the largest that fits the
  // screen's work area.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const DWORD style = WS_OVERLAPPEDWINDOW;
  int scale = std::clamp(options_.scale, 1, kMaxWindowScale);
  RECT frame{};
  for (;; --scale) {
    frame = {0, 0, kFrameWidth * scale, kFrameHeight * scale};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    if (scale == 1 || (frame.right - frame.left <= work.right - work.left &&
                       frame.bottom - frame.top <= work.bottom - work.top)) {
      break;
    }
  }
  window_ = CreateWindowExW(0, kWindowClass, L"PyraHop", style, CW_USEDEFAULT, CW_USEDEFAULT,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            instance, this);
  if (!window_) {
    error = "cannot open a window: " + win32::system_message(GetLastError());
    return false;
  }

  picture_.header.biSize = sizeof picture_.header;
  picture_.header.biWidth = kScreenWidth;
  picture_.header.biHeight = -kScreenHeight;  // rows top down, as in video memory
  picture_.header.biPlanes = 1;
  picture_.header.biBitCount = 8;
  picture_.header.biCompression = BI_RGB;
  picture_.header.biClrUsed = 256;

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  ticks_per_second_ = frequency.QuadPart;
  tick_length_ = ticks_per_second_ / kTicksPerSecond;
  // Sleeps of a millisecond, not the default 15.6: the clock sleeps between
  // ticks instead of spinning.
  timer_period_set_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  next_tick_ = counter_now();
  return true;
}

LRESULT CALLBACK Win32Backend::window_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && self->window_ == window) return self->handle(message, w, l);
  return DefWindowProcW(window, message, w, l);
}

LRESULT Win32Backend::handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CLOSE:
      // The close box and Alt+F4: the game ends through its own shutdown.
      quit_ = true;
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      key_message(w, l, true);
      return 0;  // never to the default handler: Alt and F10 would open the menu
    case WM_KEYUP:
    case WM_SYSKEYUP:
      key_message(w, l, false);
      return 0;
    case WM_KILLFOCUS:
      release_held_keys();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window_, &ps);
      paint(dc);
      EndPaint(window_, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the painting covers every pixel
    case WM_GETMINMAXINFO: {
      RECT smallest = {0, 0, kFrameWidth, kFrameHeight};
      AdjustWindowRectEx(&smallest, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                         FALSE, 0);
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      info->ptMinTrackSize.x = smallest.right - smallest.left;
      info->ptMinTrackSize.y = smallest.bottom - smallest.top;
      return 0;
    }
    case WM_SETCURSOR:
      if (fullscreen_ && LOWORD(l) == HTCLIENT) {
        SetCursor(nullptr);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, w, l);
}

void Win32Backend::key_message(WPARAM key, LPARAM l, bool down) {
  const bool repeat = (l & kRepeatBit) != 0;
  if (key == VK_RETURN && down && (l & kAltBit)) {
    if (!repeat) toggle_fullscreen();
    enter_swallowed_ = true;
    return;
  }
  if (key == VK_RETURN && !down && enter_swallowed_) {
    enter_swallowed_ = false;
    return;
  }
  if (key == VK_F12) {  // taken by the window, never seen by the game
    if (down && !repeat) take_screenshot();
    return;
  }
  if (key == VK_F4 && down && (l & kAltBit)) {
    PostMessageW(window_, WM_CLOSE, 0, 0);
    return;
  }
  if (options_.playback) {  // the recording plays the game; a key only ends it
    if (key == VK_ESCAPE && down) quit_ = true;
    return;
  }
  const auto code = static_cast<uint8_t>((l >> 16) & 0xFF);
  if (code == 0 || code >= 0x80) return;  // no scan code of the old keyboard
  // A held key repeats its make code, as the PC's typematic repeat did.
  send_key(code, (l & kExtendedBit) != 0, down);
}

void Win32Backend::send_key(uint8_t code, bool extended, bool down) {
  const int slot = code + (extended ? 128 : 0);
  if (!down && !held_[slot]) return;  // released elsewhere, pressed before the window had focus
  held_[slot] = down;
  if (extended) keys_.push(0xE0);
  keys_.push(static_cast<uint8_t>(code | (down ? 0 : 0x80)));
}

void Win32Backend::release_held_keys() {
  // Keys let go in another window would stay down for the game forever.
  for (int slot = 0; slot < 256; ++slot) {
    if (held_[slot]) send_key(static_cast<uint8_t>(slot & 0x7F), slot >= 128, false);
  }
  enter_swallowed_ = false;
}

void Win32Backend::pump_messages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

void Win32Backend::paint(HDC dc) {
  const Display& d = display();
  for (int i = 0; i < 256; ++i) {
    auto level = [&](int k) { return static_cast<BYTE>((d.dac[i][k] & 63) * 255 / 63); };
    picture_.colours[i] = RGBQUAD{level(2), level(1), level(0), 0};
  }
  shown_version_ = d.version;
  // A 4:3 frame of square pixels: the 240 x 240 picture in the middle of a
  // 320 x 240 frame, scaled by the largest whole number that fits.
  RECT client;
  GetClientRect(window_, &client);
  const int w = client.right;
  const int h = client.bottom;
  const int scale = std::min(w / kFrameWidth, h / kFrameHeight);
  const int size = scale >= 1 ? kScreenWidth * scale : std::max(1, std::min(w * 3 / 4, h));
  const int x = (w - size) / 2;
  const int y = (h - size) / 2;
  PatBlt(dc, 0, 0, w, y, BLACKNESS);
  PatBlt(dc, 0, y + size, w, h - y - size, BLACKNESS);
  PatBlt(dc, 0, y, x, size, BLACKNESS);
  PatBlt(dc, x + size, y, w - x - size, size, BLACKNESS);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, x, y, size, size, 0, 0, kScreenWidth, kScreenHeight, d.video,
                reinterpret_cast<const BITMAPINFO*>(&picture_), DIB_RGB_COLORS, SRCCOPY);
}

void Win32Backend::show_frame() {
  if (!shown_ || display().version == shown_version_) return;
  HDC dc = GetDC(window_);
  paint(dc);
  ReleaseDC(window_, dc);
}

void Win32Backend::tick() {
  show_frame();
  // Sleep to the next tick of the 60 Hz clock; after a long stall (a dragged
  // window, a suspended machine) start counting afresh instead of racing.
  next_tick_ += tick_length_;
  int64_t now = counter_now();
  if (next_tick_ < now - 5 * tick_length_) next_tick_ = now;
  while (now < next_tick_) {
    const int64_t milliseconds =
        ((next_tick_ - now) * 1000 + ticks_per_second_ - 1) / ticks_per_second_;
    Sleep(static_cast<DWORD>(milliseconds));
    now = counter_now();
  }
  count_tick();
  // A playback ends where the recorded session did, at the same tick as the
  // runner's frame limit ends its replay.
  if (options_.playback && options_.playback->finished()) throw QuitRequested{};
  pump_messages();
  if (quit_) throw QuitRequested{};
  if (options_.playback) {
    options_.playback->deliver_due(tick_count() - 1);
  } else {
    keys_.deliver_tick();
  }
  sound_.feed(tick_count());
}

void Win32Backend::set_video_mode(VideoMode mode) {
  if (mode == VideoMode::kPicture && !shown_) {
    shown_ = true;
    ShowWindow(window_, SW_SHOW);
    SetForegroundWindow(window_);
    if (options_.fullscreen && !fullscreen_) toggle_fullscreen();
    InvalidateRect(window_, nullptr, FALSE);
  } else if (mode == VideoMode::kText && shown_) {
    shown_ = false;
    ShowWindow(window_, SW_HIDE);
  }
}

void Win32Backend::toggle_fullscreen() {
  const auto style = GetWindowLongPtrW(window_, GWL_STYLE);
  if (!fullscreen_) {
    // A borderless window over the whole monitor: no mode change, so the
    // switch is instant and the desktop is left as it was.
    windowed_placement_.length = sizeof windowed_placement_;
    GetWindowPlacement(window_, &windowed_placement_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    SetWindowLongPtrW(window_, GWL_STYLE, (style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
    const RECT& r = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    fullscreen_ = true;
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE, (style & ~WS_POPUP) | WS_OVERLAPPEDWINDOW);
    SetWindowPlacement(window_, &windowed_placement_);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    fullscreen_ = false;
  }
  options_.fullscreen = fullscreen_;
  InvalidateRect(window_, nullptr, FALSE);
}

int Win32Backend::window_scale() const {
  RECT client;
  GetClientRect(window_, &client);
  return std::clamp(
      static_cast<int>(std::min(client.right / kFrameWidth, client.bottom / kFrameHeight)), 1,
      kMaxWindowScale);
}

void Win32Backend::take_screenshot() {
  if (options_.screenshot_folder.empty()) {
    console_write("Screenshot: screenshots are not kept, as no other file is\n");
    return;
  }
  std::string written, error;
  if (save_screenshot(display(), win32::narrow(options_.screenshot_folder), window_scale(), written,
                      error)) {
    console_write("Screenshot saved to " + written + "\n");
  } else {
    console_write("Screenshot: " + error + "\n");
  }
}

void Win32Backend::note_window_state() {
  if (!options_.chosen) return;
  // The windowed size is the one to come back to, also when the window is
  // full screen or minimized now.
  WINDOWPLACEMENT placement = windowed_placement_;
  if (!fullscreen_) {
    placement.length = sizeof placement;
    GetWindowPlacement(window_, &placement);
  }
  const RECT& r = placement.rcNormalPosition;
  RECT border = {0, 0, 0, 0};
  AdjustWindowRectEx(&border, WS_OVERLAPPEDWINDOW, FALSE, 0);
  const int w = (r.right - r.left) - (border.right - border.left);
  const int h = (r.bottom - r.top) - (border.bottom - border.top);
  options_.chosen->fullscreen = fullscreen_;
  options_.chosen->scale =
      std::clamp(std::min(w / kFrameWidth, h / kFrameHeight), 1, kMaxWindowScale);
}

}  // namespace

std::unique_ptr<Backend> create_win32_backend(const Win32Options& options, std::string& error) {
  auto backend = std::make_unique<Win32Backend>(options);
  if (!backend->open(error)) return nullptr;
  return backend;
}

}  // namespace platform
