// Watches the two files the game writes in its directory while it runs:
// pzhigh.dat must stay a 192-byte table (names of three printable
// characters and a zero byte, scores in the order the game keeps them) and
// pzkeys.dat 16 bytes of real key codes, four different ones a player. A file
// is read again only when its size or modification time changed.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <string>

class SavedFilesCheck {
 public:
  // False, with `error` saying what is wrong, when a file that is there is
  // not as it must be. A file that is not there (yet) is fine.
  bool check(std::string& error);
  // How many times each file was seen changed and found sound.
  unsigned long high_scores_checked() const { return high_.checks; }
  unsigned long keys_checked() const { return keys_.checks; }

 private:
  struct Seen {
    bool present = false;
    off_t size = 0;
    timespec modified{};
    ino_t inode = 0;
    unsigned long checks = 0;
  };
  // True when the file changed since last time (or appeared).
  static bool changed(const char* name, Seen& seen);
  Seen high_;
  Seen keys_;
};

// The checks themselves, on a file's bytes; empty when sound.
std::string high_score_file_fault(const std::string& bytes);
std::string keys_file_fault(const std::string& bytes);
