// The attract cycle between games, one frame at a time.
#pragma once

#include <cstdint>

extern int16_t attract_clock;

void attract_frame();
