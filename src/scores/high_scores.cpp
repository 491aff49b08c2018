#include "scores/high_scores.h"

#include <cstdio>
#include <cstring>

#include "clock/frame_clock.h"
#include "gfx/backbuffer.h"
#include "gfx/sprites.h"
#include "gfx/text.h"
#include "input/keyboard.h"
#include "platform/file_places.h"
#include "platform/file_sync.h"
#include "platform/machine.h"
#include "state/game_vars.h"

HighScoreTable high_score_table;
bool high_score_file_open = false;

namespace {

constexpr int kNamesBytes = kHighScoreEntries * kHighScoreNameBytes;  // 96

char file_path[4096] = "";

// Entries made in this run that are not in the file yet (a save failed).
struct PendingEntry {
  char name[kHighScoreNameBytes];
  int32_t score;
};
PendingEntry pending[kShownHighScores];
int pending_count = 0;

// Text for the console, on a line of its own, and for standard error.
void report(const char* what, const char* why) {
  char line[256];
  std::snprintf(line, sizeof line, "ERROR - %s: %s\n", what, why);
  platform::console_begin_line();
  platform::console_write(line);
  std::fputs(line, stderr);
}

void report_no_file() {
  platform::console_begin_line();
  platform::console_write("ERROR - Failed to open file for high score table !");
  platform::console_write("\n\n Cannot save high scores. Hit Enter.\n\n");
  // The game window is not shown yet; the answer comes from the console.
  platform::console_wait_key();
}

// Reads the table from an open file; a short file leaves the defaults in
// memory (the file itself stays as it is until the next entry is saved).
void read_table(std::FILE* file) {
  uint8_t image[kHighScoreFileSize];
  if (std::fread(image, 1, kNamesBytes, file) != static_cast<size_t>(kNamesBytes) ||
      std::fread(image + kNamesBytes, 1, kNamesBytes, file) != static_cast<size_t>(kNamesBytes)) {
    default_high_scores();
    return;
  }
  unpack_high_scores(image, high_score_table);
}

void remember(const PendingEntry& entry) {
  if (pending_count == kShownHighScores) {
    // More failed saves than places: the oldest entry makes room.
    std::memmove(pending, pending + 1, sizeof pending[0] * (kShownHighScores - 1));
    --pending_count;
  }
  pending[pending_count++] = entry;
}

// The file's table with the entries not yet saved put in; the table in
// memory when the file is short or gone. Mended: another copy of the game
// may have saved meanwhile, and its entries stay.
bool save_pending(platform::FileError& error) {
  platform::FileLock lock;
  HighScoreTable table = high_score_table;
  uint8_t image[kHighScoreFileSize];
  const platform::LockResult locked = lock.lock(file_path, error);
  if (locked == platform::LockResult::kFailed) return false;
  if (locked == platform::LockResult::kLocked && lock.read(image, sizeof image) == sizeof image) {
    unpack_high_scores(image, table);
    for (int i = 0; i < pending_count; ++i) {
      const int16_t place = insert_score(table, pending[i].score);
      if (place == kNoHighlight) continue;
      table.scores[place] = pending[i].score;
      std::memcpy(table.names[place], pending[i].name, kHighScoreNameBytes);
    }
  }
  pack_high_scores(table, image);
  return platform::save_file_atomically(file_path, image, sizeof image, error);
}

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

int16_t insert_score(HighScoreTable& table, int32_t score) {
  for (int i = 0; i < kShownHighScores; ++i) {
    // Kept on purpose: unsigned, so a negative score from a damaged file sits
    // above every real one; a score equal to an entry goes below it.
    if (static_cast<uint32_t>(table.scores[i]) >= static_cast<uint32_t>(score)) continue;
    for (int f = kShownHighScores - 1; f > i; --f) {
      table.scores[f] = table.scores[f - 1];
      std::memcpy(table.names[f], table.names[f - 1], kHighScoreNameBytes);
    }
    return static_cast<int16_t>(i);
  }
  return kNoHighlight;
}

bool save_high_score_entry(int16_t place) {
  if (place < 0 || place >= kShownHighScores) return false;
  PendingEntry entry{};
  std::memcpy(entry.name, high_score_table.names[place], kHighScoreNameBytes);
  entry.score = high_score_table.scores[place];
  remember(entry);
  if (!high_score_file_open) return false;
  platform::FileError error;
  if (!save_pending(error)) {
    // The entry stays in the table in memory and is tried again next time.
    report("Could not save the high score table", error.text);
    return false;
  }
  pending_count = 0;
  return true;
}

void load_high_scores_from(const char* path) {
  close_high_scores();
  std::snprintf(file_path, sizeof file_path, "%s", path);
  platform::OpenResult result{};
  bool writable = false;
  std::FILE* file = platform::open_regular_file(path, result, &writable);
  if (result == platform::OpenResult::kMissing) {
    default_high_scores();
    // Mended: made in full under another name first, so a program killed
    // here leaves no empty table behind, and a full disk nothing at all.
    uint8_t image[kHighScoreFileSize];
    pack_high_scores(high_score_table, image);
    platform::FileError error;
    high_score_file_open = platform::create_file_atomically(path, image, sizeof image, error);
    if (!high_score_file_open) {
      platform::console_begin_line();
      std::fprintf(stderr, "ERROR - Could not create %s: %s\n", path, error.text);
      report_no_file();
    }
    return;
  }
  if (!file) {
    // A directory, a FIFO or a file without rights to read it: never
    // replaced, so whatever it holds is not lost.
    default_high_scores();
    report_no_file();
    return;
  }
  read_table(file);
  std::fclose(file);
  // Mended: a file that may only be read gives its scores, but is never
  // written.
  high_score_file_open = writable;
  if (!writable) report_no_file();
}

void load_high_scores() {
  load_high_scores_from(platform::saved_file(kHighScoreFileName).c_str());
}

void close_high_scores() {
  high_score_file_open = false;
  pending_count = 0;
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
