#include "app/settings_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/user_places.h"

namespace app {
namespace {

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
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    line = trim(line);
    if (line.empty()) continue;
    const auto equals = line.find('=');
    auto bad = [&](const std::string& why) {
      problem = "line " + std::to_string(line_no) + ": " + why;
      return SettingsRead::kDamaged;
    };
    if (equals == std::string::npos) return bad("expected key = value");
    const std::string key = trim(line.substr(0, equals));
    const std::string value = trim(line.substr(equals + 1));
    if (key == "fullscreen") {
      if (value == "yes") {
        read.fullscreen = true;
      } else if (value == "no") {
        read.fullscreen = false;
      } else {
        return bad("fullscreen takes yes or no");
      }
    } else if (key == "scale") {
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
  std::ifstream in(path, std::ios::binary);
  if (!in) return SettingsRead::kMissing;
  std::stringstream text;
  text << in.rdbuf();
  // Anything this big is not ours.
  if (text.str().size() > 4096) {
    problem = "too large";
    return SettingsRead::kDamaged;
  }
  return parse_settings(text.str(), out, problem);
}

bool write_settings(const std::string& path, const WindowSettings& settings, std::string& error) {
  if (!make_directory(std::filesystem::path(path).parent_path().string(), error)) return false;
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "w");
  if (!file) {
    error = "cannot write " + temporary;
    return false;
  }
  const std::string text = format_settings(settings);
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fclose(file) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace app
