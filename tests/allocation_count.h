// How many blocks of memory taken with operator new this test program holds,
// so a test can tell that a call gives back all it took.
#pragma once

#include <cstdint>

int64_t live_allocations();
