// Joystick creation, its first read, the per-tick read and the derived button and axis states.
#include "input/input_gamepad.h"

// The private constructor makes this the only way in; the joystick takes a registry slot as it is
// built.
CInputGamepad* CInputGamepad::Create() { return new CInputGamepad(); }

// Each step stops at its first failure with a warning and returns that call's code; a failed
// shared object returns E_FAIL.
HRESULT CInputGamepad::Init(platform::InstanceHandle instance, platform::WindowHandle window) {
  if (FAILED(CInput::Init(instance, window))) {
    ShowWarning("DirectInputオブジェクトが作成出来ませんでした！");
    return E_FAIL;
  }
  HRESULT hr = directInput_->CreateDevice(platform::DeviceKind::Joystick, &device_);
  if (FAILED(hr) || !device_) {
    ShowWarning("ジョイスティックがねぇ！");
    return hr;
  }
  hr = device_->SetDataFormat(platform::DataFormat::Joystick2);
  if (FAILED(hr)) {
    ShowWarning("ジョイスティックのデータフォーマットを設定できませんでした。");
    return hr;
  }
  hr = device_->SetCooperativeLevel(window, platform::DISCL_FOREGROUND | platform::DISCL_NONEXCLUSIVE);
  if (FAILED(hr)) {
    ShowWarning("ジョイスティックの協調モードを設定できませんでした。");
    return hr;
  }
  // The first read fills state_ and initState_, so the first Update compares against it.
  if (FAILED(device_->Poll())) device_->Acquire();
  hr = device_->GetDeviceState(sizeof(state_), &state_);
  if (SUCCEEDED(hr)) initState_ = state_;
  return hr;
}

// A failed read asks for the device back and keeps every record.
void CInputGamepad::Update() {
  if (!device_) return;
  platform::DIJOYSTATE2 now{};
  if (FAILED(device_->GetDeviceState(sizeof(now), &now))) {
    device_->Acquire();
    return;
  }
  Derive(now);
}

void CInputGamepad::Derive(const platform::DIJOYSTATE2& now) {
  for (int b = 0; b < kButtonCount; ++b) {
    const std::uint8_t old = state_.rgbButtons[b];
    const std::uint8_t pressed = now.rgbButtons[b];
    // A bit counts as trigger when it is set now and was clear before: old 0x00, now 0x80 gives
    // trigger 0x80 and release 0; the reverse gives release 0x80.
    trigger_[b] = (old ^ pressed) & pressed;
    release_[b] = (old ^ pressed) & old;
    if (!(pressed & platform::kDown)) {
      repeat_[b] = 0;
      hold_[b] = 0;
    } else if (hold_[b] < kHoldLimit) {
      ++hold_[b];
      repeat_[b] = hold_[b] == 1 ? pressed : 0;
    }
  }
  axisTrigger_.lX = (state_.lX ^ now.lX) & now.lX;
  axisTrigger_.lY = (state_.lY ^ now.lY) & now.lY;
  axisTrigger_.lZ = (state_.lZ ^ now.lZ) & now.lZ;
  state_ = now;
}

void CInputGamepad::ClearButtonTrigger(int button) {
  if (InRange(button)) trigger_[button] = 0;
}
