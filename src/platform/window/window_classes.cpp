// A fixed table of window classes: the engine registers one or two, names are unique.
#include "platform/window/window_classes.h"

#include <array>
#include <cstring>

namespace platform {
namespace {

constexpr int kMaxClasses = 4;

std::array<WindowClass, kMaxClasses>& Classes() {
  static std::array<WindowClass, kMaxClasses> classes{};
  return classes;
}

}  // namespace

const WindowClass* FindWindowClass(const char* name) {
  for (const WindowClass& c : Classes()) {
    if (c.name && name && std::strcmp(c.name, name) == 0) return &c;
  }
  return nullptr;
}

bool RegisterWindowClass(const WindowClass& windowClass) {
  if (!windowClass.name || !windowClass.procedure || FindWindowClass(windowClass.name)) return false;
  for (WindowClass& slot : Classes()) {
    if (slot.name == nullptr) {
      slot = windowClass;
      return true;
    }
  }
  return false;
}

}  // namespace platform
