// The shared input object, the device registry and the base device.
#include "input/input.h"

#include <cstring>
#include <utility>

#include "platform/core/owned.h"
#include "platform/window/message_box.h"

// Shared by every device: the first successful Init creates it and only ReleaseAll releases it.
platform::DirectInput* CInput::directInput_ = nullptr;
CInput* CInput::registry_[CInput::kMaxDevices] = {};

// Every device, of whatever kind, takes a slot here; when all 8 are taken slot_ stays -1, and
// UpdateAll, Find and ReleaseAll never reach that device.
CInput::CInput(InputDeviceType type) : type_(type) { slot_ = Register(registry_, this); }

// A deleted device leaves the registry, so UpdateAll never reaches a dead device.
CInput::~CInput() { Unregister(registry_, slot_, this); }

CInput* CInput::Create(const char* name) {
  CInput* input = new CInput(INPUT_DEVICE_PLAIN);
  input->SetName(name);
  return input;
}

// Scans in slot order, so with two devices of one name the lower slot wins; a null name matches
// nothing.
CInput* CInput::Find(const char* name) {
  for (CInput* input : registry_) {
    if (input && input->HasName(name)) return input;
  }
  return nullptr;
}

void CInput::UpdateAll() {
  for (CInput* input : registry_) {
    if (input) input->Update();
  }
}

void CInput::ReleaseAll() {
  for (CInput*& input : registry_) {
    // The slot is emptied before the delete, so the destructor's Unregister finds another pointer
    // there and leaves it alone.
    if (input) UninitDelete()(std::exchange(input, nullptr));
  }
  if (directInput_) directInput_->Release();
  directInput_ = nullptr;
}

HRESULT CInput::Init(platform::InstanceHandle instance, platform::WindowHandle) {
  if (directInput_) return S_OK;
  return platform::DirectInput8Create(instance, platform::DIRECTINPUT_VERSION, &directInput_);
}

void CInput::Uninit() {
  if (!device_) return;
  device_->Unacquire();
  device_->Release();
  device_ = nullptr;
}

bool CInput::GetPress(const int&) { return false; }
bool CInput::GetTrigger(const int&) { return false; }
bool CInput::GetRelease(const int&) { return false; }

bool CInput::HasName(const char* name) const { return name && std::strcmp(name_, name) == 0; }

void CInput::SetName(const char* name) { CopyName(name_, sizeof(name_), name); }

// Example with size 16 and a 20-character name: strnlen stops at 15, 15 bytes are copied and
// to[15] ends the string.
void CInput::CopyName(char* to, std::size_t size, const char* from) {
  const std::size_t length = from ? strnlen(from, size - 1) : 0;
  std::memcpy(to, from ? from : "", length);
  to[length] = '\0';
}

void CInput::ShowWarning(const char* text) {
  platform::MessageBox(text, "警告！", platform::MB_OK | platform::MB_ICONWARNING);
}
