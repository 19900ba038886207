// The game controller: the XInput state of the user index equal to its registry slot, with
// held and newly pressed buttons tested by bit mask. When the controller is not connected
// the last state read stays.
#pragma once
#include <cstddef>

#include "input/input.h"
#include "platform/input/input_states.h"

class CXboxController : public CInput {
 public:
  static constexpr int kMaxControllers = 6;
  static constexpr std::size_t kControllerNameSize = 32;  // 31 characters and the terminator

  static CXboxController* Create(const char* name);
  static CXboxController* Find(const char* name);

  ~CXboxController() override;
  void Update() override;

  bool GetButtonPress(int mask) const { return state_.Gamepad.wButtons & mask; }
  bool GetButtonTrigger(int mask) const { return trigger_.Gamepad.wButtons & mask; }
  // Whether the last read found a controller.
  bool IsConnected() const { return connected_; }

 private:
  CXboxController();

  static CXboxController* registry_[kMaxControllers];

  int controllerSlot_ = -1;  // also the user index read; -1 (never connected) when left out
  char controllerName_[kControllerNameSize] = {};
  platform::XINPUT_STATE state_{};
  platform::XINPUT_STATE trigger_{};  // only the buttons word is written
  bool connected_ = false;
};
