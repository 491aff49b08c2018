/*
 * Checks the game's two saved files each time check is called, reading a file only after it
 * changes. check walks a small table of name, remembered Seen record and fault function. changed
 * compares a fresh stat with the Seen record and overwrites it. Only a changed file is read whole
 * and passed to its fault function, whose phrase check prefixes with the file name. The Seen
 * records last between calls, so the first call reads every file that is there.
 */
#include "app/saved_files_check.h"

#include <sys/stat.h>

#include <cstdint>

#include "front/key_setup.h"
#include "platform/shared/whole_file.h"
#include "scores/high_scores.h"

// Copies the bytes into a fixed image for unpack_high_scores, then checks the names of all
// kHighScoreEntries entries but the score order of only the first kShownHighScores.
std::string high_score_file_fault(const std::string& bytes) {
  if (bytes.size() != static_cast<size_t>(kHighScoreFileSize)) {
    return "is " + std::to_string(bytes.size()) + " bytes long, not 192";
  }
  uint8_t image[kHighScoreFileSize];
  for (int i = 0; i < kHighScoreFileSize; ++i) image[i] = static_cast<uint8_t>(bytes[i]);
  HighScoreTable table;
  unpack_high_scores(image, table);
  for (int i = 0; i < kHighScoreEntries; ++i) {
    for (int c = 0; c < 3; ++c) {
      const auto ch = static_cast<unsigned char>(table.names[i][c]);
      if (ch < 32 || ch > 126) return "entry " + std::to_string(i + 1) + " has a damaged name";
    }
    // Each name is three printable ASCII characters (32 to 126) followed by a zero byte.
    if (table.names[i][3] != '\0') return "entry " + std::to_string(i + 1) + " has a name too long";
  }
  // The shown entries stay in the game's order (compared as unsigned, as the
  // game does when it inserts).
  for (int i = 1; i < kShownHighScores; ++i) {
    // Equal neighbours pass. As unsigned, a negative score such as -1 becomes 4294967295, so it
    // may stand above any positive one.
    if (static_cast<uint32_t>(table.scores[i]) > static_cast<uint32_t>(table.scores[i - 1])) {
      return "entry " + std::to_string(i + 1) + " scores more than the one above it";
    }
  }
  return {};
}

std::string keys_file_fault(const std::string& bytes) {
  if (bytes.size() != static_cast<size_t>(kKeysFileSize)) {
    return "is " + std::to_string(bytes.size()) + " bytes long, not 16";
  }
  for (int p = 0; p < 2; ++p) {
    int codes[4];
    for (int f = 0; f < 4; ++f) {
      const size_t at = static_cast<size_t>(8 * p + 2 * f);
      // Each player has four 16-bit little-endian codes starting at byte 8p+2f; player 2's third
      // key (p=1, f=2) is bytes 12 and 13.
      codes[f] = static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8);
      if (codes[f] < 1 || codes[f] > 127) {
        return "player " + std::to_string(p + 1) + " has key code " + std::to_string(codes[f]);
      }
      // Duplicates are sought only within one player; both players may use the same code.
      for (int g = 0; g < f; ++g) {
        if (codes[g] == codes[f]) {
          return "player " + std::to_string(p + 1) + " has key " + std::to_string(codes[f]) +
                 " twice";
        }
      }
    }
  }
  return {};
}

namespace {

timespec modified_time(const struct stat& st) {
#ifdef _WIN32
  return timespec{st.st_mtime, 0};  // whole seconds only there; the size helps
#else
  return st.st_mtim;
#endif
}

}  // namespace

bool SavedFilesCheck::changed(const char* name, Seen& seen) {
  struct stat st {};
  // A file that cannot be stat'ed counts as absent and unchanged; forgetting it makes its return
  // count as a change.
  if (stat(name, &st) != 0) {
    seen.present = false;
    return false;
  }
  const timespec modified = modified_time(st);
  // A file not present last time always counts as changed.
  const bool same = seen.present && st.st_size == seen.size && st.st_ino == seen.inode &&
                    modified.tv_sec == seen.modified.tv_sec &&
                    modified.tv_nsec == seen.modified.tv_nsec;
  seen.present = true;
  seen.size = st.st_size;
  seen.inode = st.st_ino;
  seen.modified = modified;
  return !same;
}

bool SavedFilesCheck::check(std::string& error) {
  struct File {
    const char* name;
    Seen& seen;
    std::string (*fault)(const std::string&);
  };
  const File files[] = {{kHighScoreFileName, high_, high_score_file_fault},
                        {kKeysFileName, keys_, keys_file_fault}};
  for (const File& f : files) {
    // changed has already stored the new state, so a file reported faulty is not read again until
    // it changes once more.
    if (!changed(f.name, f.seen)) continue;
    std::string bytes;
    if (!platform::read_whole_file(f.name, bytes)) {
      error = std::string(f.name) + " cannot be read";
      return false;
    }
    // Stops at the first fault, leaving the later file for the next call.
    const std::string fault = f.fault(bytes);
    if (!fault.empty()) {
      error = std::string(f.name) + " " + fault;
      return false;
    }
    ++f.seen.checks;
  }
  return true;
}
