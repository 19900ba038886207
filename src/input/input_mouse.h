// The mouse: relative X, Y and wheel movement of each read, 8 buttons with their trigger and
// release, and the cursor position in the main window's client coordinates.
#pragma once
#include "input/input.h"
#include "math/vector2.h"
#include "platform/input/input_states.h"

class InputMouse : public CInput {
 public:
  static constexpr int kMaxMice = 2;
  static constexpr int kButtonCount = 8;

  static InputMouse* Create();
  // The mouse in registry slot 0 or 1; null when empty.
  static InputMouse* Get(int index);

  ~InputMouse() override;
  HRESULT Init(platform::InstanceHandle instance, platform::WindowHandle window) override;
  void Update() override;
  // Buttons outside 0..7 answer false.
  bool GetPress(const int& button) override { return Down(state_, button); }
  bool GetTrigger(const int& button) override { return Down(trigger_, button); }
  bool GetRelease(const int& button) override { return Down(release_, button); }

  const Vector2& GetPosition() const { return position_; }
  std::int32_t GetAxisX() const { return state_.lX; }
  std::int32_t GetAxisY() const { return state_.lY; }
  std::int32_t GetAxisZ() const { return state_.lZ; }

 private:
  InputMouse();

  static bool Down(const platform::DIMOUSESTATE2& record, int button) {
    return button >= 0 && button < kButtonCount && (record.rgbButtons[button] & platform::kDown);
  }
  void Derive(const platform::DIMOUSESTATE2& now);
  void ReadCursor();

  static InputMouse* registry_[kMaxMice];

  int mouseSlot_ = -1;
  // The window whose client area the cursor position is measured in.
  platform::WindowHandle window_ = nullptr;
  platform::DIMOUSESTATE2 state_{};
  platform::DIMOUSESTATE2 trigger_{};
  platform::DIMOUSESTATE2 release_{};
  Vector2 position_;
};
