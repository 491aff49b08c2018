/*
 * Keeps the two players' four movement keys in options.player_keys in step with a 16-byte keys
 * file, and runs the screen on which a player picks new keys. Loading and saving share one byte
 * layout: player p's key f sits at bytes 8p+2f and 8p+2f+1, low byte first. redefine_keys shows
 * the current keys and reads four new ones through read_new_key, which refuses a key already
 * chosen. Only after a second, confirming key does it copy them into the record and save the file.
 * key_name turns a scan code into the text shown on that screen.
 */
#include "front/key_setup.h"

#include <cstdio>

#include "gfx/backbuffer.h"
#include "gfx/palette.h"
#include "gfx/text.h"
#include "input/key_waits.h"
#include "platform/file_places.h"
#include "platform/file_sync.h"
#include "platform/machine.h"
#include "play/player_keys.h"
#include "sound/channels.h"
#include "state/game_vars.h"
#include "state/options.h"
#include "state/sound_channels.h"

// clang-format off
const char key_names[kKeyNameCount][8] = {
    "",      "ESC",   "1",      "2",      "3",       "4",      "5",      "6",
    "7",     "8",     "9",      "0",      "-",       "=",      "DEL",    "TAB",
    "Q",     "W",     "E",      "R",      "T",       "Y",      "U",      "I",
    "O",     "P",     "[",      "]",      "ENTER",   "CTRL",   "A",      "S",
    "D",     "F",     "G",      "H",      "J",       "K",      "L",      ";",
    "'",     "'",     "LSHIFT", "\\",     "Z",       "X",      "C",      "V",
    "B",     "N",     "M",      ",",      ".",       "/",      "RSHIFT", "*",
    "ALT",   "SPACE", "",       "F1",     "F2",      "F3",     "F4",     "F5",
    "F6",    "F7",    "F8",     "F9",     "F10",     "",       "",       "HOME",
    "UP",    "PAGE UP", "-",    "LEFT ",  "KP 5",    "RIGHT",  "+",      "END",
    "DOWN",  "PAGE DN", "INSERT", "DELETE", "",      "",       "",       "F11",
    "F12",
};
// clang-format on

const char* key_name(int32_t code) {
  // Negative codes and codes of 89 and up end here, so code 255 gives an empty name instead of
  // reading past the table.
  if (code < 0 || code >= kKeyNameCount) return "";
  return key_names[code];
}

namespace {

// Writes both records in the file layout. For example, player 1's key 2 with code 0x001E goes to
// bytes[12] = 0x1E and bytes[13] = 0x00.
void records_to_bytes(uint8_t bytes[kKeysFileSize]) {
  for (int p = 0; p < 2; ++p) {
    for (int f = 0; f < 4; ++f) {
      // The unsigned cast keeps the 16-bit pattern, so the shift by 8 yields the high byte even
      // for a negative code.
      const auto code = static_cast<uint16_t>(options.player_keys[p][f]);
      bytes[8 * p + 2 * f] = static_cast<uint8_t>(code & 0xFF);
      bytes[8 * p + 2 * f + 1] = static_cast<uint8_t>(code >> 8);
    }
  }
}

}  // namespace

void load_player_keys() {
  platform::OpenResult result{};
  std::FILE* file =
      platform::open_regular_file(platform::saved_file(kKeysFileName).c_str(), result);
  // This is tested before the null check. A path that exists but is not a regular file gets a
  // console message, while a missing file returns quietly below; in both cases the records stay as
  // they are.
  if (result == platform::OpenResult::kNotRegular) {
    platform::console_begin_line();
    platform::console_write("ERROR - pzkeys.dat is not a file: default keys used.\n");
    return;
  }
  if (!file) return;
  // The bytes read land over the records as they stand, so a short file
  // replaces only their start.
  uint8_t bytes[kKeysFileSize];
  records_to_bytes(bytes);
  std::fread(bytes, 1, kKeysFileSize, file);
  std::fclose(file);
  bool damaged = false;
  for (int p = 0; p < 2; ++p) {
    for (int f = 0; f < 4; ++f) {
      // The little-endian pair is rebuilt as a signed 16-bit value. A high byte of 0x80 or more
      // therefore gives a negative code, which the range test below rejects.
      const auto code =
          static_cast<int16_t>(bytes[8 * p + 2 * f] | (bytes[8 * p + 2 * f + 1] << 8));
      // Mended: the play code looks the keys up in key_down[128]; a code that
      // is no key would leave the player without that hop, so it gets its
      // default.
      if (code >= 1 && code <= 127) {
        options.player_keys[p][f] = code;
      } else {
        // default_player_keys is indexed by slot only, so a bad slot gets the same default
        // whichever player it belongs to.
        options.player_keys[p][f] = default_player_keys[f];
        damaged = true;
      }
    }
  }
  // One message covers the whole file, however many of its eight codes were bad.
  if (damaged) {
    platform::console_begin_line();
    platform::console_write("ERROR - pzkeys.dat is damaged: default keys used for its bad keys.\n");
  }
}

// The result is that of save_file_atomically; the error detail it fills in is dropped.
bool save_player_keys() {
  uint8_t bytes[kKeysFileSize];
  records_to_bytes(bytes);
  // Mended: the old file is replaced only by a complete new one, never
  // through a file or link planted in the way.
  platform::FileError error;
  return platform::save_file_atomically(platform::saved_file(kKeysFileName).c_str(), bytes,
                                        kKeysFileSize, error);
}

int16_t read_new_key(const int16_t new_keys[4]) {
  // The warnings below move the text cursor, so the caller's position is saved here to print the
  // accepted key's name after its label.
  const int16_t col = cursor_col;
  const int16_t row = cursor_row;
  for (;;) {
    present();
    wait_key_press();
    int used = 0;
    // Counts how many filled slots already hold the pressed key; slots not yet filled hold 0, as
    // redefine_keys starts them.
    for (int i = 0; i < 4; ++i) used += new_keys[i] == game.frame_key ? 1 : 0;
    // Only a key found in no slot ends the loop. A repeated key prints the warning, plays the jump
    // sample and waits again.
    if (used == 0) break;
    set_text_cursor(2, 25);
    print_at_cursor("KEY ", 15);
    print_at_cursor(key_name(game.frame_key), 4);
    print_at_cursor(" HAS BEEN USED.       ", 15);
    set_text_cursor(2, 28);
    print_at_cursor("     PLEASE RE-TYPE KEY.", 15);
    play_sample(sound.channel_a, kSamplePzJump);
  }
  // 38 spaces run on into the next row, clearing the wrapped rest too.
  static constexpr const char* kBlank38 = "                                      ";
  set_text_cursor(2, 25);
  print_at_cursor(kBlank38, 15);
  set_text_cursor(2, 28);
  print_at_cursor(kBlank38, 15);
  // Both warning rows are blanked first, then the name goes back where the cursor stood on entry.
  set_text_cursor(col, row);
  print_at_cursor(key_name(game.frame_key), 4);
  return static_cast<int16_t>(game.frame_key);
}

// Any player value other than 2 edits record 0.
void redefine_keys(int16_t player) {
  int16_t* keys = options.player_keys[player == 2 ? 1 : 0];
  int16_t new_keys[4] = {0, 0, 0, 0};
  clear_backbuffer();
  load_game_palette();

  set_text_cursor(2, 2);
  print_at_cursor("RE-DEFINE KEYBOARD CONTROLS", 15);
  set_text_cursor(2, 3);
  print_at_cursor("(((((((((((((((((((((((((((", 15);
  set_text_cursor(2, 6);
  print_at_cursor("PLAYER ", 3);
  print_at_cursor(player == 2 ? "TWO" : "ONE", 3);
  print_at_cursor(" - CURRENT KEYS", 3);

  // Screen order: left-up, right-up, left-down, right-down.
  static constexpr const char* kLabels[4] = {
      "LEFT  UP   :  ", "RIGHT UP   :  ", "LEFT  DOWN :  ", "RIGHT DOWN :  "};
  // Maps screen row to record slot. Row 0 (left-up) shows and fills slot 2, row 1 slot 0, row 2
  // slot 3 and row 3 slot 1.
  static constexpr int kField[4] = {2, 0, 3, 1};
  for (int i = 0; i < 4; ++i) {
    set_text_cursor(2, static_cast<int16_t>(8 + i));
    print_at_cursor(kLabels[i], 3);
    print_at_cursor(key_name(keys[kField[i]]), 7);
  }
  set_text_cursor(2, 13);
  print_at_cursor(" PRESS ENTER TO RE-DEFINE", 15);
  set_text_cursor(2, 15);
  print_at_cursor("               ESC CANCEL", 15);
  present();
  wait_key_press();
  // Only scan code 28 (ENTER in key_names) goes on; any other key returns with the keys unchanged.
  if (game.frame_key != 28) return;

  set_text_cursor(2, 15);
  print_at_cursor("                         ", 15);
  set_text_cursor(2, 13);
  print_at_cursor(" ENTER NEW KEY CONTROLS  ", 7);
  set_text_cursor(2, 14);
  print_at_cursor("                        ", 3);
  for (int i = 0; i < 4; ++i) {
    set_text_cursor(2, static_cast<int16_t>(15 + i));
    print_at_cursor(kLabels[i], 3);
    // read_new_key sees the slots filled so far, so a key chosen for an earlier row is refused.
    new_keys[kField[i]] = read_new_key(new_keys);
  }

  draw_text("  PRESS ANY KEY TO CONFIRM", 16, 216, 7);
  draw_text("        NEW SETTINGS.      ", 16, 224, 7);
  draw_text("   - HIT ESC TO CANCEL -", 16, 240, 15);
  present();
  wait_key_press();
  // Code 1 (ESC in key_names) throws the four new keys away; any other key confirms them.
  if (game.frame_key == 1) return;

  // The record changes only here, after both the ENTER and the confirming key.
  for (int f = 0; f < 4; ++f) keys[f] = new_keys[f];
  // Without a writable file the new keys still hold for this run.
  save_player_keys();
}
