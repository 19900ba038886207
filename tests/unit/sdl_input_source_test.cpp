// The system input source on SDL's virtual joystick: the joystick record and the controller
// state by user index come out in DirectInput's and XInput's terms.
#include "platform/input/sdl_raw_state_source.h"

#include <gtest/gtest.h>

namespace {

class SdlInputSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 1);
    ASSERT_GE(device_, 0) << SDL_GetError();
    stick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (stick_) SDL_JoystickClose(stick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  // Sets the virtual device's controls and lets SDL take them in, as the message pump would.
  void Set(std::int16_t leftX, std::int16_t leftY, bool buttonA, Uint8 hat) {
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTX, leftX);
    SDL_JoystickSetVirtualAxis(stick_, SDL_CONTROLLER_AXIS_LEFTY, leftY);
    SDL_JoystickSetVirtualButton(stick_, SDL_CONTROLLER_BUTTON_A, buttonA);
    SDL_JoystickSetVirtualHat(stick_, 0, hat);
    SDL_JoystickUpdate();
  }

  int device_ = -1;
  SDL_Joystick* stick_ = nullptr;
  platform::SdlRawStateSource source_;
};

TEST_F(SdlInputSourceTest, JoystickRecord) {
  ASSERT_TRUE(source_.Open(platform::DeviceKind::Joystick));
  Set(-1234, 5678, true, SDL_HAT_RIGHT);
  platform::DIJOYSTATE2 state{};
  ASSERT_TRUE(source_.ReadJoystick(state));
  EXPECT_EQ(state.lX, -1234);  // as the device reports it
  EXPECT_EQ(state.lY, 5678);
  EXPECT_EQ(state.rgbButtons[SDL_CONTROLLER_BUTTON_A], platform::kDown);
  EXPECT_EQ(state.rgbButtons[SDL_CONTROLLER_BUTTON_B], 0);
  EXPECT_EQ(state.rgdwPOV[0], 9000u);
  EXPECT_EQ(state.rgdwPOV[1], platform::kPovCentred);  // no such hat
  source_.Close(platform::DeviceKind::Joystick);
}

TEST_F(SdlInputSourceTest, ControllerByUserIndex) {
  Set(100, -32768, true, SDL_HAT_CENTERED);
  platform::XINPUT_STATE state{};
  ASSERT_TRUE(source_.ReadController(0, state)) << "the controller gets user index 0";
  EXPECT_EQ(state.Gamepad.wButtons, platform::XINPUT_GAMEPAD_A);
  EXPECT_EQ(state.Gamepad.sThumbLX, 100);
  EXPECT_EQ(state.Gamepad.sThumbLY, 32767);
  const std::uint32_t packet = state.dwPacketNumber;
  ASSERT_TRUE(source_.ReadController(0, state));
  EXPECT_EQ(state.dwPacketNumber, packet);  // nothing changed
  Set(100, -32768, false, SDL_HAT_CENTERED);
  ASSERT_TRUE(source_.ReadController(0, state));
  EXPECT_NE(state.dwPacketNumber, packet);
  EXPECT_EQ(state.Gamepad.wButtons, 0);
  EXPECT_FALSE(source_.ReadController(1, state));
  EXPECT_FALSE(source_.ReadController(4, state));

  // Unplugged: not connected any more.
  SDL_JoystickClose(stick_);
  stick_ = nullptr;
  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  SDL_JoystickUpdate();
  EXPECT_FALSE(source_.ReadController(0, state));
}

}  // namespace
