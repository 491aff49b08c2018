// The three channels and their mixer, the card's settings and the sound
// start-up.

#include <cstdlib>
#include <string>
#include <vector>

#include "sound/channels.h"
#include "sound/sound_card.h"
#include "sound_fixture.h"
#include "state/game_vars.h"
#include "state/sound_channels.h"
#include "store/samples.h"
#include "store/store.h"

namespace {

void put(uint32_t offset, const std::vector<uint8_t>& bytes) {
  for (size_t done = 0; done < bytes.size(); done += 1024) {
    const size_t n = std::min<size_t>(1024, bytes.size() - done);
    ASSERT_TRUE(store_write(bytes.data() + done, offset + static_cast<uint32_t>(done),
                            static_cast<uint16_t>(n)));
  }
}

// A sample whose bytes tell where in it they came from.
std::vector<uint8_t> ramp(size_t length) {
  std::vector<uint8_t> v(length);
  for (size_t i = 0; i < length; ++i) v[i] = static_cast<uint8_t>(68 + (i * 7) % 121);
  return v;
}

// What one channel alone makes of a sample byte: a third of its swing, inverted.
uint8_t heard(uint8_t b) {
  return static_cast<uint8_t>(128 - (b - 128) / 3);
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store_setup();
    sound.sound_off = 0;
    game.sound_muted = 0;
    sound.irq_count = 0;
    sound.channel_a = SoundChannel{};
    sound.channel_b = SoundChannel{};
    sound.channel_c = SoundChannel{};
  }
  void TearDown() override {
    stop_all_channels();
    store_free();
  }

  // The output of the next `blocks` interrupts.
  std::vector<uint8_t> mix(int blocks) {
    std::vector<uint8_t> out;
    for (int i = 0; i < blocks; ++i) {
      mix_one_block();
      out.insert(out.end(), mix_block, mix_block + kMixBlock);
    }
    return out;
  }

  static void expect_all(const std::vector<uint8_t>& out, int value) {
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], value) << "at output sample " << i;
    }
  }
};

TEST_F(MixerTest, ConstantSamplesOnAnyChannelGiveAThirdOfTheirSwingInverted) {
  struct Case {
    SoundChannel* channel;
    uint8_t byte;
    int expected;
  };
  const Case cases[] = {{&sound.channel_a, 200, 104}, {&sound.channel_a, 56, 152},
                        {&sound.channel_a, 128, 128}, {&sound.channel_b, 200, 104},
                        {&sound.channel_c, 56, 152},  {&sound.channel_a, 0, 170},
                        {&sound.channel_c, 255, 86}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte " << int(c.byte));
    put(0, std::vector<uint8_t>(4096, c.byte));
    play_sample(*c.channel, 0, 4096, 0, 256);
    expect_all(mix(4), c.expected);
    c.channel->active = 0;
  }
}

TEST_F(MixerTest, ThreeChannelsAddWithSignedDivisions) {
  put(0, std::vector<uint8_t>(4096, 255));
  put(4096, std::vector<uint8_t>(4096, 0));
  play_sample(sound.channel_a, 0, 4096, 0, 256);
  play_sample(sound.channel_b, 0, 4096, 0, 256);
  play_sample(sound.channel_c, 4096, 4096, 0, 256);
  expect_all(mix(2), 86);  // 128 - 42 - 42 + 42
}

TEST_F(MixerTest, OnceOnlySamplePlaysItsPaddedLastBlockThenEnds) {
  const std::vector<uint8_t> s = ramp(5000);
  put(0, s);
  play_sample(sound.channel_a, 0, 5000, 0, 256);
  const std::vector<uint8_t> out = mix(32);  // 8,192 output samples
  for (size_t i = 0; i < out.size(); ++i) {
    ASSERT_EQ(out[i], i < 5000 ? heard(s[i]) : 128) << "at output sample " << i;
  }
  EXPECT_EQ(sound.channel_a.active, 1);  // the padded block has just played out
  sound.channel_a.solo = 1;
  sound.channel_a.lock = 1;
  expect_all(mix(1), 128);
  EXPECT_EQ(sound.channel_a.active, 0);
  EXPECT_EQ(sound.channel_a.solo, 0);
  EXPECT_EQ(sound.channel_a.lock, 0);
}

TEST_F(MixerTest, RepeatingSampleFollowsOnWithoutAGap) {
  // 5,000 bytes fill more than a block; 1,000 bytes must repeat several
  // times inside one block.
  for (uint32_t length : {5000u, 1000u}) {
    SCOPED_TRACE(testing::Message() << "length " << length);
    const std::vector<uint8_t> s = ramp(length);
    put(0, s);
    play_sample(sound.channel_c, 0, length, 1, 256);
    const std::vector<uint8_t> out = mix(48);  // three blocks of the channel
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_EQ(out[i], heard(s[i % length])) << "at output sample " << i;
    }
    EXPECT_EQ(sound.channel_c.active, 1);
    sound.channel_c.active = 0;
  }
  // The second block of the 5,000-byte loop: bytes 4,096..4,999, then 0..3,191.
  const std::vector<uint8_t> s = ramp(5000);
  play_sample(sound.channel_c, 0, 5000, 1, 256);
  mix(17);
  EXPECT_EQ(sound.channel_c.block[0], s[4096]);
  EXPECT_EQ(sound.channel_c.block[903], s[4999]);
  EXPECT_EQ(sound.channel_c.block[904], s[0]);
  EXPECT_EQ(sound.channel_c.block[4095], s[3191]);
  EXPECT_EQ(sound.channel_c.read_offset, 3192u);
}

TEST_F(MixerTest, LockedChannelIgnoresNewRequests) {
  put(0, std::vector<uint8_t>(4096, 200));
  put(4096, std::vector<uint8_t>(4096, 56));
  play_sample(sound.channel_a, 0, 4096, 0, 256);
  sound.channel_a.lock = 1;
  mix(2);
  play_sample(sound.channel_a, 4096, 4096, 1, 256);
  EXPECT_EQ(sound.channel_a.start, 0u);
  EXPECT_EQ(sound.channel_a.loop, 0);
  EXPECT_EQ(sound.channel_a.block_pos, 512u);
  expect_all(mix(1), 104);
  // Clearing the lock lets a new sample through.
  sound.channel_a.lock = 0;
  play_sample(sound.channel_a, 4096, 4096, 0, 256);
  expect_all(mix(1), 152);
}

TEST_F(MixerTest, SoloOfBSilencesAWhichKeepsAdvancing) {
  put(0, std::vector<uint8_t>(4096, 200));
  put(4096, std::vector<uint8_t>(8192, 56));
  play_sample(sound.channel_a, 0, 4096, 0, 256);
  play_sample(sound.channel_b, 4096, 8192, 0, 256);
  sound.channel_b.solo = 1;
  expect_all(mix(16), 152);  // B alone
  mix(1);                    // A's refill finds its sample over
  EXPECT_EQ(sound.channel_a.active, 0);
  EXPECT_EQ(sound.channel_b.solo, 1);
}

TEST_F(MixerTest, SoloOfAPausesBUntilAEnds) {
  const std::vector<uint8_t> b = ramp(8192);
  put(0, std::vector<uint8_t>(4096, 200));
  put(4096, b);
  play_sample(sound.channel_b, 4096, 8192, 0, 256);
  std::vector<uint8_t> out = mix(2);
  play_sample(sound.channel_a, 0, 4096, 0, 256);
  sound.channel_a.solo = 1;
  expect_all(mix(16), 104);  // A alone, B held where it was
  EXPECT_EQ(sound.channel_b.block_pos, 512u);
  // A's end clears its solo and B resumes at byte 512.
  out = mix(2);
  EXPECT_EQ(sound.channel_a.active, 0);
  EXPECT_EQ(sound.channel_a.solo, 0);
  EXPECT_EQ(out[0], heard(b[512]));
  EXPECT_EQ(out[511], heard(b[1023]));
}

TEST_F(MixerTest, MuteGivesSilenceWhileSamplesRunToTheirEnd) {
  put(0, std::vector<uint8_t>(4096, 200));
  play_sample(sound.channel_a, 0, 4096, 0, 256);
  game.sound_muted = 1;
  expect_all(mix(16), 128);
  mix(1);
  EXPECT_EQ(sound.channel_a.active, 0);
}

TEST_F(MixerTest, RequestsThatCannotPlayLeaveTheChannelIdle) {
  put(0, std::vector<uint8_t>(4096, 200));
  // An empty sample: nothing stale from the block may be heard.
  play_sample(sound.channel_a, 0, 4096, 0, 256);
  mix(1);
  play_sample(sound.channel_a, 0, 0, 0, 256);
  EXPECT_EQ(sound.channel_a.active, 0);
  expect_all(mix(2), 128);
  // An empty repeating sample has nothing to repeat.
  play_sample(sound.channel_c, 0, 0, 1, 256);
  EXPECT_EQ(sound.channel_c.active, 0);
  // Without sound nothing starts.
  sound.sound_off = 1;
  play_sample(sound.channel_b, 0, 4096, 0, 256);
  EXPECT_EQ(sound.channel_b.active, 0);
  // A sample lying past the end of the store is heard as silence.
  sound.sound_off = 0;
  play_sample(sound.channel_b, kStoreSize - 100, 4096, 0, 256);
  expect_all(mix(1), 128);
}

TEST_F(MixerTest, PlayRequestByNameUsesTheSampleTable) {
  put(8192, std::vector<uint8_t>(4096, 56));
  const SampleEntry saved = sample_table[kSampleHello];
  sample_table[kSampleHello] = {8192, 4096};
  play_sample(sound.channel_a, kSampleHello);
  sample_table[kSampleHello] = saved;
  EXPECT_EQ(sound.channel_a.loop, 0);
  EXPECT_EQ(sound.channel_a.step, 256);
  expect_all(mix(1), 152);
}

// --- The card's settings ---------------------------------------------------

TEST(ParseBlaster, ReadsPortIrqAndDmaInAnyCase) {
  struct Case {
    const char* value;
    uint16_t port;
    int16_t irq, dma;
  };
  const Case cases[] = {
      {"A220 I5 D1 H5 T6", 0x220, 5, 1},
      {"a220 i7 d1", 0x220, 7, 1},
      {"A220 D1", 0x220, 0, 1},  // no IRQ: the card will not answer
      {"", 0, 0, 0},
      {"T6 D3 I10 A240", 0x240, 10, 3},   // any order
      {"A0x280 I0xA D03", 0x280, 10, 3},  // hexadecimal and octal literals
      {"A220 I010 D1", 0x220, 8, 1},      // a leading 0 reads as octal
      {"A22G I5X D1", 0x22, 5, 1},        // digits up to the first that is not one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    uint16_t port = 1;
    int16_t irq = 1, dma = 1;
    parse_blaster_value(c.value, port, irq, dma);
    EXPECT_EQ(port, c.port);
    EXPECT_EQ(irq, c.irq);
    EXPECT_EQ(dma, c.dma);
  }
}

TEST(ParseBlaster, LongValueIsCutAt127Characters) {
  // The D field starts at character 127, where the copy ends; a very long
  // value is read without running past the copy.
  std::string value = "A220 I5 " + std::string(119, 'X') + "D1";
  ASSERT_EQ(value.find('D'), 127u);
  uint16_t port;
  int16_t irq, dma;
  parse_blaster_value(value.c_str(), port, irq, dma);
  EXPECT_EQ(port, 0x220);
  EXPECT_EQ(irq, 5);
  EXPECT_EQ(dma, 0);
  value = "A2" + std::string(5000, '2');
  parse_blaster_value(value.c_str(), port, irq, dma);
  EXPECT_EQ(irq, 0);
}

// --- Start-up --------------------------------------------------------------

class StartupTest : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    const char* old = std::getenv("BLASTER");
    had_blaster_ = old != nullptr;
    if (old) old_blaster_ = old;
    stop_all_channels();
    for (int i = 0; i < kSampleCount; ++i) {
      // Each sample 2 bytes longer than the one before, so places differ.
      dir_.write(sample_file_names[i], std::vector<uint8_t>(100 + 2 * i, 128));
    }
  }
  void TearDown() override {
    sound_shutdown();
    release_store_at_exit();
    sound.sound_off = 0;
    if (had_blaster_) {
      setenv("BLASTER", old_blaster_.c_str(), 1);
    } else {
      unsetenv("BLASTER");
    }
    MachineTest::TearDown();
  }
  static void blaster(const char* value) {
    if (value) {
      setenv("BLASTER", value, 1);
    } else {
      unsetenv("BLASTER");
    }
  }

  ScratchDir dir_{"pyrahop-sound-startup"};
  bool had_blaster_ = false;
  std::string old_blaster_;
};

constexpr const char* kLoading =
    "\n\nPYRAHOP v1.00 \n\nSoundcard detected..\nPort: 220\nIRQ : 5\nDMA : 1\n\nLoading Samples"
    ".............................";

TEST_F(StartupTest, WithoutBlasterTheDefaultSettingsGiveSound) {
  blaster(nullptr);
  ASSERT_TRUE(sound_startup());
  EXPECT_EQ(machine.console,
            std::string(kLoading) +
                // the picture mode in between starts the next text on a line of its own
                "\nVerify Soundcard Settings...\n\nPort: 220\nIRQ : 5\nDMA : 1\n"
                "SoundCard Operational. Hit a key");
  EXPECT_EQ(sound.sound_off, 0);
  EXPECT_EQ(sound.sound_hooked, 1);
  EXPECT_TRUE(machine.open);
  EXPECT_EQ(machine.ticks, 1);  // the first block came in the first frame
  EXPECT_EQ(machine.key_waits, 0);
  EXPECT_EQ(store_ready, 1);
  // Every sample lies right after the one before it.
  EXPECT_EQ(sample_table[0].start, 0u);
  for (int i = 1; i < kSampleCount; ++i) {
    EXPECT_EQ(sample_table[i].start, sample_table[i - 1].start + sample_table[i - 1].length);
    EXPECT_EQ(sample_table[i].length, 100u + 2 * i);
  }
  sound_shutdown();
  EXPECT_FALSE(machine.open);
  EXPECT_EQ(sound.sound_hooked, 0);
}

TEST_F(StartupTest, CardThatDoesNotAnswerFallsBackToSilentPlay) {
  struct Case {
    const char* blaster;
    bool device_opens;
    int blocks_per_tick;
    const char* settings;
  };
  const Case cases[] = {
      {"A220 D1", true, 1, "Port: 220\nIRQ : 0\nDMA : 1\n"},      // no IRQ
      {"A0 I5 D1", true, 1, "Port: 0\nIRQ : 5\nDMA : 1\n"},       // no port
      {"A220 I5 D0", true, 1, "Port: 220\nIRQ : 5\nDMA : 0\n"},   // no DMA
      {"a220 i7 d1", false, 1, "Port: 220\nIRQ : 7\nDMA : 1\n"},  // no audio device
      {"A220 I5 D1", true, 0, "Port: 220\nIRQ : 5\nDMA : 1\n"},   // device never asks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blaster);
    blaster(c.blaster);
    machine.can_open = c.device_opens;
    machine.blocks_per_tick = c.blocks_per_tick;
    machine.console.clear();
    machine.ticks = 0;
    machine.key_waits = 0;
    machine.modes.clear();
    ASSERT_TRUE(sound_startup());
    const std::string settings = c.settings;
    const std::string expected =
        "\n\nPYRAHOP v1.00 \n\nSoundcard detected..\n" + settings +
        "\nLoading Samples.............................\nVerify Soundcard Settings...\n\n" +
        settings + "\nFailure to Initialise soundcard. \n\nSoundcard Settings:\n" + settings +
        "\nProbable error with IRQ or DMA\nCheck the BLASTER system variable\n"
        "\nERROR - Error with sound card check Port, IRQ and DMA settings !!\n"
        "        Game will play without sound effects.\n\n--- Press any key ---- \n";
    EXPECT_EQ(machine.console, expected);
    EXPECT_EQ(machine.ticks, 20);
    EXPECT_EQ(machine.key_waits, 1);
    EXPECT_EQ(sound.sound_off, 1);
    EXPECT_EQ(sound.sound_hooked, 0);
    EXPECT_FALSE(machine.open);
    ASSERT_EQ(machine.modes.size(), 2u);
    EXPECT_EQ(machine.modes[0], platform::VideoMode::kPicture);
    EXPECT_EQ(machine.modes[1], platform::VideoMode::kText);
    // Silent play: requests are ignored, and waiting for a channel takes
    // 60 frames.
    play_sample(sound.channel_a, kSampleHello);
    EXPECT_EQ(sound.channel_a.active, 0);
    machine.ticks = 0;
    wait_channel_idle(sound.channel_a);
    EXPECT_EQ(machine.ticks, 60);
    release_store_at_exit();
  }
}

TEST_F(StartupTest, MissingSampleFileEndsTheStartUp) {
  blaster(nullptr);
  std::filesystem::remove("greenb.pcm");
  EXPECT_FALSE(sound_startup());
  EXPECT_EQ(machine.console,
            "\n\nPYRAHOP v1.00 \n\nSoundcard detected..\nPort: 220\nIRQ : 5\nDMA : 1\n"
            "\nLoading Samples............................"  // 36 files, 28 dots
            "\n\nERROR - Could not open file 'greenb.pcm'\n"
            "        Please ensure file is in current directory.\n\n");
  EXPECT_EQ(sample_table[kSampleExLife].length, 100u + 2 * kSampleExLife);
  EXPECT_EQ(store_ready, 0);
  // The store is given back.
  uint8_t two[2] = {};
  EXPECT_FALSE(store_read(0, two, 2));
  EXPECT_FALSE(machine.open);
  EXPECT_EQ(machine.ticks, 0);
}

TEST_F(StartupTest, WaitingForAChannelEndsWithItsSample) {
  blaster(nullptr);
  ASSERT_TRUE(sound_startup());
  play_sample(sound.channel_a, kSampleGreenB);
  machine.ticks = 0;
  wait_channel_idle(sound.channel_a);
  EXPECT_EQ(sound.channel_a.active, 0);
  // 172 bytes play in the first block of the channel; it ends at the refill
  // after 4,096 output samples: 17 interrupts at one a frame.
  EXPECT_EQ(machine.ticks, 17);
}

}  // namespace
