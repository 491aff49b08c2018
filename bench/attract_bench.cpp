// Speed of the attract cycle: a frame of the instruction screen (text, the
// hopper behind it, the ball) and a whole demo round with its table.
#include <benchmark/benchmark.h>

#include "front/attract_cycle.h"
#include "platform/headless/headless_backend.h"
#include "play/actors.h"
#include "play/random.h"
#include "program/game_state_reset.h"
#include "scores/high_scores.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/screens.h"
#include "state/sound_channels.h"

namespace {

void BM_InstructionScreenFrames(benchmark::State& state) {
  sound.sound_off = 1;
  reset_game_state();
  platform::HeadlessBackend backend(platform::Script{}, 0);
  platform::install_backend(&backend);
  int64_t frames = 0;
  for (auto _ : state) {
    // The whole animation: hops, texts, the falling ball and the curse.
    for (int i = 0; i < 700; ++i) attract_frame();
    frames += 700;
  }
  platform::install_backend(nullptr);
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_InstructionScreenFrames)->Unit(benchmark::kMillisecond);

void BM_DemoRound(benchmark::State& state) {
  sound.sound_off = 1;
  reset_game_state();
  default_high_scores();
  platform::HeadlessBackend backend(platform::Script{}, 0);
  platform::install_backend(&backend);
  uint64_t ticks = 0;
  for (auto _ : state) {
    // The first demo of a cycle, then its table.
    game.demo_script = 0;
    attract.clock = kFirstDemoClock;
    attract.phase = kAttractInstructions;
    const uint64_t before = platform::tick_count();
    attract_frame();
    ticks += platform::tick_count() - before;
  }
  platform::install_backend(nullptr);
  state.SetItemsProcessed(static_cast<int64_t>(ticks));
}
BENCHMARK(BM_DemoRound)->Unit(benchmark::kMillisecond);

}  // namespace
