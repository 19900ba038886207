// The system's raw input states on SDL2: the keyboard and mouse state SDL keeps from the
// events the message loop pumps, the first joystick, and game controllers by player index.
#pragma once
#include <SDL.h>

#include "platform/input/raw_state_source.h"

namespace platform {

class SdlRawStateSource : public RawStateSource {
 public:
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
  struct ControllerSlot {
    SDL_JoystickID id = -1;
    std::uint32_t packet = 0;
    XINPUT_GAMEPAD last{};
  };

  // Counts focus gains and sums mouse motion and wheel as SDL queues the events.
  static int Watch(void* self, SDL_Event* event);
  void Track(const SDL_Event& event);
  bool OpenJoystick();
  void CloseJoystick();
  SDL_Joystick* Joystick();
  SDL_GameController* Controller(std::uint32_t userIndex);

  int openDevices_ = 0;  // the event watch is installed while any device is open
  int joystickUsers_ = 0;
  SDL_JoystickID joystick_ = -1;
  std::uint32_t focusGains_ = 0;
  MouseTotals mouse_;
  ControllerSlot controllers_[XUSER_MAX_COUNT];
};

}  // namespace platform
