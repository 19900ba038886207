// The keyboard: the 256 key bytes of each read, indexed by DirectInput key code, and the
// press, trigger, release and repeat states derived from two successive reads.
#pragma once
#include <cstdint>

#include "input/input.h"

class CInputKeyboard : public CInput {
 public:
  static constexpr int kMaxKeyboards = 2;
  static constexpr int kKeyCount = 256;
  // A key held this many consecutive reads repeats on every read from then on.
  static constexpr std::int32_t kRepeatHold = 20;

  static CInputKeyboard* Create(const char* name);
  static CInputKeyboard* Find(const char* name);
  // The keyboard in registry slot 0 or 1; null when empty.
  static CInputKeyboard* Get(int index);

  ~CInputKeyboard() override;
  HRESULT Init(platform::InstanceHandle instance, platform::WindowHandle window) override;
  void Update() override;

  // Key codes outside 0..255 answer false.
  bool GetKeyPress(int key) const { return Down(press_, key); }
  bool GetKeyTrigger(int key) const { return Down(trigger_, key); }
  bool GetKeyRelease(int key) const { return Down(release_, key); }
  bool GetKeyRepeat(int key) const { return Down(repeat_, key); }
  // Later readers in this tick see no trigger for the key.
  void ClearKeyTrigger(int key);

 private:
  CInputKeyboard();

  static bool InRange(int key) { return key >= 0 && key < kKeyCount; }
  static bool Down(const std::uint8_t (&keys)[kKeyCount], int key) {
    return InRange(key) && (keys[key] & platform::kDown);
  }
  void Derive(const std::uint8_t (&keys)[kKeyCount]);

  static CInputKeyboard* registry_[kMaxKeyboards];

  int keyboardSlot_ = -1;
  std::uint8_t press_[kKeyCount] = {};
  std::uint8_t trigger_[kKeyCount] = {};
  std::uint8_t release_[kKeyCount] = {};
  std::uint8_t repeat_[kKeyCount] = {};
  std::int32_t hold_[kKeyCount] = {};  // consecutive successful reads with the key down
};
