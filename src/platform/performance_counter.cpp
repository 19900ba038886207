// std::chrono::steady_clock never goes backwards, which is what a frame timer needs.
#include "platform/performance_counter.h"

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

}  // namespace platform
