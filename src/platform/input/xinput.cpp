// Controller reads through the current raw state source.
#include "platform/input/xinput.h"

#include "platform/input/raw_state_source.h"

namespace platform {

std::uint32_t XInputGetState(std::uint32_t userIndex, XINPUT_STATE* state) {
  if (!state || userIndex >= XUSER_MAX_COUNT) return ERROR_BAD_ARGUMENTS;
  // Reading into a zeroed local copy keeps the caller's state untouched when ReadController fails;
  // it is copied out only on success.
  XINPUT_STATE read{};
  if (!CurrentRawStateSource().ReadController(userIndex, read)) return ERROR_DEVICE_NOT_CONNECTED;
  *state = read;
  return ERROR_SUCCESS;
}

void XInputRelease(std::uint32_t userIndex) {
  // Out-of-range indices return here, so CloseController only ever sees an index below
  // XUSER_MAX_COUNT.
  if (userIndex < XUSER_MAX_COUNT) CurrentRawStateSource().CloseController(userIndex);
}

}  // namespace platform
