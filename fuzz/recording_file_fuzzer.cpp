// A recorded session: any text. What reads names only plain files to
// restore (never a path), and written back as a recorder writes it (header,
// end, events) it reads back to the same recording.
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "platform/shared/recording_file.h"

namespace {

// A plain name is non-empty, does not start with a dot and has no slash: pzhigh.dat passes, while
// .., .hidden and dir/x are refused.
bool plain(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos;
}

// Writes what a recorder writes, in its order: the header from the version and saved files, an
// optional end line, then every key event and every joystick event.
std::string print(const platform::Recording& r) {
  std::string text = platform::recording_header(r.version, r.saved);
  if (r.has_end) text += "# end " + std::to_string(r.end_tick) + "\n";
  for (const auto& k : r.script.keys) {
    char line[40];
    std::snprintf(line, sizeof line, "%llu 0x%02X\n", static_cast<unsigned long long>(k.tick),
                  k.byte);
    text += line;
  }
  for (const auto& j : r.script.joystick) {
    text += std::to_string(j.tick) + " joy ";
    // An absent stick is written as none, with no coordinates or fire.
    text += j.present ? std::to_string(j.x) + " " + std::to_string(j.y) + " " +
                            std::to_string(j.fire ? 1 : 0) + "\n"
                      : "none\n";
  }
  return text;
}

// Fire is compared only for a present stick, along with x and y, because none records none of
// them.
bool same(const platform::Recording& a, const platform::Recording& b) {
  if (a.version != b.version || a.has_end != b.has_end || (a.has_end && a.end_tick != b.end_tick) ||
      a.saved.size() != b.saved.size() || a.script.keys.size() != b.script.keys.size() ||
      a.script.joystick.size() != b.script.joystick.size()) {
    return false;
  }
  for (size_t i = 0; i < a.saved.size(); ++i) {
    if (a.saved[i].name != b.saved[i].name || a.saved[i].present != b.saved[i].present ||
        a.saved[i].bytes != b.saved[i].bytes) {
      return false;
    }
  }
  for (size_t i = 0; i < a.script.keys.size(); ++i) {
    if (a.script.keys[i].tick != b.script.keys[i].tick ||
        a.script.keys[i].byte != b.script.keys[i].byte) {
      return false;
    }
  }
  for (size_t i = 0; i < a.script.joystick.size(); ++i) {
    const auto& x = a.script.joystick[i];
    const auto& y = b.script.joystick[i];
    if (x.tick != y.tick || x.present != y.present ||
        (x.present && (x.x != y.x || x.y != y.y || x.fire != y.fire))) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One path per process, overwritten by each input and again by the printed text.
  const std::string path = fuzz::scratch_dir() + "/session.keys";
  fuzz::write_file(path, data, size);
  platform::Recording r;
  std::string error;
  if (!platform::read_recording(path, r, error)) {
    FUZZ_CHECK(!error.empty(), "a refused recording says why");
    return 0;
  }
  // Checked for every accepted recording, before the marked and version test drops some.
  for (const auto& f : r.saved) {
    FUZZ_CHECK(plain(f.name), "a saved file to restore has a plain name");
  }
  // A plain key script is the key script target's; a recorder always names
  // its version.
  if (!r.marked || r.version.empty()) return 0;
  const std::string printed = print(r);
  // Replaces the input file, so read_recording now reads the printed form.
  fuzz::write_file(path, reinterpret_cast<const uint8_t*>(printed.data()), printed.size());
  platform::Recording again;
  FUZZ_CHECK(platform::read_recording(path, again, error), "a written recording reads");
  FUZZ_CHECK(same(r, again), "a written recording reads back the same");
  return 0;
}
