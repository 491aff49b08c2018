// A whole file read into a string, by a name given in UTF-8 (a wide name on
// Windows).
#pragma once

#include <string>

namespace platform {

enum class FileMode {
  kBinary,
  kText,  // line ends as the system writes them, so a file edited on Windows reads the same there
};

// False, with errno set, when the file cannot be opened or read.
bool read_whole_file(const std::string& path, std::string& out, FileMode mode = FileMode::kBinary);

}  // namespace platform
