// A raw input source whose states the test sets before each tick: keys, mouse movement and
// buttons, the joystick record, controllers by user index, the cursor and window focus.
#pragma once
#include <cstdint>

#include "platform/input/raw_state_source.h"

class ScriptedInputSource : public platform::RawStateSource {
 public:
  // The game window as this source knows it (never dereferenced).
  platform::WindowHandle Window() { return reinterpret_cast<platform::WindowHandle>(&window_); }

  void SetKey(int dik, bool down) { keys_[dik] = down ? platform::kDown : 0; }
  void SetMouseButton(int button, bool down) { mouse_.buttons[button] = down ? platform::kDown : 0; }
  void MoveMouse(std::int32_t dx, std::int32_t dy, std::int32_t wheel);
  void SetFocus(bool focused);
  // Focus goes to another window and comes back before the next read.
  void Refocus();

  platform::DIJOYSTATE2 joystick{};
  bool joystickAttached = true;
  platform::XINPUT_STATE controllers[platform::XUSER_MAX_COUNT] = {};
  bool controllerConnected[platform::XUSER_MAX_COUNT] = {};
  platform::Point cursor;
  platform::Point clientOrigin;
  // The client area's present size and the size it was created with.
  platform::Point clientSize{1280, 720};
  platform::Point createdSize{1280, 720};
  int openDevices = 0;
  // Bit n: a read found the controller at user index n, and it has not been let go since.
  std::uint32_t heldControllers = 0;

  bool Open(platform::DeviceKind kind) override;
  void Close(platform::DeviceKind) override { --openDevices; }
  bool IsWindow(platform::WindowHandle window) override { return window == Window(); }
  std::uint32_t FocusSerial(platform::WindowHandle window) override;
  bool ReadKeyboard(std::uint8_t (&keys)[platform::kKeyboardStateSize]) override;
  bool ReadMouse(platform::MouseTotals& totals) override;
  bool ReadJoystick(platform::DIJOYSTATE2& state) override;
  bool ReadController(std::uint32_t userIndex, platform::XINPUT_STATE& state) override;
  void CloseController(std::uint32_t userIndex) override { heldControllers &= ~(1u << userIndex); }
  bool CursorPosition(platform::Point& screen) override;
  bool GetClientArea(platform::WindowHandle window, platform::ClientArea& area) override;

 private:
  char window_ = 0;
  std::uint8_t keys_[platform::kKeyboardStateSize] = {};
  platform::MouseTotals mouse_;
  bool focused_ = true;
  std::uint32_t focusGains_ = 0;
};
