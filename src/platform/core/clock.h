// Millisecond and microsecond clocks with 32-bit wrap, and the timer-resolution requests of the
// tick loop.
#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since the platform started, wrapping past 2^32 like the loop expects.
std::uint32_t TimeGetTime();
// Microseconds on the same clock, wrapping past 2^32 every 71 minutes: for pacing finer than a
// millisecond.
std::uint32_t TimeGetTimeMicroseconds();

// Resolution requests are accepted and paired; the Linux clock is already millisecond-exact,
// so they change nothing. Both answer 0 for success and 97 (no such resolution) for period 0.
std::uint32_t TimeBeginPeriod(std::uint32_t period);
std::uint32_t TimeEndPeriod(std::uint32_t period);

}  // namespace platform
