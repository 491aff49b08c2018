// Pushes a file's written bytes through to the disk, for saves that must
// survive a crash or a power cut right after them, and puts a complete new
// file in place of the old one in one step.
#pragma once

#include <cstdio>

namespace platform {

// The stream must have been flushed already. False when the system refused.
bool sync_file(std::FILE* file);

// Replaces `target` by `temporary` (both closed), so that a reader sees the
// old file or the new one, never a part of either; the move itself reaches
// the disk before this returns. False when the system refused (the
// temporary is then still there).
bool replace_file(const char* temporary, const char* target);

}  // namespace platform
