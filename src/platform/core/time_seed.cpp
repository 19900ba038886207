// The time seed through the session journal.
#include "platform/core/time_seed.h"

#include <ctime>

#include "platform/core/answer_journal.h"

namespace platform {

std::uint32_t TimeSeed() {
  std::uint32_t seed = 0;
  JournaledAnswer(Call::TimeSeed, 0, seed, [&] {
    seed = static_cast<std::uint32_t>(std::time(nullptr));
    return true;
  });
  return seed;
}

}  // namespace platform
