// The window's settings file: any text. What reads is a sound setting
// (scale 1..16) that, written out and read again, comes back the same; a
// damaged file keeps the defaults and says which line.
#include <string>

#include "app/settings_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::WindowSettings read;
  read.scale = 7;  // not the default, to see that a damaged file leaves it alone
  std::string problem;
  const app::SettingsRead result = app::parse_settings(text, read, problem);
  if (result != app::SettingsRead::kRead) {
    FUZZ_CHECK(result == app::SettingsRead::kDamaged, "text is read or damaged");
    FUZZ_CHECK(!problem.empty(), "a damaged file says why");
    FUZZ_CHECK(read.scale == 7 && !read.fullscreen, "a damaged file changes nothing");
    return 0;
  }
  FUZZ_CHECK(read.scale >= 1 && read.scale <= 16, "the scale read is one the window takes");
  app::WindowSettings again;
  FUZZ_CHECK(
      app::parse_settings(app::format_settings(read), again, problem) == app::SettingsRead::kRead,
      "written settings read");
  FUZZ_CHECK(again == read, "written settings read back the same");
  return 0;
}
