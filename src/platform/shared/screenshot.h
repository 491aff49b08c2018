// The picture as shown, saved as PNG files: the 240 x 240 picture through the
// current palette, and a copy scaled by the window's whole multiple.
#pragma once

#include <string>

#include "platform/machine.h"

namespace platform {

// Writes pyrahop-YYYYMMDD-HHMMSS.png (and, when `scale` > 1, the copy with
// "-xN" added) into `dir`, creating it; an existing file is never replaced:
// a number is added to the name instead. `written` names the files.
bool save_screenshot(const Display& display, const std::string& dir, int scale,
                     std::string& written, std::string& error);

}  // namespace platform
