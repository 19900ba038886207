// Acquisition, focus and state reads of the DirectInput-style devices.
#include "platform/input/direct_input.h"

#include <cstring>

namespace platform {
namespace {

// Each device kind accepts exactly one layout, and SetDataFormat rejects any other. The trailing
// return is reached only for a value outside the enum.
DataFormat FormatOf(DeviceKind kind) {
  switch (kind) {
    case DeviceKind::Keyboard: return DataFormat::Keyboard;
    case DeviceKind::Mouse: return DataFormat::Mouse2;
    case DeviceKind::Joystick: return DataFormat::Joystick2;
  }
  return DataFormat::Keyboard;
}

// This is the byte count GetDeviceState demands from its caller: 256 for the keyboard, 20 for the
// mouse and 272 for the joystick.
std::uint32_t SizeOf(DataFormat format) {
  switch (format) {
    case DataFormat::Keyboard: return kKeyboardStateSize;
    case DataFormat::Mouse2: return sizeof(DIMOUSESTATE2);
    case DataFormat::Joystick2: return sizeof(DIJOYSTATE2);
  }
  return 0;
}

// Exactly one of foreground/background and one of exclusive/non-exclusive.
bool ValidLevel(std::uint32_t flags) {
  const bool foreground = flags & DISCL_FOREGROUND;
  const bool background = flags & DISCL_BACKGROUND;
  const bool exclusive = flags & DISCL_EXCLUSIVE;
  const bool nonExclusive = flags & DISCL_NONEXCLUSIVE;
  // For example, FOREGROUND|NONEXCLUSIVE (0x6) passes. FOREGROUND alone (0x4) fails because
  // neither exclusivity bit is set, and 0x4|0x8 fails because both focus bits are set.
  return foreground != background && exclusive != nonExclusive;
}

}  // namespace

DirectInputDevice::DirectInputDevice(RawStateSource& source, DeviceKind kind) : source_(source), kind_(kind) {}

HRESULT DirectInputDevice::SetDataFormat(DataFormat format) {
  // The format and the level are frozen while the device is acquired, so callers must Unacquire
  // before changing them.
  if (acquired_) return DIERR_ACQUIRED;
  if (format != FormatOf(kind_)) return DIERR_INVALIDPARAM;
  formatSet_ = true;
  return S_OK;
}

HRESULT DirectInputDevice::SetCooperativeLevel(WindowHandle window, std::uint32_t flags) {
  if (acquired_) return DIERR_ACQUIRED;
  if (!ValidLevel(flags)) return DIERR_INVALIDPARAM;
  if (!source_.IsWindow(window)) return DIERR_HANDLE;
  window_ = window;
  foreground_ = flags & DISCL_FOREGROUND;
  return S_OK;
}

HRESULT DirectInputDevice::Acquire() {
  // Only the format is required. Without SetCooperativeLevel, foreground_ stays false and the
  // device acquires with serial 0 under the background rule.
  if (!formatSet_) return DIERR_INVALIDPARAM;
  if (acquired_) return DI_NOEFFECT;
  const std::uint32_t serial = foreground_ ? source_.FocusSerial(window_) : 0;
  if (foreground_ && serial == 0) return DIERR_OTHERAPPHASPRIO;
  // Movement made while the device was not acquired is not reported.
  if (kind_ == DeviceKind::Mouse) source_.ReadMouse(mouseBase_);
  acquired_ = true;
  // Because the serial changes on every focus gain, keeping the one seen at acquisition lets
  // StillFocused notice a focus loss even after focus has returned.
  focusSerial_ = serial;
  return S_OK;
}

HRESULT DirectInputDevice::Unacquire() {
  if (!acquired_) return DI_NOEFFECT;
  acquired_ = false;
  return S_OK;
}

// A foreground device loses its acquisition the moment its window loses focus, even if
// focus has come back since.
bool DirectInputDevice::StillFocused() {
  // Background devices never lose their acquisition here.
  if (!foreground_ || source_.FocusSerial(window_) == focusSerial_) return true;
  acquired_ = false;
  return false;
}

HRESULT DirectInputDevice::Poll() {
  if (!acquired_) return DIERR_NOTACQUIRED;
  if (!StillFocused()) return DIERR_INPUTLOST;
  return DI_NOEFFECT;
}

bool DirectInputDevice::ReadMouse(DIMOUSESTATE2& state) {
  MouseTotals now;
  if (!source_.ReadMouse(now)) return false;
  // Unsigned subtraction followed by a signed cast gives the right delta across wraparound: a base
  // of 0xFFFFFFF0 and a current value of 0x10 give 32.
  state.lX = static_cast<std::int32_t>(now.x - mouseBase_.x);
  state.lY = static_cast<std::int32_t>(now.y - mouseBase_.y);
  state.lZ = static_cast<std::int32_t>(now.wheel - mouseBase_.wheel);
  std::memcpy(state.rgbButtons, now.buttons, sizeof(state.rgbButtons));
  // Moving the base makes each read report only the movement since the previous read.
  mouseBase_ = now;
  return true;
}

HRESULT DirectInputDevice::GetDeviceState(std::uint32_t size, void* state) {
  // Argument errors are reported before acquisition or focus, even on an unacquired device. The
  // caller's buffer is written only after a successful read.
  if (!state || !formatSet_ || size != SizeOf(FormatOf(kind_))) return DIERR_INVALIDPARAM;
  if (!acquired_) return DIERR_NOTACQUIRED;
  if (!StillFocused()) return DIERR_INPUTLOST;
  bool read = false;
  switch (kind_) {
    case DeviceKind::Keyboard: {
      std::uint8_t keys[kKeyboardStateSize];
      read = source_.ReadKeyboard(keys);
      if (read) std::memcpy(state, keys, sizeof(keys));
      break;
    }
    case DeviceKind::Mouse: {
      DIMOUSESTATE2 mouse{};
      read = ReadMouse(mouse);
      if (read) std::memcpy(state, &mouse, sizeof(mouse));
      break;
    }
    case DeviceKind::Joystick: {
      DIJOYSTATE2 joystick{};
      read = source_.ReadJoystick(joystick);
      if (read) std::memcpy(state, &joystick, sizeof(joystick));
      break;
    }
  }
  if (read) return S_OK;
  // A failed raw read (for example, an unplugged device) drops the acquisition, so the caller must
  // Acquire again.
  acquired_ = false;
  return DIERR_INPUTLOST;
}

void DirectInputDevice::Release() {
  Unacquire();
  // Close balances the source's Open from CreateDevice. After this call the caller's pointer must
  // not be used.
  source_.Close(kind_);
  delete this;
}

HRESULT DirectInput::CreateDevice(DeviceKind kind, DirectInputDevice** device) {
  if (!device) return DIERR_INVALIDPARAM;
  *device = nullptr;
  // Each successful Open counts one more user on the source, and is matched by the Close in
  // DirectInputDevice::Release.
  if (!source_.Open(kind)) return DIERR_DEVICENOTREG;
  *device = new DirectInputDevice(source_, kind);
  return S_OK;
}

void DirectInput::Release() { delete this; }

HRESULT DirectInput8Create(InstanceHandle instance, std::uint32_t version, DirectInput** out) {
  if (!out) return DIERR_INVALIDPARAM;
  *out = nullptr;
  // A null out is rejected before anything is written. For the other invalid arguments, *out is
  // left null.
  if (!instance || version != DIRECTINPUT_VERSION) return DIERR_INVALIDPARAM;
  *out = new DirectInput(CurrentRawStateSource());
  return S_OK;
}

}  // namespace platform
