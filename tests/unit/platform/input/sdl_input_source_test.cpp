// The system input source on SDL's virtual joystick: the joystick record and the controller
// state by user index come out in DirectInput's and XInput's terms, face buttons by position.
#include "platform/input/sdl_raw_state_source.h"

#include <gtest/gtest.h>

#include <string>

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

// Once the joystick device and the controller at its user index are closed, nothing holds the
// system's device open.
TEST_F(SdlInputSourceTest, ClosingTheJoystickAndTheControllerLetsTheDeviceGo) {
  const SDL_JoystickID id = SDL_JoystickInstanceID(stick_);
  ASSERT_TRUE(source_.Open(platform::DeviceKind::Joystick));
  platform::XINPUT_STATE state{};
  ASSERT_TRUE(source_.ReadController(0, state));
  SDL_JoystickClose(stick_);  // the fixture's own handle
  stick_ = nullptr;
  source_.Close(platform::DeviceKind::Joystick);
  EXPECT_NE(SDL_JoystickFromInstanceID(id), nullptr) << "the controller still holds it";
  source_.CloseController(0);
  EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
  EXPECT_EQ(SDL_JoystickFromInstanceID(id), nullptr);
  ASSERT_TRUE(source_.ReadController(0, state)) << "the next read opens it again";
  source_.CloseController(0);
}

// SDL's database has two mappings for each Nintendo-layout pad, one for face buttons that
// follow their labels and one for buttons that follow positions, and picks one as the
// controller subsystem starts. A pad given such a pair (its bottom button is b0) before the
// source starts the subsystem must get the positional one: bottom button = A.
TEST(SdlInputSource, LabelSwappingPadsGetTheirPositionalMapping) {
  while (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_ResetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS);
  const std::string guid = "03000000feca0000efbe000000000000";
  const std::string pad = guid + ",Label-swapping pad,";
  const std::string mappings = pad + "a:b1,b:b0,x:b3,y:b2,hint:SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,\n" + pad +
                               "a:b0,b:b1,x:b2,y:b3,hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,\n";
  SDL_SetHint(SDL_HINT_GAMECONTROLLERCONFIG, mappings.c_str());

  platform::SdlRawStateSource source;
  platform::XINPUT_STATE state{};
  EXPECT_FALSE(source.ReadController(0, state));  // no pad plugged in; the subsystem has started
  char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid.c_str()));
  ASSERT_NE(mapping, nullptr);
  EXPECT_NE(std::string(mapping).find(",a:b0,b:b1,x:b2,y:b3,"), std::string::npos) << mapping;

  SDL_free(mapping);
  SDL_ResetHint(SDL_HINT_GAMECONTROLLERCONFIG);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
