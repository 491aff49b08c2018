/*
 * Reads and writes the comment header that turns a key script into a recording, and uses it on
 * replay. The header is a mark line, a version line and one "saved" line a file, giving its bytes
 * in hex or "none" or "empty". read_recording collects these, and the end and sound lines, from
 * the lines that start with "# ". It then parses the same text again as a key script, where every
 * header line is a comment. recording_fits, recording_frames and restore_saved_files then decide
 * whether to replay, for how long, and from which files.
 */
#include "platform/shared/recording_file.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "platform/file_sync.h"
#include "platform/shared/whole_file.h"

namespace platform {
namespace {

constexpr const char* kMark = "# PyraHop recording";
constexpr size_t kMostSavedBytes = 4096;

// A saved file's name comes from the recording, so it must stay a plain name
// inside the directory it is restored to.
bool plain_name(const std::string& name) {
  // With no '/' or '\\' allowed and no leading dot, neither "." nor ".." can pass, so the path
  // stays in its directory.
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
  });
}

bool parse_hex(const std::string& text, std::vector<uint8_t>& out) {
  // An odd length, or more than kMostSavedBytes bytes, is refused before `out` is touched.
  if (text.size() % 2 != 0 || text.size() / 2 > kMostSavedBytes) return false;
  out.clear();
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    // "a3" gives 10 * 16 + 3 = 163.
    out.push_back(static_cast<uint8_t>(hi * 16 + lo));
  }
  return true;
}

}  // namespace

std::string recording_header(const std::string& version, const std::vector<SavedFile>& saved) {
  std::string h = std::string(kMark) + "\n# version " + version + "\n";
  for (const SavedFile& f : saved) {
    h += "# saved " + f.name + " ";
    // An absent file and an empty one each get a word of their own, so the line always has a
    // second word for the reader.
    if (!f.present) {
      h += "none";
    } else if (f.bytes.empty()) {
      h += "empty";
    } else {
      char two[3];
      for (uint8_t b : f.bytes) {
        std::snprintf(two, sizeof two, "%02x", b);
        h += two;
      }
    }
    h += "\n";
  }
  return h;
}

bool read_recording(const std::string& path, Recording& out, std::string& error) {
  std::string text;
  if (!read_whole_file(path, text, FileMode::kText)) {
    error = "cannot read " + path;
    return false;
  }
  // Reset first, so nothing from an earlier read survives.
  out = Recording{};
  std::istringstream lines(text);
  std::string line;
  int line_no = 0;
  while (std::getline(lines, line)) {
    ++line_no;
    // The sound and saved lines below count only after this exact line.
    if (line == kMark) {
      out.marked = true;
      continue;
    }
    // Other lines belong to the script and are left to parse_script below.
    if (line.rfind("# ", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string key, a, b;
    words >> key;
    auto bad = [&](const char* why) {
      error = path + ": line " + std::to_string(line_no) + ": " + why;
      return false;
    };
    if (key == "version") {
      if (!(words >> a)) return bad("the version line names no version");
      out.version = a;
    } else if (key == "end") {
      char* end = nullptr;
      // A leading '-' is refused because strtoull would take it and wrap the value around.
      if (!(words >> a) || a.empty() || a[0] == '-') return bad("the end line needs a tick");
      out.end_tick = std::strtoull(a.c_str(), &end, 10);
      if (*end) return bad("the end line needs a tick");
      out.has_end = true;
    } else if (key == "sound" && out.marked) {
      out.silent = (words >> a) && a == "none";
    } else if (key == "saved" && out.marked) {
      SavedFile f;
      if (!(words >> f.name >> b) || !plain_name(f.name))
        return bad("a saved file line is damaged");
      // "empty" means present with zero bytes, so it leaves f.bytes empty.
      f.present = b != "none";
      if (b != "none" && b != "empty" && !parse_hex(b, f.bytes)) {
        return bad("a saved file line is damaged");
      }
      out.saved.push_back(std::move(f));
    }
  }
  // Header lines start with '#', so parse_script skips them as comments.
  std::istringstream script_text(text);
  std::string script_error;
  if (!parse_script(script_text, out.script, script_error)) {
    error = path + ": " + script_error;
    return false;
  }
  return true;
}

bool recording_fits(const Recording& recording, const std::string& version, std::string& error) {
  // An unmarked file is a plain key script and is never refused; a marked one must name exactly
  // this version.
  if (!recording.marked || recording.version == version) return true;
  error = "this recording was made by PyraHop " +
          (recording.version.empty() ? std::string("of an unknown version") : recording.version) +
          ", and this is PyraHop " + version +
          ": its replay would not follow the session, so it is refused";
  return false;
}

uint64_t recording_frames(const Recording& recording) {
  if (recording.has_end) return recording.end_tick;
  uint64_t last = 0;
  // Both lists are sorted by tick, so back() is each list's latest. A last input at tick 10 gives
  // 12 frames, and no input at all gives 2.
  if (!recording.script.keys.empty()) last = recording.script.keys.back().tick;
  if (!recording.script.joystick.empty()) {
    last = std::max(last, recording.script.joystick.back().tick);
  }
  // Input of tick T reaches the game in the tick that counts to T + 1; one
  // more lets the game show what it did with it.
  return last + 2;
}

bool restore_saved_files(const Recording& recording, const std::string& dir, std::string& error) {
  for (const SavedFile& f : recording.saved) {
    const std::string path = (dir.empty() ? std::string(".") : dir) + "/" + f.name;
    if (!f.present) {
      // A file absent at the start is removed again; the result is not looked at.
      remove_file(path.c_str());
      continue;
    }
    std::FILE* file = open_file(path.c_str(), "wb");
    bool ok = file != nullptr;
    if (ok && !f.bytes.empty())
      ok = std::fwrite(f.bytes.data(), 1, f.bytes.size(), file) == f.bytes.size();
    // A failing fclose also counts, since buffered bytes may only reach the file then.
    if (file && std::fclose(file) != 0) ok = false;
    if (!ok) {
      error = "cannot write " + path;
      // Stops at the first failure; files restored before it stay written.
      return false;
    }
  }
  return true;
}

}  // namespace platform
