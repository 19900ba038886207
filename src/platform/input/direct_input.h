// DirectInput-style devices over a raw state source: a device is bound to a window with a
// cooperative level, acquired, read one state block at a time and released. A foreground
// device can be acquired and read only while its window has input focus; losing focus
// unacquires it, so the next read fails and the device has to be acquired again.
#pragma once
#include <cstdint>

#include "platform/input/raw_state_source.h"
#include "platform/core/result.h"
#include "platform/window/window.h"

namespace platform {

// The state block layouts a device can be set to deliver.
enum class DataFormat {
  Keyboard,   // 256 key bytes
  Mouse2,     // DIMOUSESTATE2, 20 bytes
  Joystick2,  // DIJOYSTATE2, 272 bytes
};

class DirectInputDevice {
 public:
  DirectInputDevice(const DirectInputDevice&) = delete;
  DirectInputDevice& operator=(const DirectInputDevice&) = delete;

  HRESULT SetDataFormat(DataFormat format);
  HRESULT SetCooperativeLevel(WindowHandle window, std::uint32_t flags);
  HRESULT Acquire();
  HRESULT Unacquire();
  // The system keeps every device's state current, so polling only checks the acquisition.
  HRESULT Poll();
  HRESULT GetDeviceState(std::uint32_t size, void* state);
  // Unacquires and closes the device, and deletes it.
  void Release();

 private:
  friend class DirectInput;
  DirectInputDevice(RawStateSource& source, DeviceKind kind);
  ~DirectInputDevice() = default;

  bool StillFocused();
  bool ReadMouse(DIMOUSESTATE2& state);

  RawStateSource& source_;
  DeviceKind kind_;
  bool formatSet_ = false;
  WindowHandle window_ = nullptr;
  bool foreground_ = false;
  bool acquired_ = false;
  std::uint32_t focusSerial_ = 0;  // the window's focus serial when the device was acquired
  MouseTotals mouseBase_;          // the mouse totals at the last read or acquisition
};

class DirectInput {
 public:
  DirectInput(const DirectInput&) = delete;
  DirectInput& operator=(const DirectInput&) = delete;

  // The system's first device of the kind; DIERR_DEVICENOTREG and null when there is none.
  HRESULT CreateDevice(DeviceKind kind, DirectInputDevice** device);
  // Deletes the object; devices created from it stay usable until released themselves.
  void Release();

 private:
  friend HRESULT DirectInput8Create(InstanceHandle, std::uint32_t, DirectInput**);
  explicit DirectInput(RawStateSource& source) : source_(source) {}
  ~DirectInput() = default;

  RawStateSource& source_;
};

// Creates the input object for this program on the current raw state source.
HRESULT DirectInput8Create(InstanceHandle instance, std::uint32_t version, DirectInput** out);

}  // namespace platform
