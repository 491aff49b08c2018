// Shared by the tests that run the whole program or work in files: scratch
// directories, the sound samples linked into one, a run of pyrahop-run and
// the integers of its trace lines. Strings are built with += : GCC 12 warns
// falsely about "text" + string.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace run_support {

// Where scratch_dir(name) lives: <temp>/<name>-<process id>, so that test
// processes running side by side (two test runs on one machine) never share it.
inline std::filesystem::path scratch_path(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + '-' + std::to_string(::getpid()));
}

// The scratch directories this process made, removed when it ends, so that
// test runs leave nothing behind (PYRAHOP_KEEP_SCRATCH keeps them, to look at
// after a failure). A forked child ending never removes its parent's.
class ScratchDirs {
 public:
  void add(const std::filesystem::path& dir) { dirs_.push_back(dir); }
  ~ScratchDirs() {
    if (::getpid() != owner_ || std::getenv("PYRAHOP_KEEP_SCRATCH")) return;
    std::error_code ignored;
    for (const auto& dir : dirs_) std::filesystem::remove_all(dir, ignored);
  }

 private:
  pid_t owner_ = ::getpid();
  std::vector<std::filesystem::path> dirs_;
};

// An empty scratch directory; whatever an earlier run left there is removed.
inline std::filesystem::path scratch_dir(const std::string& name) {
  static ScratchDirs made;
  const std::filesystem::path dir = scratch_path(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  made.add(dir);
  return dir;
}

// Links in `dir` to the sound samples of PYRAHOP_RUN_DIR, all but those named
// in `except`; a sample already in `dir` is left as it is.
inline void link_samples(const std::filesystem::path& dir,
                         std::initializer_list<std::string_view> except = {}) {
  for (const auto& f : std::filesystem::directory_iterator(PYRAHOP_RUN_DIR)) {
    const std::filesystem::path& sample = f.path();
    const std::filesystem::path link = dir / sample.filename();
    if (sample.extension() != ".pcm" || std::filesystem::exists(link)) continue;
    if (std::find(except.begin(), except.end(), sample.filename().string()) != except.end())
      continue;
    std::filesystem::create_symlink(sample, link);
  }
}

// A scratch directory holding the samples, as the program needs to start.
inline std::filesystem::path run_dir(const std::string& name) {
  const std::filesystem::path dir = scratch_dir(name);
  link_samples(dir);
  return dir;
}

// A scratch directory made current for the test; the old one is restored and
// the scratch directory removed afterwards.
class WorkDir {
 public:
  explicit WorkDir(const std::string& name)
      : old_(std::filesystem::current_path()), path_(scratch_dir(name)) {
    std::filesystem::current_path(path_);
  }
  ~WorkDir() {
    std::filesystem::current_path(old_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path old_;
  std::filesystem::path path_;
};

struct RunResult {
  int status = -1;     // the exit status; -1 if the program did not exit
  std::string output;  // what it wrote, stderr and stdout together
};

// Runs a shell command and collects what it writes to its standard output.
inline RunResult run_shell(const std::string& command) {
  RunResult r;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Runs pyrahop-run with `args` through the shell, from `cwd` if one is given.
inline RunResult run_program(const std::string& args, const std::filesystem::path& cwd = {}) {
  std::string command;
  if (!cwd.empty()) {
    command += "cd ";
    command += cwd.string();
    command += " && ";
  }
  command += PYRAHOP_RUN_EXE;
  command += ' ';
  command += args;
  command += " 2>&1";
  return run_shell(command);
}

// Which of the program's streams a run collects.
enum class Streams { kBoth, kOutput, kErrors };

// Runs pyrahop-run with `args` on a disk that takes no more bytes: every
// write to a file fails (as on a full disk) while pipes and devices work.
// A hang ends after 30 seconds with status 124.
inline RunResult run_on_full_disk(const std::string& args, Streams streams = Streams::kBoth) {
  std::string command = "trap '' XFSZ; ulimit -f 0; exec timeout 30 ";
  command += PYRAHOP_RUN_EXE;
  command += ' ';
  command += args;
  command += streams == Streams::kBoth     ? " 2>&1"
             : streams == Streams::kErrors ? " 2>&1 >/dev/null"
                                           : " 2>/dev/null";
  return run_shell(command);
}

// The integer at a path of keys in a trace line, each key looked for after
// the one before it ({"attract", "phase"}); `missing` if a key is not there.
inline int64_t trace_field(const std::string& line, std::initializer_list<std::string_view> path,
                           int64_t missing = INT64_MIN) {
  size_t at = 0;
  for (std::string_view key : path) {
    std::string quoted = "\"";
    quoted += key;
    quoted += "\":";
    at = line.find(quoted, at);
    if (at == std::string::npos) return missing;
    at += quoted.size();
  }
  return std::strtoll(line.c_str() + at, nullptr, 10);
}

// The lines of a trace file.
inline std::vector<std::string> read_trace(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace run_support
