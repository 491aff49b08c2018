// Speed of the drawing routines the frame spends its time in.
#include <benchmark/benchmark.h>

#include "gfx/backbuffer.h"
#include "gfx/sprites.h"
#include "gfx/text.h"

namespace {

// Flipping x between 100 and 101 on each pass moves consecutive draws one pixel apart; reading the
// backbuffer byte at (100, 120) through DoNotOptimize keeps the drawing as used.
void BM_DrawSprite(benchmark::State& state) {
  int16_t x = 100;
  for (auto _ : state) {
    draw_sprite(x, 120, 13);
    x = static_cast<int16_t>(x == 100 ? 101 : 100);
    benchmark::DoNotOptimize(backbuffer[draw_offset(100, 120)]);
  }
}
BENCHMARK(BM_DrawSprite);

// The same sprite at a fixed x of 5, near the buffer's left edge.
void BM_DrawSpriteClipped(benchmark::State& state) {
  for (auto _ : state) {
    draw_sprite(5, 120, 13);
    benchmark::DoNotOptimize(backbuffer[draw_offset(5, 120)]);
  }
}
BENCHMARK(BM_DrawSpriteClipped);

void BM_SaveRestoreBackground(benchmark::State& state) {
  for (auto _ : state) {
    save_background(100, 120, 1);
    restore_background(100, 120, 1);
    benchmark::DoNotOptimize(save_area[0]);
  }
}
BENCHMARK(BM_SaveRestoreBackground);

void BM_DrawTextString(benchmark::State& state) {
  select_font(1);
  for (auto _ : state) {
    draw_text("SCORE 0123456789", 16, 27, 9);
    benchmark::DoNotOptimize(backbuffer[draw_offset(16, 27)]);
  }
}
BENCHMARK(BM_DrawTextString);

void BM_Present(benchmark::State& state) {
  for (auto _ : state) {
    present();
    // ClobberMemory acts as a write and a read of all memory, so the work cannot be dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Present);

void BM_ClearBackbuffer(benchmark::State& state) {
  for (auto _ : state) {
    clear_backbuffer();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearBackbuffer);

}  // namespace

// Defines main, which runs every benchmark registered in the files linked with it.
BENCHMARK_MAIN();
