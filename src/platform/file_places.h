// Where the machine keeps its files: the directory holding the sound samples
// and the directory receiving the player's saved files. The program decides
// them before the game starts; empty means the current directory, as on the
// old machine.
#pragma once

#include <string>

namespace platform {

void set_file_places(std::string sample_dir, std::string saved_dir);
const std::string& sample_dir();
const std::string& saved_dir();

// A full path, built in place (no allocation while the game runs).
struct FilePath {
  char text[4096];
  const char* c_str() const { return text; }
};

// `name` inside the sample or the saved-file directory. A path too long for
// the buffer comes back empty, which no open call accepts.
FilePath sample_file(const char* name);
FilePath saved_file(const char* name);

}  // namespace platform
