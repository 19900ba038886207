// SDL scancodes to DirectInput key codes. Both name physical key positions, so the map does
// not depend on the keyboard layout.
#pragma once
#include <cstdint>
#include <span>

namespace platform {

struct KeyMapping {
  int scancode;      // SDL_Scancode
  std::uint8_t dik;  // DirectInput key code: set-1 make code, bit 7 for extended (E0) keys
};

std::span<const KeyMapping> KeyMappings();

// The DirectInput key code of an SDL scancode; 0 for keys without one.
std::uint8_t DikFromScancode(int scancode);

}  // namespace platform
