#include "scores/high_scores.h"

#include <unistd.h>

#include <cstring>

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "input/keyboard.h"
#include "platform/file_sync.h"
#include "platform/machine.h"
#include "state/game_vars.h"

HighScoreTable high_score_table;
std::FILE* high_score_file = nullptr;

namespace {

constexpr int kNamesBytes = kHighScoreEntries * kHighScoreNameBytes;  // 96

}  // namespace

void default_high_scores() {
  for (int i = 0; i < kHighScoreEntries; ++i) {
    std::memcpy(high_score_table.names[i], "...", kHighScoreNameBytes);
    high_score_table.scores[i] = 100;
  }
}

void pack_high_scores(const HighScoreTable& table, uint8_t out[kHighScoreFileSize]) {
  std::memcpy(out, table.names, kNamesBytes);
  for (int i = 0; i < kHighScoreEntries; ++i) {
    const uint32_t v = static_cast<uint32_t>(table.scores[i]);
    for (int b = 0; b < 4; ++b) out[kNamesBytes + 4 * i + b] = static_cast<uint8_t>(v >> (8 * b));
  }
}

void unpack_high_scores(const uint8_t in[kHighScoreFileSize], HighScoreTable& table) {
  std::memcpy(table.names, in, kNamesBytes);
  for (int i = 0; i < kHighScoreEntries; ++i) {
    uint32_t v = 0;
    for (int b = 0; b < 4; ++b) v |= static_cast<uint32_t>(in[kNamesBytes + 4 * i + b]) << (8 * b);
    table.scores[i] = static_cast<int32_t>(v);
  }
}

bool save_high_scores() {
  if (!high_score_file) return false;
  uint8_t image[kHighScoreFileSize];
  pack_high_scores(high_score_table, image);
  // The file stays open, so each save must reach the disk by itself: a crash
  // or a killed process later in the run must not cost the entry just made.
  if (std::fseek(high_score_file, 0, SEEK_SET) != 0) return false;
  if (std::fwrite(image, 1, kHighScoreFileSize, high_score_file) != kHighScoreFileSize) {
    return false;
  }
  if (std::fflush(high_score_file) != 0) return false;
  // A longer file from elsewhere is cut to the table, so what is on disk is
  // exactly what the game keeps.
  if (ftruncate(fileno(high_score_file), kHighScoreFileSize) != 0) return false;
  if (!platform::sync_file(high_score_file)) return false;
  platform::files_saved();
  return true;
}

void load_high_scores_from(const char* path) {
  close_high_scores();
  high_score_file = std::fopen(path, "rb+");
  if (!high_score_file) {
    default_high_scores();
    // Create only a file that is not there: an existing file that merely
    // refused to open (no rights, a directory) must not be emptied.
    high_score_file = std::fopen(path, "wbx");
    if (high_score_file) {
      save_high_scores();
    } else {
      platform::console_write("ERROR - Failed to open file for high score table !");
      platform::console_write("\n\n Cannot save high scores. Hit Enter.\n\n");
      // The game window is not shown yet; the answer comes from the console.
      platform::console_wait_key();
    }
    return;
  }
  uint8_t image[kHighScoreFileSize];
  // A short file leaves the defaults in memory; the file itself is left as it
  // is until the next entry rewrites it.
  if (std::fread(image, 1, kNamesBytes, high_score_file) != static_cast<size_t>(kNamesBytes) ||
      std::fread(image + kNamesBytes, 1, kNamesBytes, high_score_file) !=
          static_cast<size_t>(kNamesBytes)) {
    default_high_scores();
    return;
  }
  unpack_high_scores(image, high_score_table);
}

void load_high_scores() {
  load_high_scores_from(kHighScoreFileName);
}

void close_high_scores() {
  if (high_score_file) std::fclose(high_score_file);
  high_score_file = nullptr;
}

namespace {

// A name as drawn: its three characters, whatever the fourth byte holds.
void draw_name(int entry, int16_t x, int16_t y) {
  char text[4];
  std::memcpy(text, high_score_table.names[entry], 3);
  text[3] = '\0';
  draw_text(text, x, y, 3);
}

void draw_column_entry(int entry, int16_t x, int16_t y) {
  draw_two_digits(entry + 1, x, y, 9);
  draw_text(")", static_cast<int16_t>(x + 16), y, 14);
  draw_name(entry, static_cast<int16_t>(x + 24), y);
  draw_signed6(high_score_table.scores[entry], static_cast<int16_t>(x + 48), y, 9);
}

}  // namespace

void show_high_scores(int16_t highlight1, int16_t highlight2) {
  clear_backbuffer();
  draw_text("HIGH SCORES", 96, 24, 3);
  draw_text("(((( ((((((", 96, 32, 255);
  draw_sprite(76, 16, 13);
  draw_sprite(188, 16, 15);

  auto highlighted = [&](int entry) { return highlight1 == entry || highlight2 == entry; };
  int16_t t = 0;
  do {
    if (highlight1 == kShowOnce) t = 250;
    // Hidden 10 frames out of every 32.
    const bool blank = (t & 31) < 10;

    draw_name(0, 96, 48);
    draw_signed6(high_score_table.scores[0], 136, 48, 9);
    if (highlighted(0) && blank) draw_text("                    ", 96, 48, 3);

    for (int k = 0; k <= 10; ++k) {
      const int j = 2 * k + 1;
      const int16_t y = static_cast<int16_t>(72 + 16 * k);
      draw_column_entry(j, 24, y);
      if (highlighted(j) && blank) draw_text("            ", 24, y, 14);
      draw_column_entry(j + 1, 152, y);
      if (highlighted(j + 1) && blank) draw_text("            ", 152, y, 14);
      game.frame_key = pressed_key();
    }
    wait_retrace();
    present();
    if (highlight1 != kShowOnce) ++t;
  } while (t < 250);
}
