// Speed of the screens between games: the title screen's frames (up to 90
// figure sprites, the reflection, 200 stars and the scroller) and a frame of
// the high-score table.
#include <benchmark/benchmark.h>

#include "front/title_screen.h"
#include "platform/headless/headless_backend.h"
#include "scores/high_scores.h"
#include "sound/channels.h"
#include "state/sound_channels.h"

namespace {

// Frames 480..1199 show the figures of 90 balls.
constexpr uint64_t kTitleFrames = 1200;

void BM_TitleScreenFrames(benchmark::State& state) {
  sound.sound_off = 1;
  for (auto _ : state) {
    platform::HeadlessBackend backend(platform::Script{}, kTitleFrames);
    platform::install_backend(&backend);
    try {
      title_screen();
    } catch (const platform::QuitRequested&) {
    }
    platform::install_backend(nullptr);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kTitleFrames));
}
BENCHMARK(BM_TitleScreenFrames)->Unit(benchmark::kMillisecond);

void BM_HighScoreTableFrame(benchmark::State& state) {
  default_high_scores();
  platform::HeadlessBackend backend(platform::Script{}, 0);
  platform::install_backend(&backend);
  for (auto _ : state) show_high_scores(kShowOnce, kShowOnce);
  platform::install_backend(nullptr);
}
BENCHMARK(BM_HighScoreTableFrame);

}  // namespace
