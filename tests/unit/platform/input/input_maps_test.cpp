// The SDL-to-DirectInput key code map and the SDL-to-XInput controller conversion.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "platform/input/controller_map.h"
#include "platform/input/key_map.h"

namespace {

// Every key of the map with the DirectInput code it must give, written out from DirectInput's
// key list (set-1 make codes, 0x80 added for E0-prefixed keys); any other scancode gives 0.
TEST(KeyMap, EveryMappedKeyHasItsDirectInputCode) {
  // One row of the expected map: an SDL scancode and the DirectInput code it must give.
  struct Case {
    SDL_Scancode scancode;
    int dik;
  };
  // An E0-prefixed key is its plain partner plus 0x80, as with LCTRL 0x1D and RCTRL 0x9D, or
  // RETURN 0x1C and KP_ENTER 0x9C.
  static constexpr Case kCases[] = {
      {SDL_SCANCODE_ESCAPE, 0x01},  // DIK_ESCAPE
      {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05},
      {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
      {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_MINUS, 0x0C},         // DIK_MINUS
      {SDL_SCANCODE_EQUALS, 0x0D},        // DIK_EQUALS
      {SDL_SCANCODE_BACKSPACE, 0x0E},     // DIK_BACK
      {SDL_SCANCODE_TAB, 0x0F},           // DIK_TAB
      {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11}, {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13},
      {SDL_SCANCODE_T, 0x14}, {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
      {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19},
      {SDL_SCANCODE_LEFTBRACKET, 0x1A},   // DIK_LBRACKET
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B},  // DIK_RBRACKET
      {SDL_SCANCODE_RETURN, 0x1C},        // DIK_RETURN
      {SDL_SCANCODE_LCTRL, 0x1D},         // DIK_LCONTROL
      {SDL_SCANCODE_A, 0x1E}, {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
      {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24}, {SDL_SCANCODE_K, 0x25},
      {SDL_SCANCODE_L, 0x26},
      {SDL_SCANCODE_SEMICOLON, 0x27},     // DIK_SEMICOLON
      {SDL_SCANCODE_APOSTROPHE, 0x28},    // DIK_APOSTROPHE
      {SDL_SCANCODE_GRAVE, 0x29},         // DIK_GRAVE
      {SDL_SCANCODE_LSHIFT, 0x2A},        // DIK_LSHIFT
      {SDL_SCANCODE_BACKSLASH, 0x2B},     // DIK_BACKSLASH
      {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F},
      {SDL_SCANCODE_B, 0x30}, {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32},
      {SDL_SCANCODE_COMMA, 0x33},         // DIK_COMMA
      {SDL_SCANCODE_PERIOD, 0x34},        // DIK_PERIOD
      {SDL_SCANCODE_SLASH, 0x35},         // DIK_SLASH
      {SDL_SCANCODE_RSHIFT, 0x36},        // DIK_RSHIFT
      {SDL_SCANCODE_KP_MULTIPLY, 0x37},   // DIK_MULTIPLY
      {SDL_SCANCODE_LALT, 0x38},          // DIK_LMENU
      {SDL_SCANCODE_SPACE, 0x39},         // DIK_SPACE
      {SDL_SCANCODE_CAPSLOCK, 0x3A},      // DIK_CAPITAL
      {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F2, 0x3C}, {SDL_SCANCODE_F3, 0x3D}, {SDL_SCANCODE_F4, 0x3E},
      {SDL_SCANCODE_F5, 0x3F}, {SDL_SCANCODE_F6, 0x40}, {SDL_SCANCODE_F7, 0x41}, {SDL_SCANCODE_F8, 0x42},
      {SDL_SCANCODE_F9, 0x43}, {SDL_SCANCODE_F10, 0x44},
      {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},  // DIK_NUMLOCK
      {SDL_SCANCODE_SCROLLLOCK, 0x46},    // DIK_SCROLL
      {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_8, 0x48}, {SDL_SCANCODE_KP_9, 0x49},
      {SDL_SCANCODE_KP_MINUS, 0x4A},      // DIK_SUBTRACT
      {SDL_SCANCODE_KP_4, 0x4B}, {SDL_SCANCODE_KP_5, 0x4C}, {SDL_SCANCODE_KP_6, 0x4D},
      {SDL_SCANCODE_KP_PLUS, 0x4E},       // DIK_ADD
      {SDL_SCANCODE_KP_1, 0x4F}, {SDL_SCANCODE_KP_2, 0x50}, {SDL_SCANCODE_KP_3, 0x51},
      {SDL_SCANCODE_KP_0, 0x52},
      {SDL_SCANCODE_KP_PERIOD, 0x53},     // DIK_DECIMAL
      {SDL_SCANCODE_NONUSBACKSLASH, 0x56},  // DIK_OEM_102
      {SDL_SCANCODE_F11, 0x57}, {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_F13, 0x64}, {SDL_SCANCODE_F14, 0x65}, {SDL_SCANCODE_F15, 0x66},
      {SDL_SCANCODE_KP_EQUALS, 0x8D},     // DIK_NUMPADEQUALS
      {SDL_SCANCODE_KP_ENTER, 0x9C},      // DIK_NUMPADENTER
      {SDL_SCANCODE_RCTRL, 0x9D},         // DIK_RCONTROL
      {SDL_SCANCODE_MUTE, 0xA0},          // DIK_MUTE
      {SDL_SCANCODE_VOLUMEDOWN, 0xAE},    // DIK_VOLUMEDOWN
      {SDL_SCANCODE_VOLUMEUP, 0xB0},      // DIK_VOLUMEUP
      {SDL_SCANCODE_KP_COMMA, 0xB3},      // DIK_NUMPADCOMMA
      {SDL_SCANCODE_KP_DIVIDE, 0xB5},     // DIK_DIVIDE
      {SDL_SCANCODE_PRINTSCREEN, 0xB7},   // DIK_SYSRQ
      {SDL_SCANCODE_RALT, 0xB8},          // DIK_RMENU
      {SDL_SCANCODE_PAUSE, 0xC5},         // DIK_PAUSE
      {SDL_SCANCODE_HOME, 0xC7},          // DIK_HOME
      {SDL_SCANCODE_UP, 0xC8},            // DIK_UP
      {SDL_SCANCODE_PAGEUP, 0xC9},        // DIK_PRIOR
      {SDL_SCANCODE_LEFT, 0xCB},          // DIK_LEFT
      {SDL_SCANCODE_RIGHT, 0xCD},         // DIK_RIGHT
      {SDL_SCANCODE_END, 0xCF},           // DIK_END
      {SDL_SCANCODE_DOWN, 0xD0},          // DIK_DOWN
      {SDL_SCANCODE_PAGEDOWN, 0xD1},      // DIK_NEXT
      {SDL_SCANCODE_INSERT, 0xD2},        // DIK_INSERT
      {SDL_SCANCODE_DELETE, 0xD3},        // DIK_DELETE
      {SDL_SCANCODE_LGUI, 0xDB},          // DIK_LWIN
      {SDL_SCANCODE_RGUI, 0xDC},          // DIK_RWIN
      {SDL_SCANCODE_APPLICATION, 0xDD},   // DIK_APPS
      {SDL_SCANCODE_POWER, 0xDE},         // DIK_POWER
      {SDL_SCANCODE_SLEEP, 0xDF},         // DIK_SLEEP
  };
  // The counts must match, so a key added to the map without a row here fails with this message
  // even if the sweep below passes.
  EXPECT_EQ(platform::KeyMappings().size(), std::size(kCases)) << "a key of the map is missing from this table";
  // Sweeps every scancode from 0 to SDL_NUM_SCANCODES - 1. An unlisted one such as F16 must give
  // 0, so a stray extra mapping is caught as well as a wrong code.
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const auto listed = std::find_if(std::begin(kCases), std::end(kCases),
                                     [scancode](const Case& c) { return c.scancode == scancode; });
    // A linear search per scancode suffices for a table of about a hundred rows.
    const int expected = listed == std::end(kCases) ? 0 : listed->dik;
    // The message gives both SDL's key name and the raw number, so a failing row is easy to find.
    EXPECT_EQ(platform::DikFromScancode(scancode), expected)
        << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) << " (scancode " << scancode << ")";
  }
}

// Two scancodes sharing a code would make one key read as the other.
TEST(KeyMap, CodesAreDistinctAndNonZero) {
  std::set<int> codes;
  for (const platform::KeyMapping& key : platform::KeyMappings()) {
    // Zero is what any unmapped scancode gives, so a mapped key with code 0 would read as
    // unmapped.
    EXPECT_NE(key.dik, 0) << key.scancode;
    // insert's second member is false when the code is already in the set, which marks the second
    // key sharing it.
    EXPECT_TRUE(codes.insert(key.dik).second) << "code " << int(key.dik) << " twice";
  }
}

// Each case sets SDL's button bits by SDL button index and the six SDL axis values, and gives the
// XInput pad expected back.
TEST(ControllerMap, SticksTriggersAndButtons) {
  struct Case {
    std::uint32_t sdlButtons;
    // The trigger rows pin 32767 to 255, 128 to 1 and 127 to 0, which is a right shift by seven. Y
    // values are negated: 1 gives -1, -1 gives 1 and 32767 gives -32767.
    std::int16_t leftX, leftY, rightX, rightY, leftTrigger, rightTrigger;
    platform::XINPUT_GAMEPAD expected;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},
      // Y grows upwards; -32768 saturates to 32767. Triggers 32767 -> 255.
      {0, -32768, -32768, 32767, 32767, 32767, 128, {0, 255, 1, -32768, 32767, 32767, -32767}},
      {0, 100, 1, -100, -1, 127, 0, {0, 0, 0, 100, -1, -100, 1}},
      {1u << SDL_CONTROLLER_BUTTON_A | 1u << SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0, 0, 0, 0, 0, 0,
       {platform::XINPUT_GAMEPAD_A | platform::XINPUT_GAMEPAD_DPAD_LEFT, 0, 0, 0, 0, 0, 0}},
      {1u << SDL_CONTROLLER_BUTTON_GUIDE, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0}},  // not reported
  };
  for (const Case& c : cases) {
    platform::ControllerReading reading;
    reading.buttons = c.sdlButtons;
    // The order must match SDL_GameControllerAxis: left X, left Y, right X, right Y, left trigger,
    // right trigger.
    const std::int16_t axes[] = {c.leftX, c.leftY, c.rightX, c.rightY, c.leftTrigger, c.rightTrigger};
    std::copy(std::begin(axes), std::end(axes), reading.axes);
    const platform::XINPUT_GAMEPAD pad = platform::GamepadFrom(reading);
    // Fields are compared one by one, so a failure names the field that differs rather than the
    // whole struct.
    EXPECT_EQ(pad.wButtons, c.expected.wButtons);
    EXPECT_EQ(pad.bLeftTrigger, c.expected.bLeftTrigger);
    EXPECT_EQ(pad.bRightTrigger, c.expected.bRightTrigger);
    EXPECT_EQ(pad.sThumbLX, c.expected.sThumbLX);
    EXPECT_EQ(pad.sThumbLY, c.expected.sThumbLY);
    EXPECT_EQ(pad.sThumbRX, c.expected.sThumbRX);
    EXPECT_EQ(pad.sThumbRY, c.expected.sThumbRY);
  }
}

// Each SDL button must give its XInput bit. GUIDE has no XInput bit and must give 0, matching the
// pad case above where it is not reported.
TEST(ControllerMap, ButtonMasks) {
  struct Case {
    SDL_GameControllerButton button;
    std::uint16_t mask;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
      {SDL_CONTROLLER_BUTTON_START, 0x0010},      {SDL_CONTROLLER_BUTTON_BACK, 0x0020},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
      {SDL_CONTROLLER_BUTTON_A, 0x1000},          {SDL_CONTROLLER_BUTTON_B, 0x2000},
      {SDL_CONTROLLER_BUTTON_X, 0x4000},          {SDL_CONTROLLER_BUTTON_Y, 0x8000},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},
  };
  // The message streams the enum, which prints as its number.
  for (const Case& c : cases) EXPECT_EQ(platform::ButtonMask(c.button), c.mask) << c.button;
}

}  // namespace
