// Game controller state by user index, the XInput way.
#pragma once
#include <cstdint>

#include "platform/input/input_states.h"

namespace platform {

// ERROR_SUCCESS with the state of the controller at userIndex (0 to 3);
// ERROR_DEVICE_NOT_CONNECTED when none is there, ERROR_BAD_ARGUMENTS for another index or no
// state to fill. The state is left untouched on failure.
std::uint32_t XInputGetState(std::uint32_t userIndex, XINPUT_STATE* state);

// Lets go of the controller that reads at userIndex opened; the next read opens it again.
// Other indices are ignored.
void XInputRelease(std::uint32_t userIndex);

}  // namespace platform
