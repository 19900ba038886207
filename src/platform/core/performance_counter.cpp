// std::chrono::steady_clock never goes backwards, which is what a frame timer needs; the CPU
// clocks are the POSIX per-process and per-thread ones.
#include "platform/core/performance_counter.h"

#include <time.h>

#include <chrono>

namespace platform {

bool QueryPerformanceFrequency(std::int64_t* frequency) {
  using Period = std::chrono::steady_clock::period;
  *frequency = Period::den / Period::num;
  return true;
}

bool QueryPerformanceCounter(std::int64_t* count) {
  *count = std::chrono::steady_clock::now().time_since_epoch().count();
  return true;
}

namespace {

std::int64_t CpuNanoseconds(clockid_t clock) {
  timespec time{};
  if (clock_gettime(clock, &time) != 0) return -1;
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::int64_t ProcessCpuNanoseconds() { return CpuNanoseconds(CLOCK_PROCESS_CPUTIME_ID); }

std::int64_t ThreadCpuNanoseconds() { return CpuNanoseconds(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace platform
