// The controller conversion.
#include "platform/input/controller_map.h"

#include <SDL.h>

namespace platform {
namespace {

// GamepadFrom indexes reading.axes directly by SDL_GameControllerAxis values, so the array length
// must equal SDL's axis count.
static_assert(SDL_CONTROLLER_AXIS_MAX == kControllerAxes);
// GamepadFrom tests bit (1u << sdlButton) of a 32-bit mask, so any button index of 32 or more
// would shift out of range.
static_assert(SDL_CONTROLLER_BUTTON_MAX <= 32, "the reading keeps the buttons in 32 bits");

struct ButtonMapping {
  int sdlButton;
  std::uint16_t mask;
};

// Buttons missing from this table never reach wButtons, and ButtonMask returns 0 for them. Both
// ButtonMask and GamepadFrom search it linearly.
constexpr ButtonMapping kButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
    {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
    {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
    {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
    {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
};

}  // namespace

std::uint16_t ButtonMask(int sdlButton) {
  for (const ButtonMapping& b : kButtons) {
    if (b.sdlButton == sdlButton) return b.mask;
  }
  return 0;
}

std::int16_t ThumbFromSdlY(std::int16_t value) {
  // Negating INT16_MIN would overflow int16, so it is clamped. For example, SDL 100 (slightly
  // down) becomes -100, and -32768 (full up) becomes 32767.
  return value == INT16_MIN ? INT16_MAX : static_cast<std::int16_t>(-value);
}

// Shifting right by 7 divides by 128, so 32767 becomes 255, 128 becomes 1 and 127 becomes 0.
// Negative values clamp to 0.
std::uint8_t TriggerFromSdl(std::int16_t value) { return value <= 0 ? 0 : static_cast<std::uint8_t>(value >> 7); }

XINPUT_GAMEPAD GamepadFrom(const ControllerReading& reading) {
  XINPUT_GAMEPAD pad{};
  for (const ButtonMapping& b : kButtons) {
    // Each SDL button bit that is set ORs in its XInput mask, so the A button's bit yields
    // XINPUT_GAMEPAD_A (0x1000).
    if (reading.buttons & (1u << b.sdlButton)) pad.wButtons |= b.mask;
  }
  // The X axes pass through unchanged because both APIs grow rightwards. Only the Y axes are
  // flipped.
  pad.sThumbLX = reading.axes[SDL_CONTROLLER_AXIS_LEFTX];
  pad.sThumbLY = ThumbFromSdlY(reading.axes[SDL_CONTROLLER_AXIS_LEFTY]);
  pad.sThumbRX = reading.axes[SDL_CONTROLLER_AXIS_RIGHTX];
  pad.sThumbRY = ThumbFromSdlY(reading.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
  pad.bLeftTrigger = TriggerFromSdl(reading.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
  pad.bRightTrigger = TriggerFromSdl(reading.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
  return pad;
}

}  // namespace platform
