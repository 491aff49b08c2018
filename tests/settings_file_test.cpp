// The window's remembered settings file.

#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "run_support.h"

namespace {

// Each case parses its text into default settings, which the empty text shows to be windowed at
// scale 3. Comments after '#', blank lines, spaces around '=' and a CR before the newline are all
// accepted. A scale of 0, 17, -2 or one too large for any integer, a fullscreen value other than
// yes or no, a line without '=', an unknown key and bytes that are not text each make the whole
// file damaged, and the fields keep the defaults.
TEST(SettingsFile, ReadsWhatItWritesAndRejectsDamage) {
  struct Case {
    const char* text;
    app::SettingsRead result;
    bool fullscreen;
    int scale;
  };
  const Case cases[] = {
      {"fullscreen = yes\nscale = 4\n", app::SettingsRead::kRead, true, 4},
      {"# comment\n\n  scale=2  # two\r\nfullscreen=no\n", app::SettingsRead::kRead, false, 2},
      {"", app::SettingsRead::kRead, false, 3},
      {"scale = 0\n", app::SettingsRead::kDamaged, false, 3},
      {"scale = 17\n", app::SettingsRead::kDamaged, false, 3},
      {"scale = -2\n", app::SettingsRead::kDamaged, false, 3},
      {"scale = 99999999999999999999\n", app::SettingsRead::kDamaged, false, 3},
      {"fullscreen = maybe\n", app::SettingsRead::kDamaged, false, 3},
      {"fullscreen yes\n", app::SettingsRead::kDamaged, false, 3},
      {"fullscreen = yes\ncolour = red\n", app::SettingsRead::kDamaged, false, 3},
      {"\x01\x02\xff", app::SettingsRead::kDamaged, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    app::WindowSettings s;
    std::string problem;
    EXPECT_EQ(app::parse_settings(c.text, s, problem), c.result);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.scale, c.scale);
    // A problem is reported exactly when the result is not kRead.
    EXPECT_EQ(problem.empty(), c.result == app::SettingsRead::kRead);
  }
  // What format_settings writes must parse back to equal settings.
  const app::WindowSettings full{true, 5};
  app::WindowSettings back;
  std::string problem;
  ASSERT_EQ(app::parse_settings(app::format_settings(full), back, problem),
            app::SettingsRead::kRead);
  EXPECT_EQ(back, full);
}

// Neither directory above the file exists yet, so write_settings has to make them.
TEST(SettingsFile, WrittenWholeIntoADirectoryMadeForIt) {
  run_support::WorkDir dir("pyrahop-settings");
  const std::string path = (dir.path() / "config" / "pyrahop" / "pyrahop.conf").string();
  app::WindowSettings s;
  std::string problem, error;
  // An absent file is kMissing, which is not the same as damaged.
  EXPECT_EQ(app::read_settings(path, s, problem), app::SettingsRead::kMissing);
  ASSERT_TRUE(app::write_settings(path, {true, 2}, error)) << error;
  // No file named with ".tmp" is left beside the settings after a write.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  ASSERT_EQ(app::read_settings(path, s, problem), app::SettingsRead::kRead);
  EXPECT_EQ(s, (app::WindowSettings{true, 2}));
  // A second write replaces the first file's values.
  ASSERT_TRUE(app::write_settings(path, {false, 5}, error)) << error;
  ASSERT_EQ(app::read_settings(path, s, problem), app::SettingsRead::kRead);
  EXPECT_EQ(s, (app::WindowSettings{false, 5}));
}

// Five thousand '#' characters would parse as comments, so this file is refused by its size alone.
// A directory is refused too. Both times the settings passed in keep their earlier values.
TEST(SettingsFile, WhatIsNotASettingsFileReadsAsDamaged) {
  run_support::WorkDir dir("pyrahop-settings-odd");
  const std::string big = (dir.path() / "big.conf").string();
  std::ofstream(big) << std::string(5000, '#') << "\n";
  const std::string folder = (dir.path() / "folder.conf").string();
  std::filesystem::create_directory(folder);
  for (const std::string& path : {big, folder}) {
    SCOPED_TRACE(path);
    app::WindowSettings s{true, 7};
    std::string problem;
    EXPECT_EQ(app::read_settings(path, s, problem), app::SettingsRead::kDamaged);
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(s, (app::WindowSettings{true, 7}));
  }
}

}  // namespace

TEST(SettingsFile, AtStartADamagedFileGivesTheDefaultsAndIsRewritten) {
  run_support::WorkDir dir("pyrahop-settings-start");
  const std::string path = (dir.path() / "pyrahop.conf").string();

  // With no file at all there are no warnings, the defaults are used, and nothing is created on
  // disk.
  app::StartSettings start = app::settings_at_start(path);
  EXPECT_EQ(start.settings, app::WindowSettings{});
  EXPECT_FALSE(start.on_disk);
  EXPECT_EQ(start.warnings, "");
  EXPECT_FALSE(std::filesystem::exists(path));

  std::ofstream(path) << "fullscreen = yes\nscale = 5\n";
  start = app::settings_at_start(path);
  EXPECT_EQ(start.settings, (app::WindowSettings{true, 5}));
  EXPECT_TRUE(start.on_disk);
  EXPECT_EQ(start.warnings, "");

  // The std::ofstream truncates, so the file now holds only this damaged line.
  std::ofstream(path) << "fullscreen = maybe\n";
  start = app::settings_at_start(path);
  EXPECT_EQ(start.settings, app::WindowSettings{});
  EXPECT_TRUE(start.on_disk);
  EXPECT_EQ(start.warnings.rfind("pyrahop: ignoring the damaged settings file " + path, 0), 0u)
      << start.warnings;
  // Starting from non-default values proves the read fills in the defaults that settings_at_start
  // wrote back over the damaged file.
  app::WindowSettings back{true, 9};
  std::string problem;
  ASSERT_EQ(app::read_settings(path, back, problem), app::SettingsRead::kRead) << problem;
  EXPECT_EQ(back, app::WindowSettings{});
}
