// Millisecond and microsecond clocks on the monotonic steady clock.
#include "platform/core/clock.h"

#include <chrono>

namespace platform {
namespace {
constexpr std::uint32_t kNoError = 0;
constexpr std::uint32_t kNoCanDo = 97;
}  // namespace

// The cast keeps the low 32 bits of the steady clock's millisecond count, so only differences
// between readings mean anything.
std::uint32_t TimeGetTime() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
  return static_cast<std::uint32_t>(ms);
}

// The same truncation of microseconds wraps after 2^32 µs, about 4295 seconds.
std::uint32_t TimeGetTimeMicroseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
  return static_cast<std::uint32_t>(us);
}

// Only period 0 is refused; any other period succeeds and leaves the clock as it is.
std::uint32_t TimeBeginPeriod(std::uint32_t period) { return period == 0 ? kNoCanDo : kNoError; }

std::uint32_t TimeEndPeriod(std::uint32_t period) { return period == 0 ? kNoCanDo : kNoError; }

}  // namespace platform
