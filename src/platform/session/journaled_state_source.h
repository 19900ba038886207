// A raw state source that passes every answer through the current journal: recording, it asks
// the source beneath and logs the answer; replaying, the answer comes from the file and the
// source beneath is never asked.
#pragma once
#include "platform/input/raw_state_source.h"

namespace platform {

class JournaledStateSource : public RawStateSource {
 public:
  explicit JournaledStateSource(RawStateSource& inner) : inner_(inner) {}

  bool Open(DeviceKind kind) override;
  void Close(DeviceKind kind) override;
  bool IsWindow(WindowHandle window) override;
  std::uint32_t FocusSerial(WindowHandle window) override;
  bool ReadKeyboard(std::uint8_t (&keys)[kKeyboardStateSize]) override;
  bool ReadMouse(MouseTotals& totals) override;
  bool ReadJoystick(DIJOYSTATE2& state) override;
  bool ReadController(std::uint32_t userIndex, XINPUT_STATE& state) override;
  void CloseController(std::uint32_t userIndex) override;
  bool CursorPosition(Point& screen) override;
  bool GetClientArea(WindowHandle window, ClientArea& area) override;

 private:
  static bool InnerInUse();

  RawStateSource& inner_;
};

}  // namespace platform
