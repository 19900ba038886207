// The scripted input source.
#include "support/scripted_input_source.h"

#include <cstring>

// The unsigned casts make a negative step subtract with wraparound, so an x of 10 moved by -3
// reads 7; the totals keep accumulating and ReadMouse hands back the running sums.
void ScriptedInputSource::MoveMouse(std::int32_t dx, std::int32_t dy, std::int32_t wheel) {
  mouse_.x += static_cast<std::uint32_t>(dx);
  mouse_.y += static_cast<std::uint32_t>(dy);
  mouse_.wheel += static_cast<std::uint32_t>(wheel);
}

// Only a change from unfocused to focused counts as a gain, so repeated SetFocus(true) calls leave
// the serial unchanged.
void ScriptedInputSource::SetFocus(bool focused) {
  if (focused && !focused_) ++focusGains_;
  focused_ = focused;
}

void ScriptedInputSource::Refocus() {
  SetFocus(false);
  SetFocus(true);
}

// Only an unattached joystick fails to open; each success is counted so that the fixture can
// expect Close to bring the count back to zero.
bool ScriptedInputSource::Open(platform::DeviceKind kind) {
  if (kind == platform::DeviceKind::Joystick && !joystickAttached) return false;
  ++openDevices;
  return true;
}

// The first focused state reads 1, so a focused window never reports 0 and each regained focus
// gives a new value.
std::uint32_t ScriptedInputSource::FocusSerial(platform::WindowHandle window) {
  return window == Window() && focused_ ? focusGains_ + 1 : 0;
}

bool ScriptedInputSource::ReadKeyboard(std::uint8_t (&keys)[platform::kKeyboardStateSize]) {
  std::memcpy(keys, keys_, sizeof(keys));
  return true;
}

bool ScriptedInputSource::ReadMouse(platform::MouseTotals& totals) {
  totals = mouse_;
  return true;
}

bool ScriptedInputSource::ReadJoystick(platform::DIJOYSTATE2& state) {
  if (!joystickAttached) return false;
  state = joystick;
  return true;
}

// Each successful read sets bit userIndex until CloseController clears it; an out-of-range or
// disconnected index fails without marking anything.
bool ScriptedInputSource::ReadController(std::uint32_t userIndex, platform::XINPUT_STATE& state) {
  if (userIndex >= platform::XUSER_MAX_COUNT || !controllerConnected[userIndex]) return false;
  state = controllers[userIndex];
  heldControllers |= 1u << userIndex;
  return true;
}

bool ScriptedInputSource::CursorPosition(platform::Point& screen) {
  screen = cursor;
  return true;
}

bool ScriptedInputSource::GetClientArea(platform::WindowHandle window, platform::ClientArea& area) {
  if (window != Window()) return false;
  area = {clientOrigin, clientSize, createdSize};
  return true;
}
