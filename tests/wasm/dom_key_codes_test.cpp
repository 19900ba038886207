// The page's key codes: DOM `code` names become the DirectInput codes the desktop gives the same
// physical keys, and the few virtual-key codes the game's window messages carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/input/input_states.h"
#include "platform/input/key_map.h"
#include "platform/web/web_events.h"
#include "platform/window/window.h"

namespace {

using platform::web::DikFromDomCode;
using platform::web::VirtualKeyFromDomCode;

struct KeyCase {
  const char* code;
  std::uint8_t dik;
  std::uintptr_t virtualKey;
};

TEST(DomKeyCodes, GiveTheDirectInputAndVirtualKeyCodes) {
  const KeyCase cases[] = {
      {"KeyW", platform::DIK_W, 'W'},
      {"KeyA", platform::DIK_A, 'A'},
      {"KeyZ", 0x2C, 'Z'},
      {"Enter", platform::DIK_RETURN, platform::VK_RETURN},
      {"NumpadEnter", 0x9C, platform::VK_RETURN},
      {"Escape", platform::DIK_ESCAPE, platform::VK_ESCAPE},
      {"Digit0", 0x0B, '0'},
      {"Digit1", 0x02, '1'},
      {"Digit9", 0x0A, '9'},
      {"Numpad0", 0x52, 0},
      {"Numpad7", 0x47, 0},
      {"F1", 0x3B, 0},
      {"F10", 0x44, 0},
      {"F12", 0x58, 0},
      {"F13", 0x64, 0},
      {"ArrowUp", 0xC8, 0},
      {"ShiftLeft", 0x2A, 0},
      {"ShiftRight", 0x36, 0},
      {"ControlRight", 0x9D, 0},
      {"Space", 0x39, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(DikFromDomCode(c.code), c.dik);
    EXPECT_EQ(VirtualKeyFromDomCode(c.code), c.virtualKey);
  }
}

// Codes a browser may send for keys the game has no use for, and malformed ones: neither
// number, and no read past the name.
TEST(DomKeyCodes, UnknownAndMalformedCodesGiveNone) {
  for (const char* code : {"", "Fn", "Unidentified", "IntlRo", "Key", "KeyAB", "keyw", "Key1", "Digit",
                           "Digit10", "Digit-1", "F", "F0", "F16", "F99", "F1x", "Numpad", "Numpad10",
                           "Enter ", "escape"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(DikFromDomCode(code), 0);
    EXPECT_EQ(VirtualKeyFromDomCode(code), 0u);
  }
}

// The DOM codes of the keys on a PC keyboard and a few media and power keys.
std::vector<std::string> DomCodes() {
  std::vector<std::string> codes = {
      "Backquote", "Backslash", "BracketLeft", "BracketRight", "Comma", "Equal", "IntlBackslash",
      "Minus", "Period", "Quote", "Semicolon", "Slash", "AltLeft", "AltRight", "Backspace",
      "CapsLock", "ContextMenu", "ControlLeft", "ControlRight", "Enter", "MetaLeft", "MetaRight",
      "ShiftLeft", "ShiftRight", "Space", "Tab", "Delete", "End", "Home", "Insert", "PageDown",
      "PageUp", "ArrowDown", "ArrowLeft", "ArrowRight", "ArrowUp", "NumLock", "NumpadAdd",
      "NumpadComma", "NumpadDecimal", "NumpadDivide", "NumpadEnter", "NumpadEqual",
      "NumpadMultiply", "NumpadSubtract", "Escape", "PrintScreen", "ScrollLock", "Pause",
      "AudioVolumeMute", "AudioVolumeDown", "AudioVolumeUp", "Power", "Sleep"};
  for (char c = 'A'; c <= 'Z'; ++c) codes.push_back(std::string("Key") + c);
  for (int d = 0; d <= 9; ++d) {
    codes.push_back("Digit" + std::to_string(d));
    codes.push_back("Numpad" + std::to_string(d));
  }
  for (int f = 1; f <= 15; ++f) codes.push_back("F" + std::to_string(f));
  return codes;
}

// Every key the desktop's scancode table knows has its DOM code, and no two codes share a key.
TEST(DomKeyCodes, ReachEveryKeyOfTheDesktopTableOnce) {
  std::set<std::uint8_t> reached;
  for (const std::string& code : DomCodes()) {
    SCOPED_TRACE(code);
    const std::uint8_t dik = DikFromDomCode(code.c_str());
    EXPECT_NE(dik, 0);
    EXPECT_TRUE(reached.insert(dik).second) << "a second code for DirectInput key " << int{dik};
  }
  for (const platform::KeyMapping& key : platform::KeyMappings()) {
    EXPECT_TRUE(reached.count(key.dik)) << "no DOM code for DirectInput key " << int{key.dik};
  }
  EXPECT_EQ(reached.size(), platform::KeyMappings().size());
}

}  // namespace
