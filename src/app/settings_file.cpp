/*
 * Reads and writes the window settings file. read_settings opens the path and rejects anything
 * that is not a regular file or is over 4096 bytes. It hands the text to parse_settings, which
 * fills a local copy and stores it in out only when every line is good. settings_at_start turns
 * the three outcomes into start-up settings plus warnings. write_settings and replace_settings
 * both format the text and save it atomically.
 */
#include "app/settings_file.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/user_places.h"
#include "platform/file_sync.h"

namespace app {
namespace {

// Strips spaces, tabs and carriage returns at both ends, so files with CRLF line ends parse; a
// blank line becomes empty.
std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

}  // namespace

SettingsRead parse_settings(const std::string& text, WindowSettings& out, std::string& problem) {
  WindowSettings read;
  std::istringstream lines(text);
  std::string line;
  int line_no = 0;
  while (std::getline(lines, line)) {
    ++line_no;
    // A comment runs to the end of the line, so no value can contain '#'.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = trim(line);
    if (line.empty()) continue;
    const auto equals = line.find('=');
    // The first bad line ends parsing; out is left as the caller had it.
    auto bad = [&](const std::string& why) {
      problem = "line " + std::to_string(line_no) + ": " + why;
      return SettingsRead::kDamaged;
    };
    if (equals == std::string::npos) return bad("expected key = value");
    const std::string key = trim(line.substr(0, equals));
    const std::string value = trim(line.substr(equals + 1));
    // A key given twice takes its last value.
    if (key == "fullscreen") {
      if (value == "yes") {
        read.fullscreen = true;
      } else if (value == "no") {
        read.fullscreen = false;
      } else {
        return bad("fullscreen takes yes or no");
      }
    } else if (key == "scale") {
      // Two digits at most keeps stoi from throwing. "016" fails on length and "0" or "17" on
      // range, while "05" reads as 5.
      if (value.empty() || value.size() > 2 ||
          value.find_first_not_of("0123456789") != std::string::npos) {
        return bad("scale takes 1 to 16");
      }
      const int scale = std::stoi(value);
      if (scale < 1 || scale > 16) return bad("scale takes 1 to 16");
      read.scale = scale;
    } else {
      return bad("unknown setting '" + key + "'");
    }
  }
  // Text with only comments or blank lines yields the defaults with kRead.
  out = read;
  return SettingsRead::kRead;
}

std::string format_settings(const WindowSettings& settings) {
  return "# PyraHop window settings, written by the game\n"
         "fullscreen = " +
         std::string(settings.fullscreen ? "yes" : "no") +
         "\nscale = " + std::to_string(settings.scale) + "\n";
}

SettingsRead read_settings(const std::string& path, WindowSettings& out, std::string& problem) {
  platform::OpenResult opened;
  std::FILE* in = platform::open_regular_file(path.c_str(), opened);
  // Every OpenResult value has its own case, so only kOpened falls through to reading.
  switch (opened) {
    case platform::OpenResult::kOpened:
      break;
    case platform::OpenResult::kMissing:
      return SettingsRead::kMissing;
    case platform::OpenResult::kNotRegular:
      problem = "not a plain file";
      return SettingsRead::kDamaged;
    case platform::OpenResult::kRefused:
      problem = "cannot be read";
      return SettingsRead::kDamaged;
  }
  // Anything bigger than this is not ours.
  constexpr size_t kLargest = 4096;
  // One byte past the limit tells a file of exactly 4096 bytes from a longer one: reading 4097
  // means too large.
  char text[kLargest + 1];
  const size_t size = std::fread(text, 1, sizeof text, in);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    problem = "cannot be read";
    return SettingsRead::kDamaged;
  }
  if (size > kLargest) {
    problem = "too large";
    return SettingsRead::kDamaged;
  }
  return parse_settings(std::string(text, size), out, problem);
}

bool write_settings(const std::string& path, const WindowSettings& settings, std::string& error) {
  // Builds the directory first, then writes just as replace_settings does.
  if (!make_directory(std::filesystem::path(path).parent_path().string(), error)) return false;
  return replace_settings(path, settings, error);
}

StartSettings settings_at_start(const std::string& path) {
  StartSettings start;
  std::string problem;
  switch (read_settings(path, start.settings, problem)) {
    case SettingsRead::kRead:
      start.on_disk = true;
      break;
    case SettingsRead::kMissing:
      break;
    case SettingsRead::kDamaged: {
      start.warnings = "pyrahop: ignoring the damaged settings file " + path + " (" + problem +
                       "); rewriting it\n";
      start.settings = WindowSettings{};
      // The damaged file's directory is there: the file is only replaced.
      std::string error;
      start.on_disk = replace_settings(path, start.settings, error);
      // A failed rewrite leaves on_disk false and adds a second warning line, but start-up still
      // goes on with the defaults.
      if (!start.on_disk) start.warnings += "pyrahop: " + error + "\n";
      break;
    }
  }
  return start;
}

bool replace_settings(const std::string& path, const WindowSettings& settings, std::string& error) {
  const std::string text = format_settings(settings);
  platform::FileError why;
  // The reason from save_file_atomically goes into a one-line error that names the path.
  if (!platform::save_file_atomically(path.c_str(), text.data(), text.size(), why)) {
    error = "cannot write " + path + ": " + why.text;
    return false;
  }
  return true;
}

}  // namespace app
