// The high-score table: 24 entries kept in memory, read from pzhigh.dat at
// start-up, the file held open for the whole run and rewritten after every
// name entry; and the table's screen.
#pragma once

#include <cstdint>
#include <cstdio>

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
// Open from start-up to shutdown; null when it could be neither opened nor created.
extern std::FILE* high_score_file;

// Opens pzhigh.dat (or creates it with the default table) and reads the table.
void load_high_scores();
// The same for a file of another name (tests).
void load_high_scores_from(const char* path);
void default_high_scores();
// Rewrites the whole table at the start of the open file and pushes it to the
// disk. False when there is no file or the write failed.
bool save_high_scores();
void close_high_scores();

// The table's screen for 250 frames with the given entries blinking, or one
// frame when highlight1 is kShowOnce.
void show_high_scores(int16_t highlight1, int16_t highlight2);

// The file image of the table: 24 names, then 24 little-endian scores.
void pack_high_scores(const HighScoreTable& table, uint8_t out[kHighScoreFileSize]);
void unpack_high_scores(const uint8_t in[kHighScoreFileSize], HighScoreTable& table);
