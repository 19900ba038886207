// The joystick: the 272-byte state of each read, 128 buttons with press, trigger, release and
// a single repeat pulse, and four directions from the stick's sign.
#pragma once
#include <cstdint>

#include "input/input.h"
#include "platform/input/input_states.h"

class CInputGamepad : public CInput {
 public:
  static constexpr int kButtonCount = 128;
  // The hold count stops here; the repeat pulse comes only when it reaches 1.
  static constexpr std::int32_t kHoldLimit = 5;

  static CInputGamepad* Create();

  HRESULT Init(platform::InstanceHandle instance, platform::WindowHandle window) override;
  void Update() override;

  // Buttons outside 0..127 answer false.
  bool GetButtonPress(int button) const { return Down(state_.rgbButtons, button); }
  bool GetButtonTrigger(int button) const { return Down(trigger_, button); }
  bool GetButtonRelease(int button) const { return Down(release_, button); }
  bool GetButtonRepeat(int button) const { return Down(repeat_, button); }
  void ClearButtonTrigger(int button);

  bool GetUp() const { return state_.lY < 0; }
  bool GetDown() const { return state_.lY > 0; }
  bool GetLeft() const { return state_.lX < 0; }
  bool GetRight() const { return state_.lX > 0; }
  // Bitwise, not crossings: the bits that turned on in the axis word, read as a signed value.
  bool GetUpTrigger() const { return axisTrigger_.lY < 0; }
  bool GetDownTrigger() const { return axisTrigger_.lY > 0; }
  bool GetLeftTrigger() const { return axisTrigger_.lX < 0; }
  bool GetRightTrigger() const { return axisTrigger_.lX > 0; }

 private:
  CInputGamepad() : CInput(INPUT_DEVICE_JOYSTICK) {}

  static bool InRange(int button) { return button >= 0 && button < kButtonCount; }
  static bool Down(const std::uint8_t (&buttons)[kButtonCount], int button) {
    return InRange(button) && (buttons[button] & platform::kDown);
  }
  void Derive(const platform::DIJOYSTATE2& now);

  platform::DIJOYSTATE2 state_{};
  platform::DIJOYSTATE2 initState_{};    // the first read, made by Init
  platform::DIJOYSTATE2 axisTrigger_{};  // only X, Y and Z are written
  std::uint8_t trigger_[kButtonCount] = {};
  std::uint8_t release_[kButtonCount] = {};
  std::uint8_t repeat_[kButtonCount] = {};
  std::int32_t hold_[kButtonCount] = {};
};
