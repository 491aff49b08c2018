// pyrahop-run: the game on the headless machine, for tests, benchmarks and
// bug reports. Same script, same output, every run.

#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <direct.h>
#include <io.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/monkey_run.h"
#include "app/score_proof.h"
#include "app/session_files.h"
#include "app/user_places.h"
#include "platform/file_places.h"
#include "platform/file_sync.h"
#include "platform/headless/headless_backend.h"
#include "platform/shared/picture_files.h"
#include "platform/shared/whole_file.h"
#include "program/entry.h"
#include "program/run_hashes.h"
#include "pyrahop_version.h"
#ifdef _WIN32
#include "platform/win32/wide_paths.h"
#endif

namespace {

// Printed to stdout by --help and to stderr after every usage error.
constexpr const char* kUsage =
    "usage: pyrahop-run [options]\n"
    "  --dir DIR          directory the game runs in (default: the current one)\n"
    "  --input FILE       key script: 'TICK press KEY', 'TICK release KEY', 'TICK 0xNN',\n"
    "                     'TICK joy X Y FIRE', 'TICK joy none'; '#' starts a comment\n"
    "  --frames N         end the program after N ticks (0, the default: no limit)\n"
    "  --trace FILE       one JSON object a tick of the game variables\n"
    "  --shots DIR        PNG screenshots into DIR, with --shot-at T1,T2,... or --shot-every K\n"
    "  --scale S          screenshot scale (default 1)\n"
    "  --wav FILE         the sound output as a WAV file\n"
    "  --hash             print hashes of the final screen and of the trace\n"
    "  --hash-every K     print 'at TICK screen H trace H' every K ticks: the screen then\n"
    "                     and the trace so far\n"
    "  --timedemo         print the frames per second achieved\n"
    "  --monkey SEED      random keys and joystick through every screen, checking the\n"
    "                     saved files as it goes (needs --frames)\n"
    "  --verify FILE      replay a recorded session (pyrahop --record) from the saved files\n"
    "                     it started with, without a picture, and print the scores\n"
    "                     reached and the high-score entries made\n"
    "A recording given to --input or --verify must come from this version; it runs\n"
    "to its recorded end unless --frames says otherwise.\n";

// The parsed command line. An empty string or a zero count means the option was not given, and the
// later checks rely on that.
struct Options {
  std::string dir;
  std::string input;
  uint64_t frames = 0;
  std::string trace;
  std::string shots;
  std::set<uint64_t> shot_at;
  uint64_t shot_every = 0;
  int scale = 1;
  std::string wav;
  bool hash = false;
  uint64_t hash_every = 0;
  bool timedemo = false;
  std::string verify;
  bool monkey = false;
  uint64_t monkey_seed = 0;
};

// Exit status 2 marks a bad command line, the same status main returns for unreadable inputs and
// unwritable outputs.
[[noreturn]] void usage_error(const std::string& what) {
  std::fprintf(stderr, "pyrahop-run: %s\n%s", what.c_str(), kUsage);
  std::exit(2);
}

// Reads decimal only. end must reach the terminator and errno must stay clear, so '12x', an empty
// string and a value above 2^64-1 are refused. A leading '-' is refused because strtoull would
// negate it and wrap it to a huge count.
uint64_t parse_count(const std::string& option, const char* text) {
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text, &end, 10);
  if (!*text || *end || errno || text[0] == '-') usage_error(option + " needs a whole number");
  return v;
}

Options parse_options(int argc, const char* const* argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as this option's value and steps i past it, so the loop never reads
    // a value as an option.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) usage_error(a + " needs a value");
      return argv[++i];
    };
    if (a == "--dir") {
      o.dir = value();
    } else if (a == "--input") {
      o.input = value();
    } else if (a == "--frames") {
      o.frames = parse_count(a, value());
    } else if (a == "--trace") {
      o.trace = value();
    } else if (a == "--shots") {
      o.shots = value();
    } else if (a == "--shot-at") {
      // Splits the list on commas and parses each piece as a count. '5,,9' or a trailing comma
      // fails on the empty piece. Repeats collapse in the set: '30,10,30' gives {10, 30}.
      std::string list = value();
      size_t pos = 0;
      while (pos <= list.size()) {
        size_t comma = list.find(',', pos);
        std::string item =
            list.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        o.shot_at.insert(parse_count("--shot-at", item.c_str()));
        if (comma == std::string::npos) break;
        pos = comma + 1;
      }
    } else if (a == "--shot-every") {
      o.shot_every = parse_count(a, value());
      // Zero is refused because the per-tick test divides the tick by this value.
      if (o.shot_every == 0) usage_error("--shot-every needs a number above 0");
    } else if (a == "--scale") {
      uint64_t s = parse_count(a, value());
      if (s < 1 || s > 16) usage_error("--scale takes 1..16");
      o.scale = static_cast<int>(s);
    } else if (a == "--wav") {
      o.wav = value();
    } else if (a == "--hash") {
      o.hash = true;
    } else if (a == "--verify") {
      o.verify = value();
    } else if (a == "--hash-every") {
      o.hash_every = parse_count(a, value());
      if (o.hash_every == 0) usage_error("--hash-every needs a number above 0");
    } else if (a == "--timedemo") {
      o.timedemo = true;
    } else if (a == "--monkey") {
      // The flag records that the option was given, since a seed of 0 is allowed.
      o.monkey = true;
      o.monkey_seed = parse_count(a, value());
    } else if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      usage_error("unknown option " + a);
    }
  }
  // The cross-checks run after the whole line is read, so the options may come in any order.
  if (!o.shots.empty() && o.shot_at.empty() && o.shot_every == 0) {
    usage_error("--shots needs --shot-at or --shot-every");
  }
  if (!o.verify.empty() && !o.input.empty()) usage_error("--verify takes the place of --input");
  if (o.shots.empty() && (!o.shot_at.empty() || o.shot_every != 0)) {
    usage_error("--shot-at and --shot-every need --shots DIR");
  }
  // The monkey needs a limit, because the last stretch before it is where the monkey leaves.
  if (o.monkey && o.frames == 0) usage_error("--monkey needs --frames N");
  return o;
}

// Makes a relative path absolute against the current directory. An empty path stays empty, so it
// still means the option was not given.
std::string absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
#ifdef _WIN32
  // C:\x, C:/x and \\server\x are whole already.
  if (path[0] == '\\' || (path.size() > 1 && path[1] == ':')) return path;
  // The current folder's name may lie outside the code page.
  namespace win32 = platform::win32;
  return win32::narrow(win32::full_path(win32::widen(path)));
#else
  char cwd[4096];
  // If the current directory cannot be read, the path is kept as given.
  if (!getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
#endif
}

// Makes the screenshot directory if only it is missing; false, with the
// reason told, when it cannot hold the pictures.
bool prepare_shots_dir(const std::string& dir) {
#ifdef _WIN32
  // The wide calls: the name may lie outside the code page. There are no
  // rights to give on making it, nor a right to enter to ask for.
  const std::wstring wide = platform::win32::widen(dir);
  const int made = _wmkdir(wide.c_str());
  auto is_dir = [&] {
    struct _stat st {};
    return _wstat(wide.c_str(), &st) == 0 && (st.st_mode & _S_IFDIR);
  };
  auto writable = [&] { return _waccess(wide.c_str(), W_OK) == 0; };
#else
  const int made = mkdir(dir.c_str(), 0777);
  auto is_dir = [&] {
    struct stat st {};
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  };
  // Making files in a directory needs both write and search rights on it.
  auto writable = [&] { return access(dir.c_str(), W_OK | X_OK) == 0; };
#endif
  // EEXIST is accepted. An existing name must then still prove to be a directory that can be
  // written in.
  if (made != 0 && errno != EEXIST) {
    std::fprintf(stderr, "pyrahop-run: cannot make directory %s: %s\n", dir.c_str(),
                 std::strerror(errno));
    return false;
  }
  if (!is_dir()) {
    std::fprintf(stderr, "pyrahop-run: %s is not a directory\n", dir.c_str());
    return false;
  }
  if (!writable()) {
    std::fprintf(stderr, "pyrahop-run: cannot write in %s: %s\n", dir.c_str(),
                 std::strerror(errno));
    return false;
  }
  return true;
}

// The directory the game runs in, entered by a name in UTF-8.
int enter_dir(const std::string& dir) {
#ifdef _WIN32
  // Returns 0 on success, as chdir does. Otherwise errno holds the reason, which the caller
  // prints.
  return _wchdir(platform::win32::widen(dir).c_str());
#else
  return chdir(dir.c_str());
#endif
}

}  // namespace

int main(int argc, char** argv) {
  // The arguments as UTF-8. args stays alive while arg_list points into its strings.
  const std::vector<std::string> args = app::utf8_arguments(argc, argv);
  std::vector<const char*> arg_list;
  for (const std::string& a : args) arg_list.push_back(a.c_str());
  Options o = parse_options(static_cast<int>(arg_list.size()), arg_list.data());
  // Output paths are taken relative to where the runner was started, not to
  // the game's directory.
  o.trace = absolute(o.trace);
  o.shots = absolute(o.shots);
  o.wav = absolute(o.wav);

  platform::Script script;
  platform::Recording recording;
  if (!o.input.empty()) {
    std::string text;
    if (!platform::read_whole_file(o.input, text, platform::FileMode::kText)) {
      std::fprintf(stderr, "pyrahop-run: cannot read key script %s: %s\n", o.input.c_str(),
                   std::strerror(errno));
      return 2;
    }
    std::istringstream in(text);
    std::string error;
    if (!platform::parse_script(in, script, error)) {
      std::fprintf(stderr, "pyrahop-run: %s: %s\n", o.input.c_str(), error.c_str());
      return 2;
    }
    // A recording of a window session: refuse one from another version, and
    // run to where it ended.
    if (!app::load_recording(o.input, kPyrahopVersion, recording, error)) {
      std::fprintf(stderr, "pyrahop-run: %s\n", error.c_str());
      return 2;
    }
  }
  if (!o.verify.empty()) {
    std::string error;
    // --verify plays a recording's script in place of --input; parse_options already refuses the
    // two together.
    if (!app::load_recording(o.verify, kPyrahopVersion, recording, error)) {
      std::fprintf(stderr, "pyrahop-run: %s\n", error.c_str());
      return 2;
    }
    // Copied rather than moved, because recording is still read below for its end and its saved
    // files.
    script = recording.script;
    // The samples from where the game would find them.
    if (o.dir.empty()) o.dir = app::find_places("").samples;
  }
  // A recording runs to where the session ended, from the saved files it
  // started with, put back in a scratch directory: the game directory's own
  // saved files are neither used nor touched.
  std::string scratch;
  // A marked recording, from --input or --verify, runs to its own end unless --frames set a limit.
  if (recording.marked) {
    if (o.frames == 0) o.frames = platform::recording_frames(recording);
    std::string error;
    if (!app::make_scratch_dir(scratch, error) ||
        !platform::restore_saved_files(recording, scratch, error)) {
      std::fprintf(stderr, "pyrahop-run: %s\n", error.c_str());
      app::remove_scratch(scratch);
      return 2;
    }
    // The saved files are read and written in the scratch directory.
    platform::set_file_places("", scratch);
  }
  // The game directory is entered after the scratch directory exists, so each failure from here on
  // has to remove it.
  if (!o.dir.empty() && enter_dir(o.dir) != 0) {
    std::fprintf(stderr, "pyrahop-run: cannot enter directory %s: %s\n", o.dir.c_str(),
                 std::strerror(errno));
    app::remove_scratch(scratch);
    return 2;
  }

  // Every output is tried before the first tick, so that a bad path is told
  // at once and not after the whole run.
  std::FILE* trace_file = nullptr;
  if (!o.trace.empty()) {
    // Binary mode prevents newline translation, so the trace file has the same bytes on every
    // platform.
    trace_file = platform::open_file(o.trace.c_str(), "wb");
    if (!trace_file) {
      std::fprintf(stderr, "pyrahop-run: cannot write %s: %s\n", o.trace.c_str(),
                   std::strerror(errno));
      app::remove_scratch(scratch);
      return 2;
    }
  }
  if (!o.shots.empty() && !prepare_shots_dir(o.shots)) return 2;
  if (!o.wav.empty()) {
    // Opened and closed only to show the path can be written; the sound itself is written after
    // the run.
    std::FILE* wav = platform::open_file(o.wav.c_str(), "wb");
    if (!wav) {
      std::fprintf(stderr, "pyrahop-run: cannot write %s: %s\n", o.wav.c_str(),
                   std::strerror(errno));
      return 2;
    }
    std::fclose(wav);
  }

  // The script moves into the machine. A frames value of 0 means no limit.
  platform::HeadlessBackend backend(std::move(script), o.frames);
  backend.keep_audio(!o.wav.empty());
  if (recording.silent) backend.refuse_audio();
  // The trace is computed whenever the trace file, --hash or --hash-every needs it.
  const bool want_trace = trace_file || o.hash || o.hash_every;
  TraceHash trace_hash;
  std::string shot_error;
  app::ScoreProof proof;
  const bool verifying = !o.verify.empty();
  int trace_errno = 0;
  std::unique_ptr<MonkeyRun> monkey;
  if (o.monkey) monkey = std::make_unique<MonkeyRun>(o.monkey_seed, o.frames, backend);
  // Runs once per tick in this order: the score proof observes, then the monkey sends keys or
  // throws QuitRequested to end the run, then come that tick's trace line, printed hashes and
  // screenshot.
  backend.on_tick = [&](uint64_t tick) {
    if (verifying) proof.observe();
    if (monkey) monkey->on_tick(tick);
    if (want_trace) {
      const std::string& line = trace_hash.add_tick(tick);
      // A write that fails (a full disk) is told at the end; the rest of
      // the trace is not written.
      if (trace_file && trace_errno == 0 &&
          std::fwrite(line.data(), 1, line.size(), trace_file) != line.size()) {
        // A failed write may leave errno at 0; EIO still marks the failure then.
        trace_errno = errno ? errno : EIO;
      }
    }
    // With --hash-every 100, a line is printed at each tick that is a multiple of 100. It carries
    // the hash of the trace over every tick so far.
    if (o.hash_every && tick % o.hash_every == 0) {
      std::printf("at %llu screen %016llx trace %016llx\n", static_cast<unsigned long long>(tick),
                  static_cast<unsigned long long>(screen_hash()),
                  static_cast<unsigned long long>(trace_hash.value()));
    }
    // After the first failed screenshot no more are tried; the error is told at the end.
    if (!o.shots.empty() && shot_error.empty() &&
        (o.shot_at.count(tick) || (o.shot_every && tick % o.shot_every == 0))) {
      char name[64];
      // Tick 42 gives '/shot-000042.png', which is appended to the absolute shots directory.
      std::snprintf(name, sizeof name, "/shot-%06llu.png", static_cast<unsigned long long>(tick));
      platform::write_png(o.shots + name, platform::display(), o.scale, shot_error);
    }
  };
  platform::install_backend(&backend);

  // Only game_main is timed, so --timedemo leaves out the setup and the reports.
  const auto started = std::chrono::steady_clock::now();
  const int status = game_main();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const uint64_t ticks = platform::tick_count();
  platform::install_backend(nullptr);

  // With the monkey, its verdict stands in for the game's own status.
  int exit_status = monkey ? monkey->finish(status, ticks) : status;
  if (trace_file) {
    // Buffered trace bytes can fail only when they are flushed, so the flush and the stream's
    // error flag are checked before the file is closed.
    if (trace_errno == 0 && (std::fflush(trace_file) != 0 || std::ferror(trace_file))) {
      trace_errno = errno ? errno : EIO;
    }
    if (std::fclose(trace_file) != 0 && trace_errno == 0) trace_errno = errno ? errno : EIO;
    if (trace_errno != 0) {
      std::fprintf(stderr, "pyrahop-run: cannot write %s: %s\n", o.trace.c_str(),
                   std::strerror(trace_errno));
      // A later failure sets status 1 only when nothing earlier set a non-zero status.
      exit_status = exit_status ? exit_status : 1;
    }
  }
  if (!shot_error.empty()) {
    std::fprintf(stderr, "pyrahop-run: %s\n", shot_error.c_str());
    exit_status = exit_status ? exit_status : 1;
  }
  if (!o.wav.empty()) {
    std::string error;
    if (!platform::write_wav(o.wav, backend.audio_output(), error)) {
      std::fprintf(stderr, "pyrahop-run: %s\n", error.c_str());
      exit_status = exit_status ? exit_status : 1;
    }
  }
  if (verifying) {
    std::printf("%s: %llu ticks replayed\n%s", o.verify.c_str(),
                static_cast<unsigned long long>(ticks), proof.report().c_str());
  }
  // The scratch directory is removed only after the game has stopped and the machine is taken out.
  app::remove_scratch(scratch);
  if (o.hash) {
    std::printf("screen %016llx\ntrace %016llx\n", static_cast<unsigned long long>(screen_hash()),
                static_cast<unsigned long long>(trace_hash.value()));
  }
  if (o.timedemo) {
    // A run too short to measure reports 0 frames per second instead of dividing by zero.
    std::printf("timedemo: %llu frames in %.3f s, %.0f frames per second\n",
                static_cast<unsigned long long>(ticks), seconds,
                seconds > 0 ? static_cast<double>(ticks) / seconds : 0.0);
  }
  // All standard output is flushed and checked, so a full disk or a closed pipe still gives a
  // failing status.
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "pyrahop-run: cannot write the standard output\n");
    exit_status = exit_status ? exit_status : 1;
  }
  return exit_status;
}
