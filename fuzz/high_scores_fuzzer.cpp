// pzhigh.dat as it may be found on disk: any bytes, any length. The table
// read is the file's first 192 bytes (or the default table for a shorter
// file), a save of a new entry leaves exactly 192 bytes holding the table
// with that entry, and those read back the same.
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform/shared/whole_file.h"
#include "scores/high_scores.h"

namespace {

bool same_table(const HighScoreTable& a, const HighScoreTable& b) {
  return std::memcmp(a.names, b.names, sizeof a.names) == 0 &&
         std::memcmp(a.scores, b.scores, sizeof a.scores) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::scratch_dir() + "/pzhigh.dat";
  fuzz::write_file(path, data, size);

  HighScoreTable expected;
  if (size >= kHighScoreFileSize) {
    unpack_high_scores(data, expected);
  } else {
    default_high_scores();
    expected = high_score_table;
  }
  std::memset(&high_score_table, 0xA5, sizeof high_score_table);

  load_high_scores_from(path.c_str());
  FUZZ_CHECK(high_score_file_open, "an existing, writable file is taken for saves");
  FUZZ_CHECK(same_table(high_score_table, expected),
             "the table read is the file's first 192 bytes");

  // An entry as the name entry makes one, then saved.
  constexpr int32_t kScore = 0x7FFFFFFF;
  const int16_t place = insert_score(high_score_table, kScore);
  FUZZ_CHECK(insert_score(expected, kScore) == place, "the insertion does not depend on memory");
  if (place == kNoHighlight) {  // every shown score counts as higher
    close_high_scores();
    return 0;
  }
  for (HighScoreTable* t : {&high_score_table, &expected}) {
    std::memcpy(t->names[place], "FUZ", 4);
    t->scores[place] = kScore;
  }
  FUZZ_CHECK(save_high_score_entry(place), "the save succeeds");
  close_high_scores();

  std::string saved;
  FUZZ_CHECK(platform::read_whole_file(path, saved), "the saved file can be read");
  FUZZ_CHECK(saved.size() == static_cast<size_t>(kHighScoreFileSize),
             "a saved table is exactly 192 bytes");
  uint8_t image[kHighScoreFileSize];
  pack_high_scores(expected, image);
  FUZZ_CHECK(std::memcmp(saved.data(), image, kHighScoreFileSize) == 0,
             "the saved bytes are the table's image");

  std::memset(&high_score_table, 0x5A, sizeof high_score_table);
  load_high_scores_from(path.c_str());
  FUZZ_CHECK(same_table(high_score_table, expected), "a saved table reads back the same");
  close_high_scores();
  return 0;
}
