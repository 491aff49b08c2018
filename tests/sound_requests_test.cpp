// The game's play requests with sound on: which sample goes to which
// channel, and the lock, solo and stop conventions around them, heard
// through the mixer.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "enemy_test_support.h"
#include "front/game_session.h"
#include "input/keyboard.h"
#include "input/scan_codes.h"
#include "platform/headless/headless_backend.h"
#include "play/balls.h"
#include "play/collisions.h"
#include "play/game_flow.h"
#include "play/snake.h"
#include "play/walkers.h"
#include "sound/sound_card.h"
#include "state/enemies.h"
#include "state/sound_channels.h"
#include "store/samples.h"
#include "store/store.h"

namespace {

// Each sample of the table is one block long, all of it the same byte, so
// what the mixer outputs tells which sample plays: sample i rests at 20 + 5i.
uint8_t level_of(SampleId id) {
  // Sample 0 rests at 20, and sample 3 at 35.
  return static_cast<uint8_t>(20 + 5 * id);
}
// The level that reaches the output after mixing is inverted about 128 and cut to a third, with
// the division truncating. For example, a level of 20 gives 128 - (-108)/3 = 164.
uint8_t heard(uint8_t b) {
  return static_cast<uint8_t>(128 - (b - 128) / 3);
}

// Each test replaces the sample table with sample i at offset i * 4096, 4096 bytes long. Each of
// those samples is written into the store as four 1024-byte pieces.
class SoundRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    start_enemy_test(0);
    // The real table is saved here, before it is overwritten, so that TearDown can copy it back.
    saved_ = std::vector<SampleEntry>(sample_table, sample_table + kSampleCount);
    store_setup();
    for (int i = 0; i < kSampleCount; ++i) {
      sample_table[i] = {static_cast<uint32_t>(i) * 4096, 4096};
      const std::vector<uint8_t> bytes(1024, level_of(static_cast<SampleId>(i)));
      for (uint32_t at = 0; at < 4096; at += 1024) store_write(bytes.data(), i * 4096 + at, 1024);
    }
    // Sound is switched on and unmuted, so the play requests actually reach the channels.
    sound.sound_off = 0;
    game.sound_muted = 0;
  }
  void TearDown() override {
    stop_all_channels();
    store_free();
    std::copy(saved_.begin(), saved_.end(), sample_table);
    sound.sound_off = 1;
  }

  // A channel plays a sample only when it is active, starts at that sample's offset and has the
  // expected loop flag.
  static bool plays(const SoundChannel& c, SampleId id, int32_t loop = 0) {
    return c.active == 1 && c.start == sample_table[id].start && c.loop == loop;
  }
  // The next output sample.
  static uint8_t next_output() {
    mix_one_block();
    return mix_block[kMixBlock - 1];
  }

  std::vector<SampleEntry> saved_;
};

// A score that equals next_life_score is enough for extra_life_check to award a life.
TEST_F(SoundRequests, ExtraLifePlaysAloneAndCannotBeCutOff) {
  game.score = 8000;
  game.next_life_score = 8000;
  game.lives = 3;
  play_sample(sound.channel_b, kSampleBallD2);
  // One block is mixed first so that b_at records a position that B has already reached, not its
  // start.
  mix_one_block();
  const uint32_t b_at = sound.channel_b.block_pos;
  extra_life_check();
  ASSERT_TRUE(plays(sound.channel_a, kSampleExLife));
  EXPECT_EQ(sound.channel_a.solo, 1);
  EXPECT_EQ(sound.channel_a.lock, 1);
  // A hop's sound cannot replace it, and the ball's bounce waits.
  play_sample(sound.channel_a, kSamplePzJump);
  EXPECT_TRUE(plays(sound.channel_a, kSampleExLife));
  EXPECT_EQ(next_output(), heard(level_of(kSampleExLife)));
  // While A plays solo, B does not advance, so the bounce waits instead of being lost.
  EXPECT_EQ(sound.channel_b.block_pos, b_at);
  // Its end frees channel A and lets B go on where it stood, in the very
  // block in which A ended.
  for (int i = 0; i < 16; ++i) mix_one_block();
  EXPECT_EQ(sound.channel_a.active, 0);
  EXPECT_EQ(sound.channel_a.solo, 0);
  EXPECT_EQ(sound.channel_a.lock, 0);
  EXPECT_EQ(mix_block[0], heard(level_of(kSampleBallD2)));
  EXPECT_EQ(sound.channel_b.block_pos, b_at + kMixBlock);
}

// Standing on the landing cell of the bottom row makes the snake jump off.
TEST_F(SoundRequests, SnakeFallingOffSilencesChannelA) {
  snake.snake_x = 96;
  snake.snake_y = 168;
  snake.snake_state = kSnakeChasing;
  game.last_landing_x = 96;
  game.last_landing_y = 168;
  play_sample(sound.channel_a, kSampleSpinner);
  for (int frames = 0; snake.snake_state == kSnakeChasing && frames < 200; ++frames) update_snake();
  ASSERT_EQ(snake.snake_state, kSnakeFalling);
  EXPECT_TRUE(plays(sound.channel_b, kSampleSnFall));
  EXPECT_EQ(sound.channel_b.solo, 1);
  EXPECT_EQ(next_output(), heard(level_of(kSampleSnFall)));
  // A moved exactly one block, so it kept playing and was only silenced by B's solo.
  EXPECT_EQ(sound.channel_a.block_pos, static_cast<uint32_t>(kMixBlock));  // A runs on unheard
}

// The creature's looped sound locks channel C.
TEST_F(SoundRequests, CreatureLoopHoldsChannelCUntilTheCreatureIsSpawnedAgain) {
  Actor c{};
  spawn_actor(c, 0, 62);
  for (int frames = 0; c.state == kActorEntering && frames < 200; ++frames) {
    update_ball(c, 2, kKindCreature);
  }
  ASSERT_TRUE(plays(sound.channel_c, kSampleSns, 1));
  EXPECT_EQ(sound.channel_c.lock, 1);
  // A side walker's arrival is not heard over it.
  walker_arrival_sound();
  EXPECT_TRUE(plays(sound.channel_c, kSampleSns, 1));
  for (int i = 0; i < 40; ++i) mix_one_block();
  EXPECT_TRUE(plays(sound.channel_c, kSampleSns, 1));
  EXPECT_EQ(next_output(), heard(level_of(kSampleSns)));
  // Only spawning the creature again stops the loop and frees the lock. After that the output is
  // silence at 128, and a walker arrival can use C again.
  spawn_creature(0);
  EXPECT_EQ(sound.channel_c.active, 0);
  EXPECT_EQ(sound.channel_c.lock, 0);
  EXPECT_EQ(next_output(), 128);
  walker_arrival_sound();
  EXPECT_EQ(sound.channel_c.active, 1);
}

// Each contact replaces a locked solo sample on B and clears the lock. A snake that is still a
// ball sounds like a ball hit.
TEST_F(SoundRequests, ContactSoundsCutOffWhateverPlaysOnB) {
  struct Case {
    int16_t code;
    int16_t snake;
    SampleId sample;
  };
  const Case cases[] = {{kContactBall, kSnakeChasing, kSamplePzBalHit},
                        {kContactSnake, kSnakeChasing, kSampleSnakeHt},
                        {kContactSnake, kSnakeBall, kSamplePzBalHit},
                        {kContactWalker, kSnakeChasing, kSampleSwHit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "contact " << c.code << ", snake state " << c.snake);
    play_sample(sound.channel_b, kSampleSnFall);
    sound.channel_b.lock = 1;
    sound.channel_b.solo = 1;
    enemies.contact_code = c.code;
    snake.snake_state = c.snake;
    contact_sound();
    EXPECT_TRUE(plays(sound.channel_b, c.sample));
    EXPECT_EQ(sound.channel_b.lock, 0);
    EXPECT_EQ(next_output(), heard(level_of(c.sample)));
    stop_all_channels();
  }
}

// The caught green ball stops C's loop but leaves C's lock set.
TEST_F(SoundRequests, CaughtGreenBallChimesOnBAndCutsChannelC) {
  enemies.green_ball.x = 128;
  enemies.green_ball.y = 24;
  game.hopper_x = 128;
  game.hopper_y = 24;
  play_sample(sound.channel_c, kSampleSns, 1);
  sound.channel_c.lock = 1;
  contact_test();
  EXPECT_TRUE(plays(sound.channel_b, kSampleGreenB));
  EXPECT_EQ(sound.channel_c.active, 0);
  EXPECT_EQ(sound.channel_c.lock, 1);
  EXPECT_EQ(next_output(), heard(level_of(kSampleGreenB)));
}

// One round of player 1 in the headless machine with the sound device open,
// on level-round 1 (no level intro before it).
class RoundSounds : public SoundRequests {
 protected:
  // This uses a headless machine with no key script and a limit of 5000 frames. Audio is opened
  // with sound_interrupt so the mixer runs during play. Player 2 has no lives, so only player 1's
  // round is played.
  void SetUp() override {
    SoundRequests::SetUp();
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
    backend_ = new platform::HeadlessBackend({}, 5000);
    platform::install_backend(backend_);
    install_keyboard();
    ASSERT_TRUE(platform::audio_open(sound_interrupt));
    PlayerVars& p = players[0];
    p.level_round = 1;
    p.lives = 3;
    p.next_life_score = 8000;
    p.score = 0;
    p.last_outcome = 0;
    p.intro_shown = 1;
    build_board(p.board, 1);
    players[1].lives = 0;
  }
  // on_tick is cleared first because the tests' watchers capture their own locals by reference.
  // The backend is uninstalled before it is deleted.
  void TearDown() override {
    backend_->on_tick = nullptr;
    platform::audio_close();
    remove_keyboard();
    platform::install_backend(nullptr);
    delete backend_;
    std::memset(key_down, 0, sizeof key_down);
    last_scan = previous_scan = 0;
    SoundRequests::TearDown();
  }
  // QuitRequested comes only from the frame limit, which means the round never reached an outcome.
  void round() {
    try {
      player_round(1, 1);
    } catch (const platform::QuitRequested&) {
      ADD_FAILURE() << "the round did not end";
    }
  }
  platform::HeadlessBackend* backend_ = nullptr;
};

// The test itself starts the creature loop on C during the fall, so the round's end must be what
// stops it. c_playing_in_fall keeps the state seen on the last falling tick.
TEST_F(RoundSounds, ChannelCIsStoppedAfterARoundLostByAFall) {
  bool c_playing_in_fall = false;
  bool held = false;
  backend_->on_tick = [&](uint64_t tick) {
    // A, held from when play has begun until the hop starts: up-left off
    // the top cube.
    if (tick == 150) {
      platform::deliver_key_byte(kScanA);
      held = true;
    } else if (held && game.hop_direction != 0) {
      platform::deliver_key_byte(kScanA | kScanReleased);
      held = false;
    }
    if (game.hopper_state == kHopperFalling && sound.channel_c.lock == 0) {
      play_sample(sound.channel_c, kSampleSns, 1);
      sound.channel_c.lock = 1;
    }
    if (game.hopper_state == kHopperFalling) c_playing_in_fall = sound.channel_c.active == 1;
  };
  round();
  ASSERT_EQ(game.round_outcome, kOutcomeFell);
  EXPECT_TRUE(c_playing_in_fall);
  EXPECT_EQ(sound.channel_c.active, 0);
  EXPECT_EQ(sound.channel_c.lock, 0);
  EXPECT_EQ(sound.channel_a.active, 0);  // player 1's fall sound was waited for
}

// Every channel is made active, solo and locked before Esc. Esc is released three ticks later, and
// the round must end as quit with all three channels cleared.
TEST_F(RoundSounds, EscStopsAllThreeChannels) {
  backend_->on_tick = [&](uint64_t tick) {
    if (tick == 150) {
      play_sample(sound.channel_a, kSampleSpinner);
      play_sample(sound.channel_b, kSampleSnFall);
      sound.channel_b.solo = 1;
      sound.channel_b.lock = 1;
      play_sample(sound.channel_c, kSampleSns, 1);
      sound.channel_c.lock = 1;
      sound.channel_c.solo = 1;
      platform::deliver_key_byte(kScanEsc);
    }
    if (tick == 153) platform::deliver_key_byte(kScanEsc | kScanReleased);
  };
  round();
  ASSERT_EQ(game.round_outcome, kOutcomeQuit);
  for (const SoundChannel* c : {&sound.channel_a, &sound.channel_b, &sound.channel_c}) {
    EXPECT_EQ(c->active + c->solo + c->lock, 0);
  }
}

}  // namespace
