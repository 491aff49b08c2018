// Where the sound samples are read from: the current directory unless the
// program names another (an install's data directory, the folder of the
// executable).
#pragma once

#include <cstdio>
#include <string>

namespace platform {

// The directory is kept as given (UTF-8); empty means the current directory.
void set_sample_directory(const std::string& directory);
// Opens the named sample for reading in binary; null when it cannot.
std::FILE* open_sample_file(const char* name);

}  // namespace platform
