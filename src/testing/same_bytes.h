// Equality of device-state values (matrices, viewports, lights, materials), which have no ==.
#pragma once
#include <cstring>

namespace platform::gfx {

// Device states hold only four-byte fields and whole bools, so equal states compare equal bytewise.
template <typename T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace platform::gfx
