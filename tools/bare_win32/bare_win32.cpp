// The yardstick for the Windows window's processor use: a bare Win32
// program that shows a 240 x 240 8-bit DIB at three times its size in a
// window of the game's size, at 60 frames a second from the same kind of
// clock (QueryPerformanceCounter and millisecond sleeps), and nothing else.
//
//   bare-win32 SECONDS
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <cstdint>
#include <cstdlib>

namespace {

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_ERASEBKGND) return 1;
  return DefWindowProcW(window, message, w, l);
}

struct Picture {
  BITMAPINFOHEADER header;
  RGBQUAD colours[256];
};

uint8_t pixels[240 * 240];

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_proc;
  window_class.hInstance = instance;
  window_class.lpszClassName = L"bare";
  RegisterClassExW(&window_class);
  RECT frame = {0, 0, 960, 720};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  HWND window = CreateWindowExW(0, L"bare", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  Picture picture{};
  picture.header.biSize = sizeof picture.header;
  picture.header.biWidth = 240;
  picture.header.biHeight = -240;
  picture.header.biPlanes = 1;
  picture.header.biBitCount = 8;
  picture.header.biClrUsed = 256;
  for (int i = 0; i < 256; ++i) {
    const auto v = static_cast<BYTE>(i);
    picture.colours[i] = RGBQUAD{v, v, v, 0};
  }
  timeBeginPeriod(1);
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  const int64_t tick = frequency.QuadPart / 60;
  QueryPerformanceCounter(&now);
  int64_t next = now.QuadPart;
  for (int n = 0; n < seconds * 60; ++n) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    for (int i = 0; i < 240 * 240; ++i) pixels[i] = static_cast<uint8_t>(i + n);
    HDC dc = GetDC(window);
    StretchDIBits(dc, 120, 0, 720, 720, 0, 0, 240, 240, pixels,
                  reinterpret_cast<const BITMAPINFO*>(&picture), DIB_RGB_COLORS, SRCCOPY);
    ReleaseDC(window, dc);
    next += tick;
    QueryPerformanceCounter(&now);
    while (now.QuadPart < next) {
      Sleep(static_cast<DWORD>((next - now.QuadPart) * 1000 / frequency.QuadPart + 1));
      QueryPerformanceCounter(&now);
    }
  }
  timeEndPeriod(1);
  DestroyWindow(window);
  return 0;
}
