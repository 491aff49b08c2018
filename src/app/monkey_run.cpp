/*
 * Runs the monkey inside the headless run: each tick it checks the saved files, reads the screen,
 * and hands the monkey's key bytes and joystick reading to the machine. The first failed file
 * check stores the error and its tick, then throws QuitRequested so the normal shutdown ends the
 * run. finish prints the report, checks the files as the shutdown left them, and decides the exit
 * status.
 */
#include "app/monkey_run.h"

#include <cstdio>

#include "platform/machine.h"

MonkeyRun::MonkeyRun(uint64_t seed, uint64_t frames, platform::HeadlessBackend& backend)
    : seed_(seed), frames_(frames), backend_(backend), monkey_(seed, frames) {
  bytes_.reserve(8);
}

void MonkeyRun::on_tick(uint64_t tick) {
  // After a failed check the run is ending, so no more keys are sent.
  if (!file_error_.empty()) return;
  if (!files_.check(file_error_)) {
    failed_at_ = tick;
    throw platform::QuitRequested{};
  }
  const Screen screen = screens_.look(tick);
  bytes_.clear();
  monkey_.step(tick, screen, bytes_, joystick_);
  for (uint8_t b : bytes_) platform::deliver_key_byte(b);
  backend_.set_joystick({tick, joystick_.present, joystick_.x, joystick_.y, joystick_.fire});
}

int MonkeyRun::finish(int status, uint64_t ticks) {
  screens_.print_histogram(stdout);
  std::printf(
      "monkey: seed %llu, %llu ticks, %llu key strokes; %lu checks of pzhigh.dat, %lu of "
      "pzkeys.dat\n",
      static_cast<unsigned long long>(seed_), static_cast<unsigned long long>(ticks),
      static_cast<unsigned long long>(monkey_.strokes()), files_.high_scores_checked(),
      files_.keys_checked());
  char missing[512];
  screens_.missing(missing, sizeof missing);
  if (missing[0]) std::printf("monkey: not seen: %s\n", missing);

  int verdict = status;
  // The files as the shutdown left them.
  if (file_error_.empty() && !files_.check(file_error_)) failed_at_ = ticks;
  if (!file_error_.empty()) {
    std::fprintf(stderr, "pyrahop-run: monkey: at tick %llu: %s\n",
                 static_cast<unsigned long long>(failed_at_), file_error_.c_str());
    verdict = 1;
  } else if (ticks < frames_ && !monkey_.leaving(ticks)) {
    std::fprintf(stderr,
                 "pyrahop-run: monkey: the program ended at tick %llu while the keys that end "
                 "it were held back\n",
                 static_cast<unsigned long long>(ticks));
    verdict = 1;
  } else {
    std::printf("monkey: %s\n",
                ticks < frames_ ? "left through Esc at the end" : "the frame limit ended the run");
  }
  return verdict;
}
