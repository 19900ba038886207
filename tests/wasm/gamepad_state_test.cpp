// The page's game controllers: the Gamepad API's standard layout read as XInput pads and as the
// first joystick, with pads the test puts where the browser keeps them (navigator.getGamepads).
#include <emscripten.h>
#include <gtest/gtest.h>

#include "platform/input/input_states.h"
#include "platform/input/raw_state_source.h"

namespace {

using platform::DeviceKind;
using platform::SystemRawStateSource;

// Pads as the browser lists them: `null` for an empty slot, else a standard-layout pad with the
// given pressed buttons, trigger values (buttons 6 and 7) and four axes.
void SetPads(const char* json) {
  // EM_ASM runs the JavaScript with the JSON string's address as $0, which UTF8ToString reads from
  // module memory. navigator is made configurable and writable so the next SetPads call can
  // replace it.
  EM_ASM(
      {
        const pads = JSON.parse(UTF8ToString($0)).map(function(p) {
          if (!p) return null;
          const buttons = [];
          // The standard layout has 17 buttons, numbered 0 to 16, and every pad gets all of them.
          for (let i = 0; i < 17; ++i) {
            // Buttons 6 and 7 take the trigger values as their analogue value but count as pressed
            // only if listed. So a trigger can read 1.0 while not pressed.
            const value = i == 6 ? p.triggers[0] : i == 7 ? p.triggers[1] : (p.pressed.includes(i) ? 1 : 0);
            buttons.push({pressed : p.pressed.includes(i), value : value});
          }
          return {connected : true, index : 0, id : 'test pad', mapping : 'standard', timestamp : 1, axes : p.axes, buttons : buttons};
        });
        Object.defineProperty(globalThis, 'navigator', {value : {getGamepads : function() { return pads; }}, configurable : true, writable : true});
      },
      json);
}

// Pressed 0, 4, 9 and 12 read as A, left shoulder, start and d-pad up. The axes are left x, left
// y, right x and right y.
constexpr const char* kOnePad =
    R"([{"pressed": [0, 4, 9, 12], "triggers": [1.0, 0.5], "axes": [1.0, -1.0, -0.5, 0.25]}])";

TEST(PageGamepads, NoPadMeansNoJoystickAndNoController) {
  SetPads("[]");
  // SystemRawStateSource returns one shared object, so each test sets its pads first instead of
  // relying on another test's state.
  platform::RawStateSource& source = SystemRawStateSource();
  platform::XINPUT_STATE state{};
  platform::DIJOYSTATE2 joystick{};
  // With no pad the joystick cannot be opened, while the keyboard opens regardless.
  EXPECT_FALSE(source.Open(DeviceKind::Joystick));
  EXPECT_TRUE(source.Open(DeviceKind::Keyboard));
  EXPECT_FALSE(source.ReadController(0, state));
  EXPECT_FALSE(source.ReadJoystick(joystick));
}

TEST(PageGamepads, StandardLayoutReadsAsAnXInputPad) {
  SetPads(kOnePad);
  platform::XINPUT_STATE state{};
  ASSERT_TRUE(SystemRawStateSource().ReadController(0, state));
  const platform::XINPUT_GAMEPAD& pad = state.Gamepad;
  EXPECT_EQ(pad.wButtons, platform::XINPUT_GAMEPAD_A | platform::XINPUT_GAMEPAD_LEFT_SHOULDER |
                              platform::XINPUT_GAMEPAD_START | platform::XINPUT_GAMEPAD_DPAD_UP);
  // 1.0 maps to 255 and 0.5 to 128, so 127.5 rounds up.
  EXPECT_EQ(pad.bLeftTrigger, 255);
  EXPECT_EQ(pad.bRightTrigger, 128);
  // The page's axes point down; XInput's Y points up.
  EXPECT_EQ(pad.sThumbLX, 32767);
  // Left y of -1.0 flips to +32767, and right y of 0.25 flips to -8192.
  EXPECT_EQ(pad.sThumbLY, 32767);
  EXPECT_EQ(pad.sThumbRX, -16384);
  EXPECT_EQ(pad.sThumbRY, -8192);
  // Slot 1 is past the one listed pad.
  EXPECT_FALSE(SystemRawStateSource().ReadController(1, state));
}

TEST(PageGamepads, PacketNumberMovesOnlyWhenThePadChanges) {
  SetPads(kOnePad);
  platform::RawStateSource& source = SystemRawStateSource();
  platform::XINPUT_STATE first{}, same{}, changed{};
  ASSERT_TRUE(source.ReadController(0, first));
  ASSERT_TRUE(source.ReadController(0, same));
  // Reading an unchanged pad twice keeps the packet number.
  EXPECT_EQ(same.dwPacketNumber, first.dwPacketNumber);
  SetPads(R"([{"pressed": [0], "triggers": [1.0, 0.5], "axes": [1.0, -1.0, -0.5, 0.25]}])");
  ASSERT_TRUE(source.ReadController(0, changed));
  // Dropping buttons 4, 9 and 12 in one step counts as one change, so the number moves by exactly
  // 1.
  EXPECT_EQ(changed.dwPacketNumber, first.dwPacketNumber + 1);
}

TEST(PageGamepads, FirstPadIsTheJoystickWithItsAxesAsTheyAre) {
  SetPads(kOnePad);
  platform::DIJOYSTATE2 joystick{};
  ASSERT_TRUE(SystemRawStateSource().Open(DeviceKind::Joystick));
  ASSERT_TRUE(SystemRawStateSource().ReadJoystick(joystick));
  EXPECT_EQ(joystick.lX, 32767);
  // Unlike the XInput read, y is not flipped here: -1.0 gives -32768, the lower end of the range.
  EXPECT_EQ(joystick.lY, -32768);
  EXPECT_EQ(joystick.lZ, -16384);
  EXPECT_EQ(joystick.lRx, 8192);
  EXPECT_EQ(joystick.rgbButtons[0], 0x80);
  EXPECT_EQ(joystick.rgbButtons[1], 0);
  EXPECT_EQ(joystick.rgbButtons[12], 0x80);
  // The POV reads centred, all bits set, even though button 12 (d-pad up) is pressed.
  EXPECT_EQ(joystick.rgdwPOV[0], 0xFFFFFFFFu);
}

TEST(PageGamepads, AnEmptySlotIsNoController) {
  SetPads(R"([null, {"pressed": [1], "triggers": [0, 0], "axes": [0, 0, 0, 0]}])");
  platform::XINPUT_STATE state{};
  // A null first slot is no controller, and the pad in slot 1 is still read at index 1 with its
  // own buttons.
  EXPECT_FALSE(SystemRawStateSource().ReadController(0, state));
  ASSERT_TRUE(SystemRawStateSource().ReadController(1, state));
  EXPECT_EQ(state.Gamepad.wButtons, platform::XINPUT_GAMEPAD_B);
}

}  // namespace
