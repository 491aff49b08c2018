// Speed of the sound mixer: one interrupt's block of 256 samples with all
// three channels playing repeating samples (a refill from the store every
// 16 blocks on each channel).
#include <benchmark/benchmark.h>

#include <vector>

#include "sound/channels.h"
#include "sound/sound_card.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"
#include "store/store.h"

namespace {

void BM_MixBlockThreeChannels(benchmark::State& state) {
  store_setup();
  std::vector<uint8_t> chunk(1024);
  for (uint32_t offset = 0; offset < 3 * 6000; offset += 1024) {
    for (size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<uint8_t>((offset + i) * 7);
    store_write(chunk.data(), offset, 1024);
  }
  sound.sound_off = 0;
  game.sound_muted = 0;
  stop_all_channels();
  play_sample(sound.channel_a, 0, 6000, 1, 256);
  play_sample(sound.channel_b, 6000, 6000, 1, 256);
  play_sample(sound.channel_c, 12000, 6000, 1, 256);
  for (auto _ : state) {
    mix_one_block();
    benchmark::DoNotOptimize(mix_block[0]);
  }
  stop_all_channels();
  store_free();
  state.SetItemsProcessed(state.iterations() * kMixBlock);
}
BENCHMARK(BM_MixBlockThreeChannels);

}  // namespace
