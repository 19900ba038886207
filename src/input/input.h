// The input device framework: every device derives from CInput, which owns the input object
// all devices share, registers each device in a fixed table, and reads every registered
// device once per tick through UpdateAll.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/input/direct_input.h"
#include "platform/core/result.h"
#include "platform/window/window.h"

enum InputDeviceType : std::int32_t {
  INPUT_DEVICE_PLAIN = 0,
  INPUT_DEVICE_KEYBOARD = 1,
  INPUT_DEVICE_MOUSE = 2,
  INPUT_DEVICE_JOYSTICK = 3,
  INPUT_DEVICE_CONTROLLER = 4,
};

class CInput {
 public:
  static constexpr int kMaxDevices = 8;
  static constexpr std::size_t kNameSize = 16;  // 15 characters and the terminator

  // A plain device: no hardware, Update does nothing.
  static CInput* Create(const char* name);
  static CInput* Find(const char* name);
  static void UpdateAll();
  // Uninit and delete every registered device, then let the shared input object go.
  static void ReleaseAll();

  CInput(const CInput&) = delete;
  CInput& operator=(const CInput&) = delete;
  virtual ~CInput();

  // Creates the shared input object when it does not exist yet.
  virtual HRESULT Init(platform::InstanceHandle instance, platform::WindowHandle window);
  // Unacquires and releases the device, if there is one.
  virtual void Uninit();
  virtual void Update() {}
  virtual bool GetPress(const int& button);
  virtual bool GetTrigger(const int& button);
  virtual bool GetRelease(const int& button);

  InputDeviceType GetType() const { return type_; }

 protected:
  explicit CInput(InputDeviceType type);

  bool HasName(const char* name) const;
  void SetName(const char* name);
  // Copies at most size - 1 characters and always terminates; a null name copies as empty.
  static void CopyName(char* to, std::size_t size, const char* from);
  // A warning box with the input devices' caption.
  static void ShowWarning(const char* text);

  // Puts the device into the first free slot of a table; -1 (left out) when all are taken.
  template <typename T, int N>
  static int Register(T* (&table)[N], T* device) {
    for (int i = 0; i < N; ++i) {
      if (table[i] == nullptr) {
        table[i] = device;
        return i;
      }
    }
    return -1;
  }

  // Empties the device's slot, if it holds that device.
  template <typename T, int N>
  static void Unregister(T* (&table)[N], int slot, const T* device) {
    if (slot >= 0 && slot < N && table[slot] == device) table[slot] = nullptr;
  }

  static platform::DirectInput* directInput_;
  platform::DirectInputDevice* device_ = nullptr;

 private:
  static CInput* registry_[kMaxDevices];

  int slot_ = -1;  // -1 when the registry was full
  InputDeviceType type_;
  char name_[kNameSize] = {};
};
