// Where the game's files are: the samples and saved files in the directories
// the program chose, and how the program chooses them.

#include "platform/file_places.h"

#include <cstdlib>
#include <filesystem>

#include "app/user_places.h"
#include "front/key_setup.h"
#include "scores/high_scores.h"
#include "sound_fixture.h"
#include "store/store.h"

namespace {

namespace fs = std::filesystem;

// TearDown clears both places so that later tests read and write bare file names again. It also
// closes the high-score file and frees the store before the base fixture tears down. The test body
// creates relative directories and passes dir_.path() joined with the same names, so it relies on
// the working directory being dir_.
class FilePlacesTest : public MachineTest {
 protected:
  void TearDown() override {
    platform::set_file_places("", "");
    close_high_scores();
    store_free();
    MachineTest::TearDown();
  }
  ScratchDir dir_{"pyrahop-places"};
};

// A 100-byte sample in samples/ must load from there. The high-score and key files must appear
// only under saved/.
TEST_F(FilePlacesTest, SamplesAndSavedFilesGoToTheirOwnDirectories) {
  fs::create_directories("samples");
  fs::create_directories("saved");
  dir_.write("samples/hello.pcm", std::vector<uint8_t>(100, 7));
  platform::set_file_places((dir_.path() / "samples").string(), (dir_.path() / "saved").string());

  store_setup();
  uint32_t length = 0;
  ASSERT_TRUE(load_sample_file("hello.pcm", 0, length));
  EXPECT_EQ(length, 100u);

  // pzhigh.dat does not exist beforehand, so loading has to create it at its full fixed size.
  load_high_scores();
  EXPECT_EQ(fs::file_size("saved/pzhigh.dat"), static_cast<uintmax_t>(kHighScoreFileSize));
  ASSERT_TRUE(save_player_keys());
  EXPECT_EQ(fs::file_size("saved/pzkeys.dat"), static_cast<uintmax_t>(kKeysFileSize));
  // A save of the keys must leave no temporary file behind.
  EXPECT_FALSE(fs::exists("saved/pzkeys.tmp"));
  // Nothing lands in the current directory.
  EXPECT_FALSE(fs::exists("pzhigh.dat"));
  EXPECT_FALSE(fs::exists("pzkeys.dat"));
}

TEST_F(FilePlacesTest, AMissingSampleNamesTheDirectorySearched) {
  // When a sample is missing, the error text adds the directory that was searched to the standard
  // message.
  platform::set_file_places("/nowhere/pyrahop", "");
  store_setup();
  uint32_t length = 0;
  EXPECT_FALSE(load_sample_file("hello.pcm", 0, length));
  EXPECT_EQ(machine.console,
            "\n\nERROR - Could not open file 'hello.pcm'\n"
            "        Please ensure file is in current directory.\n"
            "        (looked in /nowhere/pyrahop)\n\n");
}

TEST_F(FilePlacesTest, APathTooLongForTheBufferOpensNothing) {
  // A 5000-character directory makes sample_file return an empty name rather than a cut-off path.
  // An empty directory gives back the bare file name.
  platform::set_file_places(std::string(5000, 'a'), "");
  EXPECT_STREQ(platform::sample_file("hello.pcm").c_str(), "");
  platform::set_file_places("", "");
  EXPECT_STREQ(platform::sample_file("hello.pcm").c_str(), "hello.pcm");
}

// Sets environment variables for one test and puts them back.
class Environment {
 public:
  // Each call records the value as it was before the call. Setting the same name twice therefore
  // saves the true original first.
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? old : "", old != nullptr});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Restoring in reverse means that, for a name set twice, the earliest record, which holds the
  // original, is applied last and wins.
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->was_set) {
        setenv(it->name.c_str(), it->value.c_str(), 1);
      } else {
        unsetenv(it->name.c_str());
      }
    }
  }

 private:
  // was_set tells an unset variable apart from one that was set to an empty string.
  struct Saved {
    std::string name, value;
    bool was_set;
  };
  std::vector<Saved> saved_;
};

// With the XDG variables unset, saved files, config and pictures fall back to paths under HOME.
// Samples are looked for in share/pyrahop one level above the executable's directory.
TEST(UserPlaces, InstalledGameReadsBesideItselfAndSavesPerUser) {
  run_support::WorkDir empty("pyrahop-places-empty");
  Environment env;
  env.set("HOME", "/home/player");
  env.set("XDG_DATA_HOME", nullptr);
  env.set("XDG_CONFIG_HOME", nullptr);
  env.set("XDG_PICTURES_DIR", nullptr);
  const app::Places p = app::find_places("");
  // The tests run from the build tree, whose program has no run/ beside it.
  const std::string exe = app::executable_dir();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(p.samples, (fs::path(exe).parent_path() / "share" / "pyrahop").string());
  EXPECT_EQ(p.saved, "/home/player/.local/share/pyrahop");
  EXPECT_EQ(p.config_file, "/home/player/.config/pyrahop/pyrahop.conf");
  EXPECT_EQ(p.pictures, "/home/player/Pictures/pyrahop");

  // Absolute XDG_DATA_HOME and XDG_PICTURES_DIR are used as given, while the relative
  // XDG_CONFIG_HOME is ignored in favour of HOME/.config.
  env.set("XDG_DATA_HOME", "/data");
  env.set("XDG_CONFIG_HOME", "relative/ignored");
  env.set("XDG_PICTURES_DIR", "/pics");
  const app::Places q = app::find_places("");
  EXPECT_EQ(q.saved, "/data/pyrahop");
  EXPECT_EQ(q.config_file, "/home/player/.config/pyrahop/pyrahop.conf");
  EXPECT_EQ(q.pictures, "/pics/pyrahop");
}

// With the samples in the working directory, find_places returns empty places, meaning the current
// directory. An explicit directory is used for samples, saved files and pictures alike.
TEST(UserPlaces, SamplesInTheCurrentDirectoryOrAGivenOneKeepEverythingThere) {
  const fs::path dir = run_support::run_dir("pyrahop-places-run");
  run_support::WorkDir here("pyrahop-places-cwd");
  fs::current_path(dir);
  const app::Places p = app::find_places("");
  EXPECT_EQ(p.samples, "");
  EXPECT_EQ(p.saved, "");

  const app::Places d = app::find_places("/games/hop");
  EXPECT_EQ(d.samples, "/games/hop");
  EXPECT_EQ(d.saved, "/games/hop");
  EXPECT_EQ(d.pictures, "/games/hop");
  // The test leaves dir before removing it, so it never deletes the directory it is running in.
  fs::current_path(here.path());
  fs::remove_all(dir);
}

}  // namespace
