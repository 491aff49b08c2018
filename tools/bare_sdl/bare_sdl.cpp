// The yardstick for the window's processor use: a bare SDL2 program that
// shows a 240 x 240 indexed picture in a window of the game's size, at
// 60 frames a second, the way the game's window does, and nothing else.
//
//   bare-sdl SECONDS
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960,
                                        720, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 240, 240);
  static uint8_t picture[240 * 240];
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010101);
  const auto tick = std::chrono::nanoseconds(1'000'000'000 / 60);
  auto next = std::chrono::steady_clock::now();
  for (int frame = 0; frame < seconds * 60; ++frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) frame = seconds * 60;
    }
    picture[frame % (240 * 240)] = static_cast<uint8_t>(frame);
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
      for (int y = 0; y < 240; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        for (int x = 0; x < 240; ++x) row[x] = colours[picture[y * 240 + x]];
      }
      SDL_UnlockTexture(texture);
    }
    SDL_Rect dst{120, 0, 720, 720};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
    next += tick;
    std::this_thread::sleep_until(next);
  }
  SDL_Quit();
  return 0;
}
