// The SDL-to-DirectInput key code map and the SDL-to-XInput controller conversion.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "platform/input/controller_map.h"
#include "platform/input/key_map.h"

namespace {

// DikFromScancode gives the DirectInput code of each game key, and 0 for a scancode it has no code
// for.
TEST(KeyMap, GameKeysHaveTheirDirectInputCodes) {
  struct Case {
    SDL_Scancode scancode;
    int dik;
  } cases[] = {
      {SDL_SCANCODE_RETURN, 28}, {SDL_SCANCODE_ESCAPE, 1},   {SDL_SCANCODE_W, 17},     {SDL_SCANCODE_A, 30},
      {SDL_SCANCODE_S, 31},      {SDL_SCANCODE_D, 32},       {SDL_SCANCODE_UP, 0xC8},  {SDL_SCANCODE_DOWN, 0xD0},
      {SDL_SCANCODE_LEFT, 0xCB}, {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_KP_ENTER, 0x9C},
      {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_RCTRL, 0x9D}, {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_UNKNOWN, 0},  // keys without a code map to nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DikFromScancode(c.scancode), c.dik) << SDL_GetScancodeName(c.scancode);
  }
}

// Two scancodes sharing a code would make one key read as the other.
TEST(KeyMap, CodesAreDistinctAndNonZero) {
  // The set gathers each mapped code, and insert's second member is false when a code was already
  // seen.
  std::set<int> codes;
  for (const platform::KeyMapping& key : platform::KeyMappings()) {
    EXPECT_NE(key.dik, 0) << key.scancode;
    EXPECT_TRUE(codes.insert(key.dik).second) << "code " << int(key.dik) << " twice";
  }
}

// Each case feeds GamepadFrom one reading and checks every field; per these cases a trigger of 128
// gives 1 and 127 gives 0, and a Y value of 1 gives -1.
TEST(ControllerMap, SticksTriggersAndButtons) {
  struct Case {
    std::uint32_t sdlButtons;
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
    const std::int16_t axes[] = {c.leftX, c.leftY, c.rightX, c.rightY, c.leftTrigger, c.rightTrigger};
    // The six axes are copied in the order left X, left Y, right X, right Y, left trigger, right
    // trigger, which the expected values rely on.
    std::copy(std::begin(axes), std::end(axes), reading.axes);
    const platform::XINPUT_GAMEPAD pad = platform::GamepadFrom(reading);
    EXPECT_EQ(pad.wButtons, c.expected.wButtons);
    EXPECT_EQ(pad.bLeftTrigger, c.expected.bLeftTrigger);
    EXPECT_EQ(pad.bRightTrigger, c.expected.bRightTrigger);
    EXPECT_EQ(pad.sThumbLX, c.expected.sThumbLX);
    EXPECT_EQ(pad.sThumbLY, c.expected.sThumbLY);
    EXPECT_EQ(pad.sThumbRX, c.expected.sThumbRX);
    EXPECT_EQ(pad.sThumbRY, c.expected.sThumbRY);
  }
}

// ButtonMask gives the XInput bit for each SDL button and 0 for the guide button, which is why a
// reading with only the guide button held reports no buttons.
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
  for (const Case& c : cases) EXPECT_EQ(platform::ButtonMask(c.button), c.mask) << c.button;
}

}  // namespace
