// The high-resolution counter used for timing measurements: a steady clock in nanoseconds.
#pragma once
#include <cstdint>

namespace platform {

// Both answer false only when the platform has no such counter.
bool QueryPerformanceFrequency(std::int64_t* frequency);
bool QueryPerformanceCounter(std::int64_t* count);

}  // namespace platform
