// SDL game controller readings to the XInput gamepad record: button bits, sticks with up
// positive, triggers 0 to 255.
#pragma once
#include <cstdint>

#include "platform/input/input_states.h"

namespace platform {

constexpr int kControllerAxes = 6;

// One reading of an SDL game controller, in SDL's terms.
struct ControllerReading {
  std::uint32_t buttons = 0;                // bit n set: SDL_GameControllerButton n is down
  std::int16_t axes[kControllerAxes] = {};  // by SDL_GameControllerAxis: left X/Y, right X/Y, triggers
};

// The XInput bit of an SDL controller button; 0 for buttons XInput does not report.
std::uint16_t ButtonMask(int sdlButton);

// SDL's stick Y grows downwards, XInput's upwards; -32768 has no positive twin and becomes 32767.
std::int16_t ThumbFromSdlY(std::int16_t value);

// SDL triggers run 0 to 32767; XInput's run 0 to 255.
std::uint8_t TriggerFromSdl(std::int16_t value);

XINPUT_GAMEPAD GamepadFrom(const ControllerReading& reading);

}  // namespace platform
