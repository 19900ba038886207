// Mouse creation, the per-tick read, the derived button states and the cursor position.
#include "input/input_mouse.h"

#include <cstdio>

#include "platform/input/cursor.h"
#include "platform/window/message_box.h"

InputMouse* InputMouse::registry_[InputMouse::kMaxMice] = {};

// A third mouse gets mouseSlot_ -1 and Get cannot return it, while UpdateAll may still read it.
InputMouse::InputMouse() : CInput(INPUT_DEVICE_MOUSE) { mouseSlot_ = Register(registry_, this); }

InputMouse::~InputMouse() { Unregister(registry_, mouseSlot_, this); }

InputMouse* InputMouse::Create() { return new InputMouse(); }

InputMouse* InputMouse::Get(int index) { return index >= 0 && index < kMaxMice ? registry_[index] : nullptr; }

HRESULT InputMouse::Init(platform::InstanceHandle instance, platform::WindowHandle window) {
  HRESULT hr = E_FAIL;
  window_ = window;
  // The shared object's result is not checked here: with no shared object hr stays E_FAIL and the
  // missing-mouse message follows.
  CInput::Init(instance, window);
  if (directInput_) hr = directInput_->CreateDevice(platform::DeviceKind::Mouse, &device_);
  const char* failure = nullptr;
  // hr is assigned inside the else-if conditions so it holds the code of whichever setup call
  // failed; both setup failures share one message and the function returns E_FAIL either way.
  if (FAILED(hr) || !device_) {
    failure = " NOT FIND MOUSE！ error_code = 0x%x ";
  } else if (FAILED(hr = device_->SetDataFormat(platform::DataFormat::Mouse2)) ||
             FAILED(hr = device_->SetCooperativeLevel(window,
                                                      platform::DISCL_FOREGROUND | platform::DISCL_NONEXCLUSIVE))) {
    failure = " DONT SETTING MOUSE DATA FORMAT ! error_code = 0x%x ";
  }
  if (failure) {
    char text[256];
    std::snprintf(text, sizeof(text), failure, static_cast<unsigned>(hr));
    platform::MessageBox(text, "DEVICE ERROR !", platform::MB_OK | platform::MB_ICONWARNING);
    return E_FAIL;
  }
  // On success the SetCooperativeLevel result is returned, after a failed Poll asks for the
  // device.
  if (FAILED(device_->Poll())) device_->Acquire();
  return hr;
}

// A failed read asks for the device back and keeps the records and the position.
void InputMouse::Update() {
  if (!device_) return;
  platform::DIMOUSESTATE2 now{};
  if (FAILED(device_->GetDeviceState(sizeof(now), &now))) {
    device_->Acquire();
    return;
  }
  Derive(now);
  ReadCursor();
}

// Trigger and release are bitwise on the axis words as on the button bytes.
void InputMouse::Derive(const platform::DIMOUSESTATE2& now) {
  const platform::DIMOUSESTATE2& old = state_;
  // Axis words are relative movement, so the bitwise trigger is no direction change: old lX 1, now
  // lX 3 gives trigger 2 and release 0.
  trigger_.lX = (old.lX ^ now.lX) & now.lX;
  trigger_.lY = (old.lY ^ now.lY) & now.lY;
  trigger_.lZ = (old.lZ ^ now.lZ) & now.lZ;
  release_.lX = (old.lX ^ now.lX) & old.lX;
  release_.lY = (old.lY ^ now.lY) & old.lY;
  release_.lZ = (old.lZ ^ now.lZ) & old.lZ;
  for (int b = 0; b < kButtonCount; ++b) {
    trigger_.rgbButtons[b] = (old.rgbButtons[b] ^ now.rgbButtons[b]) & now.rgbButtons[b];
    release_.rgbButtons[b] = (old.rgbButtons[b] ^ now.rgbButtons[b]) & old.rgbButtons[b];
  }
  // Assigned last: both records above compare against the previous read.
  state_ = now;
}

void InputMouse::ReadCursor() {
  platform::Point cursor;
  // A failed cursor query keeps the last position.
  if (!platform::GetCursorPos(cursor)) return;
  // Converted into the client area of the window Init stored.
  platform::ScreenToClient(window_, cursor);
  position_.x = static_cast<float>(cursor.x);
  position_.y = static_cast<float>(cursor.y);
}
