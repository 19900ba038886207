// The previous answer of every call and index, against which the next one is coded.
#pragma once
#include <cstdint>

#include "platform/core/session_format.h"

namespace platform {

struct DeltaSlots {
  std::uint8_t answers[kCallCount][kCallIndices][kAnswerMax] = {};

  std::uint8_t* Of(Call call, unsigned index) { return answers[static_cast<std::size_t>(call)][index]; }
};

}  // namespace platform
