// pyrahop in a web page: the game on the browser's machine. Opened with
// ?test, the page's test hook may feed scan bytes at given ticks and reads
// the same fingerprints of the run as pyrahop-run --hash prints.

#include <unistd.h>

#include "platform/web/web_backend.h"
#include "program/entry.h"
#include "program/run_hashes.h"

int main() {
  // The page puts the samples and the saved files here before the start.
  if (chdir("/pyrahop") != 0) return 1;
  const bool test = platform::web_test_mode();
  platform::WebTestRun run = test ? platform::web_test_run() : platform::WebTestRun{};
  TraceHash trace;
  const auto report = [&trace] { platform::web_report_hashes(screen_hash(), trace.value()); };
  if (test) {
    run.on_tick = [&trace](uint64_t tick) {
      platform::web_report_trace_line(trace.add_tick(tick));
    };
    run.at_frame_limit = [&report] {
      report();
      platform::web_show_end();
    };
  }
  std::unique_ptr<platform::Backend> backend = platform::create_web_backend(std::move(run));
  platform::install_backend(backend.get());
  const int status = game_main();
  platform::install_backend(nullptr);
  if (test) report();
  platform::web_show_end();
  return status;
}
