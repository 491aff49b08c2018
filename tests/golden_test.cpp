// Golden replays: recorded sessions must give the same picture and the same
// trace, frame for frame, as when they were recorded. Each session in
// tests/golden/ is a key script NAME.keys (its first lines say what it plays
// and "# frames: N"), the screen and trace hashes every 60 ticks NAME.hash,
// and, to explain a failure, the whole trace NAME.trace.gz and the pictures
// at every 60th tick NAME.pictures.gz. A failure names the first tick whose
// trace differs and its differing fields, and writes the first differing
// picture beside the recorded one (golden-failures/ in the tests' build
// directory). A change that alters play, timing or a screen on purpose
// rewrites the recordings with
//   PYRAHOP_UPDATE_GOLDEN=1 ctest -R Golden
// (look at the change with pyrahop-run --shots before committing it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden_pictures.h"
#include "run_support.h"
#include "trace_fields.h"

namespace {

namespace fs = std::filesystem;
namespace gp = golden_pictures;

const fs::path kGolden = fs::path(PYRAHOP_SOURCE_DIR) / "tests" / "golden";
constexpr int kEvery = 60;

uint64_t frames_of(const fs::path& keys) {
  std::ifstream in(keys);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# frames: ", 0) == 0) return std::stoull(line.substr(10));
  }
  return 0;
}

std::vector<std::string> hash_lines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("at ", 0) == 0 || line.rfind("screen ", 0) == 0 ||
        line.rfind("trace ", 0) == 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

struct Replayed {
  int status = -1;
  std::string output;
};

// Runs the session in a fresh run directory (samples only, no saved files).
Replayed replay(const std::string& name, uint64_t frames, const std::string& extra) {
  const fs::path dir = run_support::run_dir("pyrahop-golden-" + name);
  std::string args = "--dir " + dir.string();
  args += " --input " + (kGolden / (name + ".keys")).string();
  args += " --frames " + std::to_string(frames);
  args += ' ';
  args += extra;
  const auto [status, output] = run_support::run_program(args);
  fs::remove_all(dir);
  return Replayed{status, output};
}

// The pictures the runner wrote into `shots`, in tick order.
std::vector<gp::Picture> read_shots(const fs::path& shots) {
  std::vector<fs::path> files;
  for (const auto& f : fs::directory_iterator(shots)) files.push_back(f.path());
  std::sort(files.begin(), files.end());
  std::vector<gp::Picture> pictures;
  for (const fs::path& f : files) {
    gp::Picture p = gp::read_png(f.string());
    p.tick = std::stoull(f.stem().string().substr(5));  // shot-NNNNNN
    pictures.push_back(std::move(p));
  }
  return pictures;
}

// Records the session anew: hashes, trace and pictures.
void record(const std::string& name, uint64_t frames, const std::vector<std::string>& hashes) {
  std::ofstream out(kGolden / (name + ".hash"));
  for (const std::string& line : hashes) out << line << '\n';
  const fs::path work = run_support::scratch_dir("pyrahop-golden-record-" + name);
  fs::create_directories(work / "shots");
  const Replayed r =
      replay(name, frames,
             "--trace " + (work / "t.jsonl").string() + " --shots " + (work / "shots").string() +
                 " --shot-every " + std::to_string(kEvery));
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_TRUE(
      gp::write_file_gz((work / "t.jsonl").string(), (kGolden / (name + ".trace.gz")).string()));
  ASSERT_TRUE(
      gp::write_all((kGolden / (name + ".pictures.gz")).string(), read_shots(work / "shots")));
  fs::remove_all(work);
}

// The first checkpoint whose screen hash differs, or -1.
long long first_screen_difference(const std::vector<std::string>& expected,
                                  const std::vector<std::string>& got) {
  for (size_t i = 0; i < expected.size() && i < got.size(); ++i) {
    unsigned long long tick = 0;
    char a[17] = {}, b[17] = {};
    if (std::sscanf(expected[i].c_str(), "at %llu screen %16s", &tick, a) == 2 &&
        std::sscanf(got[i].c_str(), "at %*u screen %16s", b) == 1 && std::string(a) != b) {
      return static_cast<long long>(tick);
    }
  }
  return -1;
}

// Says where and how the replay left the recording: the first tick whose
// trace differs and its fields, and the pictures at the first checkpoint
// whose hash differs, side by side.
std::string explain(const std::string& name, uint64_t frames,
                    const std::vector<std::string>& expected, const std::vector<std::string>& got) {
  std::ostringstream say;
  size_t line = 0;
  while (line < expected.size() && line < got.size() && expected[line] == got[line]) ++line;
  unsigned long long checkpoint = 0;
  if (line < expected.size() && std::sscanf(expected[line].c_str(), "at %llu", &checkpoint) == 1) {
    say << "first differing hash: tick " << checkpoint << " (the hashes agree up to tick "
        << (checkpoint >= kEvery ? checkpoint - kEvery : 0) << ")\n"
        << "  recorded: " << expected[line]
        << "\n  replayed: " << (line < got.size() ? got[line] : "(none)") << "\n";
  } else {
    say << "the hashes differ at the end of the session\n";
  }

  const fs::path work = run_support::scratch_dir("pyrahop-golden-explain-" + name);
  fs::create_directories(work / "shots");
  const long long picture_tick = first_screen_difference(expected, got);
  std::string args = "--trace " + (work / "t.jsonl").string();
  if (picture_tick >= 0) {
    args += " --shots " + (work / "shots").string() + " --shot-at " + std::to_string(picture_tick);
  }
  const Replayed r = replay(name, frames, args);
  const std::vector<std::string> now = run_support::read_trace(work / "t.jsonl");
  const std::vector<std::string> then = gp::read_lines((kGolden / (name + ".trace.gz")).string());
  size_t tick = 0;
  while (tick < now.size() && tick < then.size() && now[tick] == then[tick]) ++tick;
  if (then.empty()) {
    say << "no recorded trace " << name << ".trace.gz to compare with\n";
  } else if (tick == now.size() && tick == then.size()) {
    say << "the trace is the same at every tick: only the picture changed\n";
  } else {
    say << "first tick whose trace differs: " << tick << "\n";
    const auto diffs = trace_fields::differences(tick < then.size() ? then[tick] : "",
                                                 tick < now.size() ? now[tick] : "");
    size_t shown = 0;
    for (const auto& d : diffs) {
      if (shown++ == 12) {
        say << "  ... and " << diffs.size() - 12 << " more fields\n";
        break;
      }
      say << "  " << d.path << ": recorded " << d.expected << ", replayed " << d.got << "\n";
    }
  }

  // The first checkpoint whose picture differs, beside the recorded one
  // (the shots directory holds that one picture).
  const std::string store = (kGolden / (name + ".pictures.gz")).string();
  for (const gp::Picture& p : read_shots(work / "shots")) {
    const gp::Picture recorded = gp::read_one(store, p.tick);
    if (!recorded.ok()) continue;
    const size_t n = gp::differing_pixels(recorded, p);
    if (n == 0) continue;
    const fs::path out_dir = fs::current_path() / "golden-failures";
    fs::create_directories(out_dir);
    const fs::path out = out_dir / (name + "-tick-" + std::to_string(p.tick) + ".png");
    gp::write_png(out.string(), gp::side_by_side(recorded, p, 2));
    say << "first differing picture: tick " << p.tick << ", " << n
        << " pixels; recorded | replayed | differences in " << out.string() << "\n";
    break;
  }
  if (r.status != 0) say << "the replay itself failed:\n" << r.output;
  fs::remove_all(work);
  return say.str();
}

class Golden : public testing::TestWithParam<const char*> {};

TEST_P(Golden, ReplaysAsRecorded) {
  const std::string name = GetParam();
  const uint64_t frames = frames_of(kGolden / (name + ".keys"));
  ASSERT_GT(frames, 0u) << name << ".keys has no '# frames: N' line";
  const Replayed r = replay(name, frames, "--hash --hash-every " + std::to_string(kEvery));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> got = hash_lines(r.output);
  ASSERT_EQ(got.size(), (frames - 1) / kEvery + 3) << r.output;

  if (std::getenv("PYRAHOP_UPDATE_GOLDEN")) {
    record(name, frames, got);
    GTEST_SKIP() << "recorded " << name << " anew";
  }
  std::ifstream in(kGolden / (name + ".hash"));
  ASSERT_TRUE(in) << "no recording " << name << ".hash";
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  if (got == expected) return;
  ADD_FAILURE() << "session " << name << " no longer plays as recorded\n"
                << explain(name, frames, expected, got)
                << "if the change is meant, look at it with --shots and rewrite the recordings "
                   "with PYRAHOP_UPDATE_GOLDEN=1";
}

INSTANTIATE_TEST_SUITE_P(Sessions, Golden,
                         testing::Values("session", "attract", "level2", "two_players", "menus",
                                         "name_entry"),
                         [](const testing::TestParamInfo<const char*>& param) {
                           return std::string(param.param);
                         });

// The field list that names a failure must find the differing values at any
// depth of the trace, and nothing where two lines agree.
TEST(GoldenTraceFields, NameTheDifferingValuesAtAnyDepth) {
  const std::string a =
      R"({"tick":5,"board":"ab","players":[{"score":10},{"score":20}],"ball":{"x":-3}})";
  const std::string b =
      R"({"tick":5,"board":"ax","players":[{"score":10},{"score":25}],"ball":{"x":-3}})";
  const auto d = trace_fields::differences(a, b);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].path, "board");
  EXPECT_EQ(d[0].expected, "\"ab\"");
  EXPECT_EQ(d[0].got, "\"ax\"");
  EXPECT_EQ(d[1].path, "players[1].score");
  EXPECT_EQ(d[1].expected, "20");
  EXPECT_EQ(d[1].got, "25");
  EXPECT_TRUE(trace_fields::differences(a, a).empty());
  const auto fields = trace_fields::flatten(a);
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(fields[4].first, "ball.x");
  EXPECT_EQ(fields[4].second, "-3");
}

// The stored pictures come back as they were written, each checkpoint by
// its tick, through the differences between them.
TEST(GoldenPictures, StoredPicturesReadBackByTick) {
  const fs::path dir = run_support::scratch_dir("pyrahop-golden-pictures");
  std::vector<gp::Picture> pictures;
  for (uint64_t t : {0, 60, 120}) {
    gp::Picture p;
    p.tick = t;
    p.width = 5;
    p.height = 4;
    p.rgb.resize(60);
    for (size_t i = 0; i < p.rgb.size(); ++i) p.rgb[i] = static_cast<uint8_t>(i * 7 + t);
    pictures.push_back(p);
  }
  const std::string file = (dir / "p.gz").string();
  ASSERT_TRUE(gp::write_all(file, pictures));
  for (const gp::Picture& p : pictures) {
    const gp::Picture back = gp::read_one(file, p.tick);
    ASSERT_TRUE(back.ok()) << p.tick;
    EXPECT_EQ(back.rgb, p.rgb) << p.tick;
  }
  EXPECT_FALSE(gp::read_one(file, 30).ok());
  const gp::Picture both = gp::side_by_side(pictures[0], pictures[1], 2);
  EXPECT_EQ(both.width, (3 * 5 + 8) * 2u);
  EXPECT_EQ(gp::differing_pixels(pictures[0], pictures[1]), 20u);
  fs::remove_all(dir);
}

}  // namespace
