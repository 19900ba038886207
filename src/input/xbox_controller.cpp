// Controller creation, lookup and the per-tick read.
#include "input/xbox_controller.h"

#include <cstring>

#include "platform/input/xinput.h"

CXboxController* CXboxController::registry_[CXboxController::kMaxControllers] = {};

// The registry slot doubles as the XInput user index, so the first six controllers read users 0 to
// 5 in the order slots are taken.
CXboxController::CXboxController() : CInput(INPUT_DEVICE_CONTROLLER) { controllerSlot_ = Register(registry_, this); }

// The system's controller at this user index, which the reads opened, is let go with the slot.
CXboxController::~CXboxController() {
  if (controllerSlot_ >= 0) platform::XInputRelease(static_cast<std::uint32_t>(controllerSlot_));
  Unregister(registry_, controllerSlot_, this);
}

CXboxController* CXboxController::Create(const char* name) {
  CXboxController* controller = new CXboxController();
  // The name goes to the 32-byte controllerName_, not the base's 16-byte name_, so this class's
  // Find matches it and CInput::Find does not.
  CopyName(controller->controllerName_, sizeof(controller->controllerName_), name);
  return controller;
}

CXboxController* CXboxController::Find(const char* name) {
  for (CXboxController* controller : registry_) {
    if (controller && name && std::strcmp(controller->controllerName_, name) == 0) return controller;
  }
  return nullptr;
}

void CXboxController::Update() {
  platform::XINPUT_STATE now{};
  connected_ = platform::XInputGetState(static_cast<std::uint32_t>(controllerSlot_), &now) == platform::ERROR_SUCCESS;
  // On a failed read both state_ and trigger_ keep the last connected read's values.
  if (!connected_) return;
  const std::uint16_t old = state_.Gamepad.wButtons;
  // Trigger bits are buttons down now and up before: old 0x0001, now 0x0003 gives 0x0002.
  trigger_.Gamepad.wButtons = (old ^ now.Gamepad.wButtons) & now.Gamepad.wButtons;
  state_ = now;
}
