// The seed the engine's random sequences start from: the time of day, recorded and replayed
// with the session like every other answer the game depends on.
#pragma once
#include <cstdint>

namespace platform {

std::uint32_t TimeSeed();

}  // namespace platform
