// The machine in a web page, written against the browser directly: the
// picture on a canvas, the frame clock on the animation frame, keys and
// touch buttons from the page, a gamepad as the joystick, sound through
// WebAudio and the saved files kept in the browser's storage. The page's
// own script (page.js) does the browser's side.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/machine.h"

namespace platform {

// What the page's test hook asked for: scan bytes fed in at given ticks
// (else the keys come from the page) and the tick at which the run stops
// (0: it does not). The game is not unwound there, since the browser's
// build catches no exceptions: `at_frame_limit` runs and the game then
// stays suspended, the machine's state as it was at that tick.
struct WebTestRun {
  bool scripted = false;
  uint64_t frame_limit = 0;
  std::function<void(uint64_t tick)> on_tick;
  std::function<void()> at_frame_limit;
};

std::unique_ptr<Backend> create_web_backend(WebTestRun test);

// Reads the test hook the page was opened with (the ?test address).
bool web_test_mode();
WebTestRun web_test_run();

// Tells the page how the run ended: the picture and trace fingerprints (in
// test mode) and the "Bye Bye..." screen with its button to play again.
void web_report_hashes(uint64_t screen, uint64_t trace);
// The latest line of the trace, for the test to read the game's state.
void web_report_trace_line(const std::string& line);
void web_show_end();

}  // namespace platform
