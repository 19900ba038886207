// Keyboard creation, the per-tick read and the derivation of the key states.
#include "input/input_keyboard.h"

#include <limits>

// Keyboards also hold a slot in the base registry; this second table of 2 serves Find and Get.
CInputKeyboard* CInputKeyboard::registry_[CInputKeyboard::kMaxKeyboards] = {};

// A third keyboard gets keyboardSlot_ -1: Find and Get miss it, yet UpdateAll still reads it while
// it holds a base slot.
CInputKeyboard::CInputKeyboard() : CInput(INPUT_DEVICE_KEYBOARD) { keyboardSlot_ = Register(registry_, this); }

CInputKeyboard::~CInputKeyboard() { Unregister(registry_, keyboardSlot_, this); }

CInputKeyboard* CInputKeyboard::Create(const char* name) {
  CInputKeyboard* keyboard = new CInputKeyboard();
  keyboard->SetName(name);
  return keyboard;
}

CInputKeyboard* CInputKeyboard::Find(const char* name) {
  for (CInputKeyboard* keyboard : registry_) {
    if (keyboard && keyboard->HasName(name)) return keyboard;
  }
  return nullptr;
}

CInputKeyboard* CInputKeyboard::Get(int index) {
  return index >= 0 && index < kMaxKeyboards ? registry_[index] : nullptr;
}

HRESULT CInputKeyboard::Init(platform::InstanceHandle instance, platform::WindowHandle window) {
  const HRESULT created = CInput::Init(instance, window);
  // When the shared object could not be created, its failure code takes the place of
  // CreateDevice's.
  HRESULT hr = directInput_ ? directInput_->CreateDevice(platform::DeviceKind::Keyboard, &device_) : created;
  if (FAILED(hr) || !device_) {
    ShowWarning("キーボードがねぇ！");
    return hr;
  }
  hr = device_->SetDataFormat(platform::DataFormat::Keyboard);
  if (FAILED(hr)) {
    ShowWarning("キーボードのデータフォーマットを設定できませんでした。");
    return hr;
  }
  hr = device_->SetCooperativeLevel(window, platform::DISCL_FOREGROUND | platform::DISCL_NONEXCLUSIVE);
  if (FAILED(hr)) {
    ShowWarning("キーボードの協調モードを設定できませんでした。");
    return hr;
  }
  // A failed Acquire is not reported; Update asks for the device again after each failed read.
  device_->Acquire();
  return hr;
}

// A failed read (focus lost, device lost) asks for the device back and keeps every state
// of the last tick.
void CInputKeyboard::Update() {
  if (!device_) return;
  std::uint8_t keys[kKeyCount];
  if (FAILED(device_->GetDeviceState(sizeof(keys), keys))) {
    device_->Acquire();
    return;
  }
  Derive(keys);
}

void CInputKeyboard::Derive(const std::uint8_t (&keys)[kKeyCount]) {
  for (int k = 0; k < kKeyCount; ++k) {
    const std::uint8_t old = press_[k];
    const std::uint8_t now = keys[k];
    trigger_[k] = (old ^ now) & now;
    release_[k] = (old ^ now) & ~now;
    // Repeat starts as the trigger, so the first read of a press repeats; reads 2 to 19 give none,
    // and from read 20 (kRepeatHold) every read does.
    repeat_[k] = trigger_[k];
    if (now) {
      if (hold_[k] < std::numeric_limits<std::int32_t>::max()) ++hold_[k];
      if (hold_[k] >= kRepeatHold) repeat_[k] = now;
    } else {
      hold_[k] = 0;
      repeat_[k] = 0;
    }
    // press_ is overwritten last because trigger and release above need the previous read.
    press_[k] = now;
  }
}

void CInputKeyboard::ClearKeyTrigger(int key) {
  if (InRange(key)) trigger_[key] = 0;
}
