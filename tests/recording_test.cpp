// Recorded sessions: what the recorder writes, how a recording is read back,
// refused or replayed, and the runner's replay and proof of a recording.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_places.h"
#include "platform/headless/headless_backend.h"
#include "platform/machine.h"
#include "platform/shared/recording_file.h"
#include "platform/shared/session_playback.h"
#include "platform/shared/session_recorder.h"
#include "program/entry.h"
#include "program/run_hashes.h"
#include "pyrahop_version.h"
#include "run_support.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Key bytes and joystick readings delivered through a machine with nothing
// but a tick count.
class CountingMachine : public platform::Backend {
 public:
  void tick() override { platform::count_tick(); }
  void set_video_mode(platform::VideoMode) override {}
  bool audio_open() override { return false; }
  void audio_close() override {}
  // Always reports y as 7 and fire as released. Only x and presence are under the test's control.
  bool joystick_read(uint16_t& x, uint16_t& y, bool& fire) override {
    x = joy_x;
    y = 7;
    fire = false;
    return joy_present;
  }
  void console_write(std::string_view) override {}
  void console_wait_key() override {}
  bool joy_present = false;
  uint16_t joy_x = 0;
};

// Collects every byte the key handler receives during playback, in order, for comparison with what
// was recorded.
std::vector<uint8_t> g_received;
void take_byte(uint8_t b) {
  g_received.push_back(b);
}

// The same CountingMachine serves first as the recorder's backend and then as the playback's
// backend. The recording's tick numbers are the count of ticks waited before each input.
TEST(Recording, RecorderWritesWhatTheGameGotAndPlaybackGivesItBack) {
  run_support::WorkDir dir("pyrahop-recording");
  CountingMachine machine;
  platform::install_backend(&machine);
  platform::SessionRecorder recorder;
  std::string error;
  ASSERT_TRUE(recorder.open(
      "s.rec", "9.8.7", {{"pzhigh.dat", true, {1, 2, 0xAB}}, {"pzkeys.dat", false, {}}}, error));
  platform::set_input_watcher(&recorder);
  uint16_t x, y;
  bool fire;
  platform::wait_tick();  // tick 0 counted
  // The sound device would not open: noted, for the replay to play silent.
  EXPECT_FALSE(platform::audio_open([](uint8_t*) {}));
  // Absence at the start is not a change, so no line appears. The first joystick line in the
  // expected text is at tick 1.
  platform::joystick_read(x, y, fire);  // absent: nothing written
  platform::deliver_key_byte(0x1C);
  platform::wait_tick();
  platform::deliver_key_byte(0xE0);
  platform::deliver_key_byte(0xC8);
  machine.joy_present = true;
  machine.joy_x = 300;
  platform::joystick_read(x, y, fire);
  platform::joystick_read(x, y, fire);  // unchanged: written once
  platform::wait_tick();
  machine.joy_present = false;
  // Going from present back to absent is written as "joy none" at tick 2.
  platform::joystick_read(x, y, fire);
  recorder.finish(5);
  platform::set_input_watcher(nullptr);
  platform::install_backend(nullptr);

  const std::string text = read_file("s.rec");
  // `rfind(..., 0) == 0` checks that the file starts with this header. The date value after "#
  // date " is not checked.
  EXPECT_EQ(text.rfind("# PyraHop recording\n# version 9.8.7\n"
                       "# saved pzhigh.dat 0102ab\n# saved pzkeys.dat none\n# date ",
                       0),
            0u)
      << text;
  EXPECT_NE(
      text.find("\n# sound none\n0 0x1C\n1 0xE0\n1 0xC8\n1 joy 300 7 0\n2 joy none\n# end 5\n"),
      std::string::npos)
      << text;

  platform::Recording rec;
  ASSERT_TRUE(platform::read_recording("s.rec", rec, error)) << error;
  EXPECT_TRUE(rec.marked);
  EXPECT_EQ(rec.version, "9.8.7");
  EXPECT_TRUE(rec.silent);
  EXPECT_EQ(platform::recording_frames(rec), 5u);
  ASSERT_EQ(rec.saved.size(), 2u);
  EXPECT_EQ(rec.saved[0].bytes, (std::vector<uint8_t>{1, 2, 0xAB}));

  // Played back, the bytes arrive at the ticks they were recorded at.
  g_received.clear();
  platform::set_key_handler(take_byte);
  platform::install_backend(&machine);
  // `deliver_due(t)` passes the bytes recorded at tick t to the key handler. The frame count read
  // back from "# end 5" bounds the playback.
  platform::SessionPlayback playback(rec.script, platform::recording_frames(rec));
  platform::wait_tick();
  playback.deliver_due(0);
  EXPECT_EQ(g_received, (std::vector<uint8_t>{0x1C}));
  EXPECT_FALSE(playback.joystick_read(x, y, fire));
  platform::wait_tick();
  playback.deliver_due(1);
  EXPECT_EQ(g_received, (std::vector<uint8_t>{0x1C, 0xE0, 0xC8}));
  ASSERT_TRUE(playback.joystick_read(x, y, fire));
  EXPECT_EQ(x, 300);
  // Two ticks were waited above, and three more make the five frames the recording ends at.
  for (int i = 0; i < 3; ++i) platform::wait_tick();
  EXPECT_TRUE(playback.finished());
  platform::set_key_handler(nullptr);
  platform::install_backend(nullptr);

  // The saved files come back as they stood, an absent one removed.
  write_file("pzkeys.dat", "old");
  ASSERT_TRUE(platform::restore_saved_files(rec, ".", error)) << error;
  EXPECT_EQ(read_file("pzhigh.dat"), std::string("\x01\x02\xab"));
  EXPECT_FALSE(fs::exists("pzkeys.dat"));
}

TEST(Recording, OtherVersionsAndDamagedHeadersAreRefused) {
  run_support::WorkDir dir("pyrahop-recording-bad");
  std::string error;
  platform::Recording rec;
  write_file("old.rec", "# PyraHop recording\n# version 0.9.0\n10 press Esc\n");
  ASSERT_TRUE(platform::read_recording("old.rec", rec, error));
  // The refusal error must name the recording's version. The same recording fits when the running
  // version matches.
  EXPECT_FALSE(platform::recording_fits(rec, "1.0.0", error));
  EXPECT_NE(error.find("0.9.0"), std::string::npos);
  EXPECT_NE(error.find("refused"), std::string::npos);
  EXPECT_TRUE(platform::recording_fits(rec, "0.9.0", error));

  // A plain key script is no recording: any version plays it.
  write_file("plain.keys", "# version 0.1\n10 press Esc\n12 release Esc\n");
  ASSERT_TRUE(platform::read_recording("plain.keys", rec, error));
  EXPECT_TRUE(platform::recording_fits(rec, "1.0.0", error));
  EXPECT_EQ(platform::recording_frames(rec), 14u);  // cut short: just past its last input

  // Each text must fail to read: a path that leaves the directory, a hidden name, a non-hex digit,
  // an odd number of hex digits, a negative end, an end with no number, and an unknown key name.
  const char* damaged[] = {
      "# PyraHop recording\n# saved ../../etc/passwd 00\n",
      "# PyraHop recording\n# saved .hidden 00\n",
      "# PyraHop recording\n# saved pzhigh.dat 0g\n",
      "# PyraHop recording\n# saved pzhigh.dat 012\n",
      "# PyraHop recording\n# end -4\n",
      "# PyraHop recording\n# end\n",
      "# PyraHop recording\n5 press Nokey\n",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    write_file("bad.rec", text);
    error.clear();
    EXPECT_FALSE(platform::read_recording("bad.rec", rec, error));
    EXPECT_FALSE(error.empty());
  }
}

// A recording of the golden session as the window would write it, closed
// at the golden replay's frame limit.
std::string golden_recording(const std::string& version) {
  // Both saved files are absent, so the replay starts with no high-score or key file. The end of
  // 1800 matches the frame limit the golden hash was taken at.
  return "# PyraHop recording\n# version " + version +
         "\n# saved pzhigh.dat none\n# saved pzkeys.dat none\n" +
         read_file(fs::path(PYRAHOP_SOURCE_DIR) / "tests/golden/session.keys") + "# end 1800\n";
}

// Finds a line that starts with `start` and returns it without its newline. The search looks for a
// preceding newline, so the output's first line is never matched. Returns empty if no line
// matches.
std::string line_starting(const std::string& output, const std::string& start) {
  const size_t at = output.find("\n" + start);
  if (at == std::string::npos) return std::string();
  return output.substr(at + 1, output.find('\n', at + 1) - at - 1);
}

TEST(RecordingRunner, ReplaysARecordingFromItsSavedFilesAndProvesItsScore) {
  const fs::path run = run_support::run_dir("pyrahop-recording-run");
  write_file(run / "session.rec", golden_recording(kPyrahopVersion));
  // Saved files in the run directory that the recording did not start from
  // are neither used nor touched.
  write_file(run / "pzhigh.dat", std::string(192, 'x'));
  const std::string golden = read_file(fs::path(PYRAHOP_SOURCE_DIR) / "tests/golden/session.hash");

  const run_support::RunResult replay =
      run_support::run_program("--dir " + run.string() + " --input session.rec --hash", run);
  ASSERT_EQ(replay.status, 0) << replay.output;
  // The replay's screen hash must be one of the lines in the golden hash file.
  EXPECT_NE(golden.find(line_starting(replay.output, "screen ")), std::string::npos)
      << replay.output << golden;
  EXPECT_EQ(read_file(run / "pzhigh.dat"), std::string(192, 'x'));

  // A session whose sound device would not open replays silent, as played.
  const std::string no_sound = "Game will play without sound effects";
  EXPECT_EQ(replay.output.find(no_sound), std::string::npos) << replay.output;
  std::string silent = golden_recording(kPyrahopVersion);
  // The sound line goes before the first "# saved" line. The plain recording above printed no such
  // message, and this one must.
  silent.insert(silent.find("# saved"), "# sound none\n");
  write_file(run / "silent.rec", silent);
  const run_support::RunResult quiet =
      run_support::run_program("--dir " + run.string() + " --input silent.rec --frames 60", run);
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_NE(quiet.output.find(no_sound), std::string::npos) << quiet.output;

  // `--verify` must exit 0, print the best score and a "ticks replayed" line, and still leave the
  // stray pzhigh.dat unchanged.
  const run_support::RunResult proof =
      run_support::run_program("--dir " + run.string() + " --verify session.rec", run);
  ASSERT_EQ(proof.status, 0) << proof.output;
  EXPECT_NE(line_starting(proof.output, "best score: player 1 "), "") << proof.output;
  EXPECT_NE(proof.output.find("ticks replayed"), std::string::npos);
  EXPECT_EQ(read_file(run / "pzhigh.dat"), std::string(192, 'x'));

  write_file(run / "old.rec", golden_recording("0.0.1"));
  // Both options refuse a recording from another version with status 2 and name that version.
  for (const char* option : {"--input", "--verify"}) {
    const run_support::RunResult refused = run_support::run_program(
        "--dir " + run.string() + " " + option + " old.rec --frames 10", run);
    EXPECT_EQ(refused.status, 2) << option;
    EXPECT_NE(refused.output.find("made by PyraHop 0.0.1"), std::string::npos) << refused.output;
  }
  fs::remove_all(run);
}

TEST(RecordingRunner, VerifyNamesTheHighScoreEntryAGameMade) {
  // From an all-zero table, one hop scores 25, four hops off the pyramid end
  // the game, and the name entry puts the score at the top.
  std::string rec = "# PyraHop recording\n# version ";
  rec += kPyrahopVersion;
  // 384 zero hex digits give a pzhigh.dat of 192 zero bytes.
  rec += "\n# saved pzhigh.dat " + std::string(2 * 192, '0') + "\n# saved pzkeys.dat none\n";
  rec += "10 press Enter\n12 release Enter\n150 press F1\n152 release F1\n";
  rec += "760 press M\n762 release M\n";
  // Presses K at ticks 1000, 1400, 1800 and 2200, each released two ticks later.
  for (int t = 1000; t < 2600; t += 400) {
    rec += std::to_string(t) + " press K\n" + std::to_string(t + 2) + " release K\n";
  }
  rec += "# end 3000\n";
  const fs::path run = run_support::run_dir("pyrahop-recording-entry");
  write_file(run / "entry.rec", rec);
  const run_support::RunResult proof =
      run_support::run_program("--dir " + run.string() + " --verify entry.rec", run);
  ASSERT_EQ(proof.status, 0) << proof.output;
  EXPECT_EQ(line_starting(proof.output, "best score: "), "best score: player 1 25, player 2 0")
      << proof.output;
  const std::string entry = line_starting(proof.output, "high-score entry: ");
  EXPECT_NE(entry.find(" 25 (place 1)"), std::string::npos) << proof.output;
  fs::remove_all(run);
}

// A machine replaying a session, with or without a sound device, and
// requiring sound or not, as a window's playback of a recording does.
class PlaybackMachine : public platform::HeadlessBackend {
 public:
  // Without a device the audio is refused. `required` says whether this playback needs sound, as a
  // recording's playback does.
  PlaybackMachine(platform::Script script, uint64_t frames, bool device, bool required)
      : HeadlessBackend(std::move(script), frames), required_(required) {
    if (!device) refuse_audio();
  }
  bool sound_required() const override { return required_; }
  void console_write(std::string_view text) override { console.append(text); }
  std::string console;

 private:
  bool required_;
};

// Restarts one character past each match, so overlapping matches count: "aa" occurs twice in
// "aaa".
size_t count_of(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(RecordingPlayback, ASessionWithSoundPlaysAsRecordedWhenTheDeviceWillNotOpen) {
  const fs::path run = run_support::run_dir("pyrahop-no-device");
  std::ifstream keys(fs::path(PYRAHOP_SOURCE_DIR) / "tests/golden/session.keys");
  platform::Script script;
  std::string error;
  ASSERT_TRUE(platform::parse_script(keys, script, error)) << error;
  const std::string golden = read_file(fs::path(PYRAHOP_SOURCE_DIR) / "tests/golden/session.hash");
  const std::string no_card = "Game will play without sound effects";
  const std::string told = "The sound device could not open: the playback is silent.";

  struct Case {
    const char* what;
    bool device;
    bool required;
    bool as_recorded;  // ends on the recording's picture and trace
  } cases[] = {
      {"a device that opens", true, true, true},
      {"a playback without a device", false, true, true},
      {"ordinary play without a device: the card does not answer", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path saved = run / "saved";
    // Each case starts from an empty saved-files directory, so no case sees files left by the one
    // before.
    fs::remove_all(saved);
    fs::create_directories(saved);
    platform::set_file_places(run.string(), saved.string());
    PlaybackMachine machine(script, 1800, c.device, c.required);
    TraceHash trace;
    // Every tick is added to the trace hash, which is compared with the golden file's trace line
    // together with the screen hash.
    machine.on_tick = [&](uint64_t tick) { trace.add_tick(tick); };
    platform::install_backend(&machine);
    EXPECT_EQ(game_main(), 0);
    platform::install_backend(nullptr);
    char ending[64];
    std::snprintf(ending, sizeof ending, "screen %016llx\ntrace %016llx\n",
                  static_cast<unsigned long long>(screen_hash()),
                  static_cast<unsigned long long>(trace.value()));
    EXPECT_EQ(golden.find(ending) != std::string::npos, c.as_recorded) << ending << golden;
    // A run that ends as recorded never shows the player the no-sound message. Only ordinary play
    // without a device shows it, once.
    EXPECT_EQ(count_of(machine.console, no_card), c.as_recorded ? 0u : 1u) << machine.console;
    // The silent-playback notice appears only when a required device fails to open.
    EXPECT_EQ(count_of(machine.console, told), c.device || !c.required ? 0u : 1u)
        << machine.console;
  }
  // The file places are set back to empty once all cases are done.
  platform::set_file_places("", "");
  fs::remove_all(run);
}

// The window program's options, which end before any window opens.
run_support::RunResult run_window(const std::string& args) {
  // Stderr is merged into stdout, so the captured output holds error messages too.
  std::string command = PYRAHOP_WINDOW_EXE;
  command += " " + args + " 2>&1";
  run_support::RunResult r;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  const int raw = pclose(pipe);
  // A process that did not exit normally is reported as status -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

TEST(WindowOptions, HelpVersionAndBadOptions) {
  const run_support::RunResult help = run_window("--help");
  EXPECT_EQ(help.status, 0);
  // The help text must mention each of these options.
  for (const char* option : {"--help", "--version", "--fullscreen", "--window", "--scale",
                             "--data-dir", "--record", "--playback"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
  const run_support::RunResult version = run_window("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, std::string("pyrahop ") + kPyrahopVersion + "\n");

  // Each bad command line must exit with status 2, start with "pyrahop: " and include the usage
  // text.
  for (const char* bad : {"--bogus", "--scale 0", "--scale x", "--scale", "--fullscreen --window",
                          "--record a --playback b", "stray"}) {
    SCOPED_TRACE(bad);
    const run_support::RunResult r = run_window(bad);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output.rfind("pyrahop: ", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("Usage: pyrahop"), std::string::npos);
  }

  run_support::WorkDir dir("pyrahop-window-options");
  write_file("old.rec", golden_recording("0.0.1"));
  // The window program refuses a recording from another version with status 1, not the runner's 2,
  // and names the version.
  const run_support::RunResult refused = run_window("--playback old.rec");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.output.find("made by PyraHop 0.0.1"), std::string::npos) << refused.output;
}

}  // namespace
