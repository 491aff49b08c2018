// Pushes a file's written bytes through to the disk, for saves that must
// survive a crash or a power cut right after them.
#pragma once

#include <cstdio>

namespace platform {

// The stream must have been flushed already. False when the system refused.
bool sync_file(std::FILE* file);

}  // namespace platform
