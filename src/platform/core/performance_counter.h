// The high-resolution counter used for timing measurements (a steady clock in nanoseconds), and
// the CPU time spent, for measurements that set CPU beside wall time.
#pragma once
#include <cstdint>

namespace platform {

// Both answer false only when the platform has no such counter.
bool QueryPerformanceFrequency(std::int64_t* frequency);
bool QueryPerformanceCounter(std::int64_t* count);

// CPU time used so far in nanoseconds: by every thread of the process, and by the calling thread;
// -1 where the system does not count it (the browser).
std::int64_t ProcessCpuNanoseconds();
std::int64_t ThreadCpuNanoseconds();

}  // namespace platform
