/*
 * Both waits let exactly one platform tick pass.
 */
#include "clock/frame_clock.h"

#include "platform/machine.h"

void wait_retrace() {
  platform::wait_tick();
}

void idle_step() {
  platform::wait_tick();
}
