// The game controller over scripted ticks: trigger and held masks, an unplugged controller
// keeping its last state, and user indices taken from the registry slot.
#include <gtest/gtest.h>

#include "input/xbox_controller.h"
#include "support/input_fixture.h"

namespace {

using platform::XINPUT_GAMEPAD_A;
using platform::XINPUT_GAMEPAD_B;
using platform::XINPUT_GAMEPAD_X;

TEST_F(InputTest, ControllerTriggerAndHeldMasksOverTicks) {
  CXboxController* controller = CXboxController::Create("pad");
  struct Step {
    bool connected;
    std::uint16_t buttons;
    bool pressA, triggerA, pressAorB, triggerB;
  } steps[] = {
      {true, 0, false, false, false, false},
      {true, XINPUT_GAMEPAD_A, true, true, true, false},
      {true, XINPUT_GAMEPAD_A, true, false, true, false},
      {true, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B, true, false, true, true},
      {false, 0, true, false, true, true},  // unplugged: the last state and trigger stay
      {false, 0, true, false, true, true},
      {true, XINPUT_GAMEPAD_B, false, false, true, false},
      {true, 0, false, false, false, false},
  };
  int tick = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "tick " << ++tick);
    source_.controllerConnected[0] = step.connected;
    source_.controllers[0].Gamepad.wButtons = step.buttons;
    CInput::UpdateAll();
    EXPECT_EQ(controller->IsConnected(), step.connected);
    EXPECT_EQ(controller->GetButtonPress(XINPUT_GAMEPAD_A), step.pressA);
    EXPECT_EQ(controller->GetButtonTrigger(XINPUT_GAMEPAD_A), step.triggerA);
    EXPECT_EQ(controller->GetButtonPress(XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B), step.pressAorB);
    EXPECT_EQ(controller->GetButtonTrigger(XINPUT_GAMEPAD_B), step.triggerB);
    EXPECT_FALSE(controller->GetButtonPress(XINPUT_GAMEPAD_X));
  }
}

// Each controller reads the user index of its registry slot; slots 4 and 5 have none, and a
// seventh controller is left out of the registry.
TEST_F(InputTest, ControllersReadTheUserIndexOfTheirSlot) {
  const char* names[] = {"p1", "p2", "p3", "p4", "p5", "p6", "p7"};
  CXboxController* controllers[7];
  for (int i = 0; i < 7; ++i) controllers[i] = CXboxController::Create(names[i]);
  for (int i = 0; i < 4; ++i) {
    source_.controllerConnected[i] = true;
    source_.controllers[i].Gamepad.wButtons = static_cast<std::uint16_t>(1u << i);
  }
  CInput::UpdateAll();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(controllers[i]->IsConnected()) << i;
    EXPECT_TRUE(controllers[i]->GetButtonPress(1 << i)) << i;
    EXPECT_FALSE(controllers[i]->GetButtonPress(~(1 << i))) << i;
  }
  EXPECT_FALSE(controllers[4]->IsConnected());
  EXPECT_FALSE(controllers[5]->IsConnected());
  EXPECT_EQ(CXboxController::Find("p2"), controllers[1]);
  EXPECT_EQ(CXboxController::Find("p7"), nullptr);
  EXPECT_EQ(CInput::Find("p2"), nullptr);  // the controller keeps its name to itself
  // The seventh is updated (it has a device slot) but has no controller slot to read by.
  EXPECT_FALSE(controllers[6]->IsConnected());
}

// Release lets go of each system controller the reads took; a controller found unplugged held nothing.
TEST_F(InputTest, ReleaseLetsGoOfTheControllersRead) {
  CXboxController::Create("p1");
  CXboxController::Create("p2");
  CXboxController::Create("p3");
  source_.controllerConnected[0] = source_.controllerConnected[2] = true;
  CInput::UpdateAll();
  ASSERT_EQ(source_.heldControllers, 0b101u);
  CInput::ReleaseAll();
  EXPECT_EQ(source_.heldControllers, 0u);
}

}  // namespace
