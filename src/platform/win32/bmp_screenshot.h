// F12 screenshots on Windows: the picture as shown, through the current DAC,
// as BMP files (the format every Windows program opens), once at its own
// size and once at the window's whole multiple.
#pragma once

#include <string>

#include "platform/machine.h"

namespace platform::win32 {

// Writes NAME.bmp and NAME-xSCALE.bmp (when scale > 1) into `folder`, named
// after the date and time and never over an existing file. Returns the path
// of the first file, or an empty string with the reason in `error`.
std::wstring save_screenshot(const std::wstring& folder, const Display& display, int scale,
                             std::string& error);

}  // namespace platform::win32
