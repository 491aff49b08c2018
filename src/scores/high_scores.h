// The high-score table: 24 entries kept in memory, read from pzhigh.dat at
// start-up and saved after every name entry; and the table's screen.
#pragma once

#include <cstdint>

inline constexpr int kHighScoreEntries = 24;  // entry 23 is kept in the file but never shown
inline constexpr int kShownHighScores = 23;
inline constexpr int kHighScoreNameBytes = 4;  // three characters and a 0 byte
inline constexpr int kHighScoreFileSize = 192;
inline constexpr const char* kHighScoreFileName = "pzhigh.dat";

// Highlight value for "no entry"; 300 as the first highlight shows one frame only.
inline constexpr int16_t kNoHighlight = 255;
inline constexpr int16_t kShowOnce = 300;

struct HighScoreTable {
  char names[kHighScoreEntries][kHighScoreNameBytes];
  int32_t scores[kHighScoreEntries];  // index 0 is the best
};

extern HighScoreTable high_score_table;
// True when entries are saved to the file: false when it could neither be
// read nor created, or may not be written (the table then lives in memory).
extern bool high_score_file_open;

// Reads pzhigh.dat (or creates it with the default table) into the table.
void load_high_scores();
// The same for a file of another name (tests).
void load_high_scores_from(const char* path);
void default_high_scores();
// Saves the entry just made at `place` of the table. Another copy of the
// game may have saved entries meanwhile, so under a lock on the file the
// entry is inserted into the table as the file holds it, and the file is
// replaced as a whole (a short or missing file gets the table in memory).
// A save that fails says so; its entry is tried again at the next save.
// False when there is no file or the save failed.
bool save_high_score_entry(int16_t place);
void close_high_scores();

// Puts a score into a table by the insertion rule of the name entry: below
// every entry with an equal or higher score (compared as unsigned), moving
// the lower shown entries down. Returns the place, or kNoHighlight when the
// score earns none; the entry's own name and score are not written.
int16_t insert_score(HighScoreTable& table, int32_t score);

// The table's screen for 250 frames with the given entries blinking, or one
// frame when highlight1 is kShowOnce.
void show_high_scores(int16_t highlight1, int16_t highlight2);

// The file image of the table: 24 names, then 24 little-endian scores.
void pack_high_scores(const HighScoreTable& table, uint8_t out[kHighScoreFileSize]);
void unpack_high_scores(const uint8_t in[kHighScoreFileSize], HighScoreTable& table);
