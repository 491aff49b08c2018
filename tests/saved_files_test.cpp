// The two files the game writes, pzhigh.dat and pzkeys.dat, under what can go
// wrong around them: a full disk, a planted link, a damaged or read-only
// file, a longer file, and a second copy of the game saving in between.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "front/key_setup.h"
#include "play/player_keys.h"
#include "run_support.h"
#include "scores/name_entry.h"
#include "scores_support.h"
#include "sound_fixture.h"
#include "state/options.h"

namespace {

using run_support::RunResult;
using scores_test::image_of;
using scores_test::read_file;
using scores_test::run_headless;
using scores_test::write_file;
namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The names in a directory, sorted.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// While it lives, no file of this process may grow: every write to a file
// fails as on a full disk (pipes and devices still work).
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit none = old_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

// Collects what this process writes to a stream (1 or 2) while it lives.
class StreamCatcher {
 public:
  explicit StreamCatcher(int fd) : fd_(fd) {
    std::fflush(nullptr);
    if (pipe(pipe_) != 0) return;
    saved_ = dup(fd_);
    dup2(pipe_[1], fd_);
    close(pipe_[1]);
  }
  ~StreamCatcher() { take(); }
  StreamCatcher(const StreamCatcher&) = delete;
  StreamCatcher& operator=(const StreamCatcher&) = delete;

  // Puts the stream back and returns what was written to it.
  std::string take() {
    if (saved_ < 0) return text_;
    std::fflush(nullptr);
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipe_[0], buffer, sizeof buffer)) > 0) {
      text_.append(buffer, static_cast<size_t>(n));
    }
    close(pipe_[0]);
    return text_;
  }

 private:
  int fd_;
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
  std::string text_;
};

// A table of the default names with low scores, so any game makes an entry.
HighScoreTable low_table() {
  HighScoreTable t{};
  for (int i = 0; i < kHighScoreEntries; ++i) {
    std::memcpy(t.names[i], "...", 4);
    t.scores[i] = 10;
  }
  return t;
}

HighScoreTable table_in(const fs::path& file) {
  const std::vector<uint8_t> bytes = read_file(file);
  HighScoreTable t{};
  if (bytes.size() == static_cast<size_t>(kHighScoreFileSize)) {
    unpack_high_scores(bytes.data(), t);
  }
  return t;
}

std::string name_at(const HighScoreTable& t, int entry) {
  return std::string(t.names[entry], 3);
}

class HighScoreSaves : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        scores_test::scratch_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path_ = dir_ / "pzhigh.dat";
    default_high_scores();
  }
  void TearDown() override {
    close_high_scores();
    fs::remove_all(dir_);
  }
  // A name entry of the given score left at once with Esc (the name stays
  // blank); returns its place.
  static int16_t enter(int32_t score) {
    int16_t place = -1;
    run_headless("5 press ESC\n", [&] { place = enter_high_score(1, score); });
    return place;
  }
  fs::path dir_;
  fs::path path_;
};

TEST_F(HighScoreSaves, AnotherCopysEntryIsKeptWhenThisOneSaves) {
  write_file(path_, image_of(low_table()));
  load_high_scores_from(path_.c_str());
  // Meanwhile another copy of the game in the same directory saved an entry.
  HighScoreTable other = low_table();
  std::memcpy(other.names[0], "BOB", 4);
  other.scores[0] = 5000;
  write_file(path_, image_of(other));

  EXPECT_EQ(enter(3000), 0);
  // This copy's screens show the table as it knew it...
  EXPECT_EQ(high_score_table.scores[0], 3000);
  EXPECT_EQ(high_score_table.scores[1], 10);
  // ...and the file holds both entries, each at its place.
  const HighScoreTable saved = table_in(path_);
  EXPECT_EQ(name_at(saved, 0), "BOB");
  EXPECT_EQ(saved.scores[0], 5000);
  EXPECT_EQ(name_at(saved, 1), "   ");
  EXPECT_EQ(saved.scores[1], 3000);
  for (int i = 2; i < kHighScoreEntries; ++i) EXPECT_EQ(saved.scores[i], 10) << i;
}

TEST_F(HighScoreSaves, TwoCopiesPlayingAtOnceBothKeepTheirEntries) {
  run_support::link_samples(dir_);
  write_file(path_, image_of(low_table()));
  const std::string keys = scores_test::game_with_a_name_entry();
  write_file(dir_ / "game.txt", std::vector<uint8_t>(keys.begin(), keys.end()));
  std::string one = PYRAHOP_RUN_EXE;
  one += " --dir " + dir_.string() + " --frames 6500 --input " + (dir_ / "game.txt").string();
  // Both start before either saves, and each saves one entry.
  const RunResult run = run_support::run_shell("(" + one + " >/dev/null & " + one +
                                               " >/dev/null & wait) 2>&1; echo done");
  ASSERT_TRUE(has(run.output, "done")) << run.output;
  const HighScoreTable saved = table_in(path_);
  int entries = 0;
  for (int i = 0; i < kHighScoreEntries; ++i) entries += saved.scores[i] > 10 ? 1 : 0;
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(saved.scores[0], saved.scores[1]);
}

TEST_F(HighScoreSaves, FailedSaveSaysSoAndTheEntryIsSavedNextTime) {
  write_file(path_, image_of(low_table()));
  load_high_scores_from(path_.c_str());
  std::string console;
  std::string errors;
  int16_t place = -1;
  {
    StreamCatcher out(1);
    StreamCatcher err(2);
    {
      FullDisk full;
      place = enter(5000);
    }
    errors = err.take();
    console = out.take();
  }
  EXPECT_EQ(place, 0);
  const std::string message = "ERROR - Could not save the high score table: ";
  EXPECT_TRUE(has(errors, message)) << errors;
  EXPECT_TRUE(has(console, "\n" + message) || console.rfind(message, 0) == 0) << console;
  // The file is as it was, with nothing left beside it; the entry is in the
  // table in memory.
  EXPECT_EQ(read_file(path_), image_of(low_table()));
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"pzhigh.dat"});
  EXPECT_EQ(high_score_table.scores[0], 5000);

  // Once the disk has room, the next entry brings the lost one along.
  EXPECT_EQ(enter(4000), 1);
  const HighScoreTable saved = table_in(path_);
  EXPECT_EQ(saved.scores[0], 5000);
  EXPECT_EQ(saved.scores[1], 4000);
  EXPECT_EQ(saved.scores[2], 10);
}

TEST_F(HighScoreSaves, FullDiskAtTheFirstStartLeavesNoEmptyTable) {
  run_support::link_samples(dir_);
  const RunResult run = run_support::run_on_full_disk("--dir " + dir_.string() + " --frames 30");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(has(run.output,
                  "\nERROR - Failed to open file for high score table !"
                  "\n\n Cannot save high scores. Hit Enter.\n\n"))
      << run.output;
  EXPECT_TRUE(has(run.output, "Bye Bye...")) << run.output;
  // Neither an empty pzhigh.dat nor a temporary file: only the samples.
  for (const std::string& name : names_in(dir_)) {
    EXPECT_EQ(fs::path(name).extension(), ".pcm") << name;
  }
}

// On a real full disk (a small tmpfs of the test's own, where one can be
// mounted): no empty table at the first start, and an entry still reaches
// an existing file, written where the old table stood.
TEST_F(HighScoreSaves, RealFullDiskLosesNoFileAndNoEntry) {
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  write_file(dir_ / "low.dat", image_of(low_table()));
  const std::string keys = scores_test::game_with_a_name_entry();
  write_file(dir_ / "game.txt", std::vector<uint8_t>(keys.begin(), keys.end()));
  const std::string d = disk.string();
  std::string run = PYRAHOP_RUN_EXE;
  run += " --dir " + d;
  std::string script = "mount -t tmpfs -o size=2m tmpfs " + d + " 2>/dev/null || exit 77\n";
  script += "cp -L " PYRAHOP_RUN_DIR "/*.pcm " + d + "\n";
  script += "fill() { dd if=/dev/zero of=" + d + "/filler bs=4k 2>/dev/null; }\n";
  script += "fill; " + run + " --frames 30 2>&1; echo status $?; echo files: $(ls " + d + ")\n";
  script += "rm " + d + "/filler; cp " + (dir_ / "low.dat").string() + " " + d + "/pzhigh.dat\n";
  script += "fill; " + run + " --frames 6500 --input " + (dir_ / "game.txt").string() +
            " >/dev/null 2>&1; echo status $?\n";
  script += "cp " + d + "/pzhigh.dat " + (dir_ / "after.dat").string() + "\n";
  write_file(dir_ / "full.sh", std::vector<uint8_t>(script.begin(), script.end()));
  // A mount namespace of its own: the tmpfs goes with it.
  const RunResult r =
      run_support::run_shell("unshare -m sh " + (dir_ / "full.sh").string() + " 2>&1");
  if (r.status == 77 || has(r.output, "unshare: ")) GTEST_SKIP() << "no tmpfs here: " << r.output;
  // The first start: the messages, no pzhigh.dat and no temporary file.
  EXPECT_TRUE(has(r.output, "ERROR - Could not create pzhigh.dat: No space left on device\n"))
      << r.output;
  EXPECT_TRUE(has(r.output, "\nERROR - Failed to open file for high score table !")) << r.output;
  const size_t files = r.output.find("files: ");
  ASSERT_NE(files, std::string::npos) << r.output;
  const std::string listing = r.output.substr(files, r.output.find('\n', files) - files);
  EXPECT_FALSE(has(listing, "pzhigh")) << listing;
  EXPECT_FALSE(has(listing, ".tmp")) << listing;
  EXPECT_FALSE(has(r.output, "status 1")) << r.output;
  // The game: its entry is in the file, which is a table as it should be.
  const HighScoreTable after = table_in(dir_ / "after.dat");
  EXPECT_GT(after.scores[0], 10) << r.output;
  EXPECT_EQ(after.scores[1], 10);
}

// Loads the table as a user who may read the scratch files but not write
// them (root runs it as nobody, in a child process), with the console
// ending mid-line as the sound start-up leaves it; then makes an entry.
// Returns the table read, then the console text.
std::string load_without_write_rights(const fs::path& path) {
  int out[2];
  if (pipe(out) != 0) return "";
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    RecordingBackend machine;
    platform::install_backend(&machine);
    platform::console_write("SoundCard Operational. Hit a key");
    load_high_scores_from(path.c_str());
    platform::install_backend(nullptr);
    std::string report =
        std::string(reinterpret_cast<const char*>(image_of(high_score_table).data()),
                    kHighScoreFileSize) +
        machine.console;
    run_headless("5 press ESC\n", [] { enter_high_score(1, 99999); });
    const bool written =
        write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
    _exit(written ? 0 : 4);
  }
  close(out[1]);
  std::string report;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0)
    report.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return report;
}

TEST_F(HighScoreSaves, FileWithoutWriteRightsGivesItsScoresAndStaysAsItIs) {
  HighScoreTable t = low_table();
  std::memcpy(t.names[0], "ANN", 4);
  t.scores[0] = 4321;
  const std::vector<uint8_t> bytes = image_of(t);
  const std::string message =
      "Hit a key\nERROR - Failed to open file for high score table !"
      "\n\n Cannot save high scores. Hit Enter.\n\n";
  // Root could write anything: its child runs as nobody, for whom even the
  // directory is open, so only the program itself keeps the file unchanged.
  if (geteuid() == 0) fs::permissions(dir_, fs::perms::all);
  struct Case {
    const char* what;
    fs::perms rights;  // for the owner; the file belongs to root or to us
    std::vector<uint8_t> table;
  };
  const Case cases[] = {
      {"read-only: its scores",
       fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, bytes},
      {"unreadable: the defaults",
       geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::owner_write,
       image_of(scores_test::default_table())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path_);
    write_file(path_, bytes);
    fs::permissions(path_, c.rights);
    const std::string report = load_without_write_rights(path_);
    ASSERT_GE(report.size(), static_cast<size_t>(kHighScoreFileSize));
    EXPECT_EQ(std::vector<uint8_t>(report.begin(), report.begin() + kHighScoreFileSize), c.table);
    const std::string console = report.substr(kHighScoreFileSize);
    EXPECT_TRUE(has(console, message)) << console;
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_file(path_), bytes);
    EXPECT_EQ(names_in(dir_), std::vector<std::string>{"pzhigh.dat"});
  }
}

// --- pzkeys.dat --------------------------------------------------------------

using Record = std::array<int16_t, 4>;

Record record(int player) {
  return {options.player_keys[player][0], options.player_keys[player][1],
          options.player_keys[player][2], options.player_keys[player][3]};
}

std::vector<uint8_t> encode(const Record& p1, const Record& p2) {
  std::vector<uint8_t> bytes;
  for (const Record* r : {&p1, &p2}) {
    for (int16_t code : *r) {
      bytes.push_back(static_cast<uint8_t>(code & 0xFF));
      bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(code) >> 8));
    }
  }
  return bytes;
}

class KeysFileSafety : public MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    reset_keys();
  }
  void TearDown() override {
    reset_keys();
    MachineTest::TearDown();
  }
  static void reset_keys() {
    for (auto& r : options.player_keys) std::memcpy(r, default_player_keys, sizeof r);
  }
  ScratchDir dir_{"pyrahop-keys-safety"};
};

TEST_F(KeysFileSafety, PlantedTemporaryLinkIsNeverWrittenThrough) {
  const std::vector<uint8_t> victim = {'k', 'e', 'e', 'p'};
  write_file(dir_.path() / "victim", victim);
  write_file(kKeysFileName, encode({2, 3, 4, 5}, {6, 7, 8, 9}));
  fs::create_symlink(dir_.path() / "victim", "pzkeys.tmp");
  const Record p1 = {16, 17, 18, 19};
  std::memcpy(options.player_keys[0], p1.data(), sizeof options.player_keys[0]);

  EXPECT_TRUE(save_player_keys());
  EXPECT_EQ(read_file(dir_.path() / "victim"), victim);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("pzkeys.tmp")));
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(kKeysFileName)));
  EXPECT_EQ(read_file(kKeysFileName), encode(p1, {37, 50, 30, 44}));
  EXPECT_EQ(names_in(dir_.path()),
            (std::vector<std::string>{"pzkeys.dat", "pzkeys.tmp", "victim"}));
}

TEST_F(KeysFileSafety, FailedSaveLeavesTheOldFileAndNoTemporaryFile) {
  const std::vector<uint8_t> old_bytes = encode({2, 3, 4, 5}, {6, 7, 8, 9});
  write_file(kKeysFileName, old_bytes);
  options.player_keys[0][0] = 16;
  bool saved = true;
  {
    FullDisk full;
    saved = save_player_keys();
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(read_file(kKeysFileName), old_bytes);
  EXPECT_EQ(names_in(dir_.path()), std::vector<std::string>{"pzkeys.dat"});
}

TEST_F(KeysFileSafety, DamagedKeysGetTheirDefaultsAndTheConsoleSaysSo) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    Record p1, p2;
    bool message;
  } cases[] = {
      {"sound",
       encode({16, 17, 18, 19}, {127, 1, 88, 89}),
       {16, 17, 18, 19},
       {127, 1, 88, 89},
       false},
      // Each bad code gets its own field's default: K, M, A, Z.
      {"codes outside 1..127",
       encode({0, 128, -1, 286}, {127, 1, 88, 89}),
       {37, 50, 30, 44},
       {127, 1, 88, 89},
       true},
      {"one bad code",
       encode({16, 17, 18, 19}, {72, 80, 0, 77}),
       {16, 17, 18, 19},
       {72, 80, 30, 77},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_keys();
    machine.console.clear();
    platform::console_write("SoundCard Operational. Hit a key");
    write_file(kKeysFileName, c.bytes);
    load_player_keys();
    EXPECT_EQ(record(0), c.p1);
    EXPECT_EQ(record(1), c.p2);
    const std::string said = machine.console.substr(32);
    if (c.message) {
      EXPECT_EQ(said, "\nERROR - pzkeys.dat is damaged: default keys used for its bad keys.\n");
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

}  // namespace
