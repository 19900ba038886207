// DOM key codes name physical key positions, as USB HID usages do: a code becomes its usage and
// the usage the DirectInput code the desktop's table gives it, so both platforms agree.
#include <cstring>
#include <string_view>

#include "platform/input/key_map.h"
#include "platform/web/web_events.h"

namespace platform::web {
namespace {

// Pairs a DOM code with its USB HID usage, for keys that no numbered pattern in UsageOf covers.
struct NamedUsage {
  const char* code;
  int usage;
};

// Searched linearly by UsageOf, and only after the letter, digit, keypad-digit and function-key
// patterns have failed; a code that is in none of them yields usage 0.
constexpr NamedUsage kNamed[] = {
    {"Enter", 40}, {"Escape", 41}, {"Backspace", 42}, {"Tab", 43}, {"Space", 44}, {"Minus", 45},
    {"Equal", 46}, {"BracketLeft", 47}, {"BracketRight", 48}, {"Backslash", 49}, {"Semicolon", 51},
    {"Quote", 52}, {"Backquote", 53}, {"Comma", 54}, {"Period", 55}, {"Slash", 56}, {"CapsLock", 57},
    {"PrintScreen", 70}, {"ScrollLock", 71}, {"Pause", 72}, {"Insert", 73}, {"Home", 74},
    {"PageUp", 75}, {"Delete", 76}, {"End", 77}, {"PageDown", 78}, {"ArrowRight", 79},
    {"ArrowLeft", 80}, {"ArrowDown", 81}, {"ArrowUp", 82}, {"NumLock", 83}, {"NumpadDivide", 84},
    {"NumpadMultiply", 85}, {"NumpadSubtract", 86}, {"NumpadAdd", 87}, {"NumpadEnter", 88},
    {"NumpadDecimal", 99}, {"IntlBackslash", 100}, {"ContextMenu", 101}, {"Power", 102},
    {"NumpadEqual", 103}, {"NumpadComma", 133}, {"AudioVolumeMute", 127}, {"AudioVolumeUp", 128},
    {"AudioVolumeDown", 129}, {"ControlLeft", 224}, {"ShiftLeft", 225}, {"AltLeft", 226},
    {"MetaLeft", 227}, {"ControlRight", 228}, {"ShiftRight", 229}, {"AltRight", 230},
    {"MetaRight", 231}, {"Sleep", 282},
};

// The number after `prefix` in `code` when it is one to two digits long; -1 otherwise.
int Suffix(std::string_view code, std::string_view prefix) {
  // Only one or two characters may follow the prefix, so "F13" passes with prefix "F" while
  // "NumpadEnter" (5 after "Numpad") and "NumpadAdd" (3) fail here and are then found in kNamed.
  if (!code.starts_with(prefix) || code.size() == prefix.size() || code.size() > prefix.size() + 2) return -1;
  int n = 0;
  for (char c : code.substr(prefix.size())) {
    // Any non-digit after the prefix, as in "Fn", refuses the whole code.
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool IsLetterKey(std::string_view code) {
  // Exactly four characters, so only "KeyA" to "KeyZ" match.
  return code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z';
}

int UsageOf(const char* domCode) {
  const std::string_view code(domCode);
  // Letter usages run from 4 for A, so "KeyW" gives 4 + 22 = 26.
  if (IsLetterKey(code)) return 4 + (code[3] - 'A');
  // HID puts 1 to 9 at 30 to 38 and 0 after them at 39: "Digit5" gives 34.
  if (const int d = Suffix(code, "Digit"); d >= 0 && d <= 9) return d == 0 ? 39 : 29 + d;
  // Keypad 1 to 9 are 89 to 97, and keypad 0 follows at 98.
  if (const int d = Suffix(code, "Numpad"); d >= 0 && d <= 9) return d == 0 ? 98 : 88 + d;
  // F1 to F12 are 58 to 69 and F13 to F15 are 104 to 106; "F16" and higher pass neither range,
  // match no kNamed entry and end as 0.
  if (const int f = Suffix(code, "F"); f >= 1 && f <= 12) return 57 + f;
  if (const int f = Suffix(code, "F"); f >= 13 && f <= 15) return 104 + (f - 13);
  for (const NamedUsage& named : kNamed) {
    if (code == named.code) return named.usage;
  }
  return 0;
}

}  // namespace

std::uint8_t DikFromDomCode(const char* code) {
  const int usage = UsageOf(code);
  // Usage 0 marks an unknown code, which gets DirectInput code 0 without consulting the scancode
  // table.
  return usage ? DikFromScancode(usage) : 0;
}

std::uintptr_t VirtualKeyFromDomCode(const char* code) {
  const std::string_view name(code);
  if (name == "Escape") return VK_ESCAPE;
  if (name == "Enter" || name == "NumpadEnter") return VK_RETURN;
  // Letter keys' virtual-key codes are their upper-case characters, so "KeyW" gives 'W'; digits
  // give '0' to '9', and every other key gives 0.
  if (IsLetterKey(name)) return static_cast<std::uintptr_t>(name[3]);
  if (const int d = Suffix(name, "Digit"); d >= 0 && d <= 9) return static_cast<std::uintptr_t>('0' + d);
  return 0;
}

}  // namespace platform::web
