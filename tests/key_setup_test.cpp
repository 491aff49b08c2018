/*
 * Tests the key names, the keys file and the key redefinition screen. Each player's keys form a
 * record of four 16-bit codes, stored in the file as two bytes per code, low byte first, with
 * player 1's record before player 2's, for 16 bytes in all. Loading starts from the built-in keys
 * and replaces only the codes the file actually holds and that are valid. The redefinition tests
 * run redefine_keys against a ScriptedMachine whose strokes stand in for a player at the keyboard.
 */
#include "front/key_setup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "gfx/backbuffer.h"
#include "play/player_keys.h"
#include "state/options.h"

namespace {

using controls_test::reset_front_state;
using controls_test::ScratchDir;
using controls_test::ScriptedMachine;
using controls_test::strokes;
using Record = std::array<int16_t, 4>;

// The record order is up-right, down-right, up-left, down-left, which is how the hopper tests map
// K, M, A and Z.
constexpr Record kDefaults = {37, 50, 30, 44};  // K, M, A, Z

// Copies a player's four codes into an array, so that whole records compare in one EXPECT_EQ.
Record record(int player) {
  return {options.player_keys[player][0], options.player_keys[player][1],
          options.player_keys[player][2], options.player_keys[player][3]};
}

void write_bytes(const char* name, const std::vector<uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> read_bytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the file bytes from two records. For example, 286 becomes 0x1E 0x01 and -1 becomes 0xFF
// 0xFF, which is how the out-of-range cases get into the file.
std::vector<uint8_t> encode(const Record& p1, const Record& p2) {
  std::vector<uint8_t> bytes;
  for (const Record* r : {&p1, &p2}) {
    for (int16_t code : *r) {
      bytes.push_back(static_cast<uint8_t>(code & 0xFF));
      bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(code) >> 8));
    }
  }
  return bytes;
}

// Gaps in the table, such as 58, 69 and 84 to 86, give an empty name, as do codes outside it (0,
// 127, -1, 40000).
TEST(KeyNames, LabelsGapsAndCodesBeyondTheTable) {
  const struct {
    int32_t code;
    const char* name;
  } cases[] = {
      {0, ""},   {1, "ESC"},    {11, "0"},    {14, "DEL"},   {28, "ENTER"},   {38, "L"},
      {40, "'"}, {41, "'"},     {43, "\\"},   {50, "M"},     {54, "RSHIFT"},  {57, "SPACE"},
      {58, ""},  {59, "F1"},    {68, "F10"},  {69, ""},      {70, ""},        {73, "PAGE UP"},
      {74, "-"}, {75, "LEFT "}, {76, "KP 5"}, {77, "RIGHT"}, {81, "PAGE DN"}, {83, "DELETE"},
      {84, ""},  {85, ""},      {86, ""},     {87, "F11"},   {88, "F12"},     {89, ""},
      {127, ""}, {-1, ""},      {40000, ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(key_name(c.code), c.name) << "code " << c.code;
}

class KeysFile : public ::testing::Test {
 protected:
  void SetUp() override { reset_front_state(); }
  void TearDown() override { reset_front_state(); }
  ScratchDir dir_;
};

TEST_F(KeysFile, LoadTakesWhatTheFileHoldsAndNoMore) {
  const struct {
    const char* what;
    bool file;
    std::vector<uint8_t> bytes;
    Record p1, p2;
  } cases[] = {
      {"missing file", false, {}, kDefaults, kDefaults},
      {"empty file", true, {}, kDefaults, kDefaults},
      {"full file",
       true,
       encode({16, 17, 18, 19}, {72, 80, 75, 77}),
       {16, 17, 18, 19},
       {72, 80, 75, 77}},
      // Three bytes: the first code, and the low byte of the second over M's.
      {"three bytes", true, {0x10, 0x00, 0x11}, {16, 17, 30, 44}, kDefaults},
      {"ten bytes", true, {16, 0, 17, 0, 18, 0, 19, 0, 57, 0}, {16, 17, 18, 19}, {57, 50, 30, 44}},
      {"longer file",
       true,
       [] {
         auto b = encode({2, 3, 4, 5}, {6, 7, 8, 9});
         b.insert(b.end(), {1, 0, 1, 0});
         return b;
       }(),
       {2, 3, 4, 5},
       {6, 7, 8, 9}},
      // Codes that are no key give the built-in keys; the edges 1 and 127 are keys.
      {"codes outside 1..127",
       true,
       encode({0, 128, -1, 286}, {127, 1, 88, 89}),
       kDefaults,
       {127, 1, 88, 89}},
      {"one damaged code",
       true,
       encode({16, 17, 0, 19}, {72, 80, 75, 300}),
       {16, 17, 30, 19},
       {72, 80, 75, 44}},
  };
  // Each case resets the options and removes the file first, so neither codes nor a file from an
  // earlier case carry over.
  for (const auto& c : cases) {
    reset_front_state();
    std::filesystem::remove(kKeysFileName);
    if (c.file) write_bytes(kKeysFileName, c.bytes);
    load_player_keys();
    EXPECT_EQ(record(0), c.p1) << c.what;
    EXPECT_EQ(record(1), c.p2) << c.what;
  }
}

TEST_F(KeysFile, SaveWritesBothRecordsAndLoadsBack) {
  const Record p1 = {16, 17, 18, 19};
  const Record p2 = {72, 80, 75, 77};
  // The 40 old bytes must be gone afterwards, since exactly the 16 encoded bytes are expected
  // back. No pzkeys.tmp may be left behind.
  write_bytes(kKeysFileName, std::vector<uint8_t>(40, 0xAA));  // an old, longer file
  for (int f = 0; f < 4; ++f) {
    options.player_keys[0][f] = p1[f];
    options.player_keys[1][f] = p2[f];
  }
  ASSERT_TRUE(save_player_keys());
  EXPECT_EQ(read_bytes(kKeysFileName), encode(p1, p2));
  EXPECT_FALSE(std::filesystem::exists("pzkeys.tmp"));

  reset_front_state();
  load_player_keys();
  EXPECT_EQ(record(0), p1);
  EXPECT_EQ(record(1), p2);
}

// The BackBuffer rows under text rows 25 and 26, where the used-key
// message stands.
std::vector<uint8_t> message_rows() {
  // Copies 16 pixel rows of 240 bytes each, rows 217 to 232.
  return {backbuffer + 217 * 240, backbuffer + 233 * 240};
}

TEST_F(KeysFile, RedefinitionRefusesARepeatedKeyAndSavesBothPlayers) {
  // Enter; Q; Q again (refused); W, E, R; any key confirms.
  ScriptedMachine machine(strokes({"ENTER", "Q", "Q", "W", "E", "R", "SPACE"}, 10, 20));
  // Strokes at ticks 10, 30, 50 (the repeat), 70, 90: the message shows
  // between the repeat and the next new key, which clears the rows back to
  // how every accepted key leaves them.
  std::vector<uint8_t> at_45, at_65, at_85, at_105;
  // Snapshots the message rows after each stroke's effect: 45 is before the repeat, 65 is after
  // it, and 85 and 105 come after the next new keys.
  machine.backend().on_tick = [&](uint64_t tick) {
    if (tick == 45) at_45 = message_rows();
    if (tick == 65) at_65 = message_rows();
    if (tick == 85) at_85 = message_rows();
    if (tick == 105) at_105 = message_rows();
  };
  redefine_keys(2);
  EXPECT_NE(at_65, at_45);
  EXPECT_EQ(at_85, at_45);
  EXPECT_EQ(at_105, at_45);
  // Asked in the order left-up, right-up, left-down, right-down.
  const Record expected = {17, 19, 16, 18};
  // Q, W, E and R (16 to 19) answer left-up, right-up, left-down and right-down in that order.
  // They land in fields 2, 0, 3 and 1, which gives {W, R, Q, E}.
  EXPECT_EQ(record(1), expected);
  EXPECT_EQ(record(0), kDefaults);
  // Player 1's untouched record is still written, so the file holds both records.
  EXPECT_EQ(read_bytes(kKeysFileName), encode(kDefaults, expected));
}

TEST_F(KeysFile, RedefinitionLeftWithoutConfirmingChangesNothing) {
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"a key other than Enter at the first prompt", strokes({"SPACE"})},
      {"Esc at the first prompt", strokes({"ESC"})},
      {"Esc at the confirmation", strokes({"ENTER", "Q", "W", "E", "R", "ESC"})},
  };
  for (const auto& c : cases) {
    reset_front_state();
    ScriptedMachine machine(c.script);
    // Each of these exits happens before confirmation, so player 1 keeps the built-in keys and no
    // keys file is created.
    redefine_keys(1);
    EXPECT_EQ(record(0), kDefaults) << c.what;
    EXPECT_FALSE(std::filesystem::exists(kKeysFileName)) << c.what;
  }
}

}  // namespace
