// The mouse over scripted ticks: button trigger and release, movement and wheel of one read,
// reads while the window lacks focus, and the cursor in client coordinates.
#include <gtest/gtest.h>

#include "input/input_mouse.h"
#include "platform/input/cursor.h"
#include "support/input_fixture.h"

namespace {

class MouseTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    mouse_ = InputMouse::Create();
    ASSERT_EQ(InitDevice(mouse_), S_OK);
  }
  InputMouse* mouse_ = nullptr;
};

TEST_F(MouseTest, ButtonAndMovementOverTicks) {
  struct Step {
    bool focused;
    bool left;
    std::int32_t dx, wheel;
    bool press, trigger, release;
    std::int32_t axisX, axisZ;
  } steps[] = {
      {true, false, 0, 0, false, false, false, 0, 0},
      {true, true, 5, 120, true, true, false, 5, 120},  // one notch away from the user
      {true, true, 0, 0, true, false, false, 0, 0},     // movement is of the last read only
      {true, false, -3, -240, false, false, true, -3, -240},
      {false, true, 7, 120, false, false, true, -3, -240},  // no focus: the last read stays
      {true, true, 0, 0, false, false, true, -3, -240},     // acquired again, movement meanwhile lost
      {true, true, 2, 0, true, true, false, 2, 0},
  };
  const int left = 0;
  int tick = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "tick " << ++tick);
    source_.SetFocus(step.focused);
    source_.SetMouseButton(left, step.left);
    source_.MoveMouse(step.dx, 0, step.wheel);
    CInput::UpdateAll();
    EXPECT_EQ(mouse_->GetPress(left), step.press);
    EXPECT_EQ(mouse_->GetTrigger(left), step.trigger);
    EXPECT_EQ(mouse_->GetRelease(left), step.release);
    EXPECT_EQ(mouse_->GetAxisX(), step.axisX);
    EXPECT_EQ(mouse_->GetAxisY(), 0);
    EXPECT_EQ(mouse_->GetAxisZ(), step.axisZ);
  }
}

TEST_F(MouseTest, EveryMouseSeesTheWholeMovement) {
  InputMouse* second = InputMouse::Create();
  ASSERT_EQ(InitDevice(second), S_OK);
  EXPECT_EQ(InputMouse::Get(0), mouse_);
  EXPECT_EQ(InputMouse::Get(1), second);
  source_.MoveMouse(4, -6, 120);
  CInput::UpdateAll();
  for (InputMouse* mouse : {mouse_, second}) {
    EXPECT_EQ(mouse->GetAxisX(), 4);
    EXPECT_EQ(mouse->GetAxisY(), -6);
    EXPECT_EQ(mouse->GetAxisZ(), 120);
  }
}

TEST_F(MouseTest, ButtonsOutsideTheRangeAnswerFalse) {
  for (int b = 0; b < 8; ++b) source_.SetMouseButton(b, true);
  CInput::UpdateAll();
  for (int button : {-1, 8, 256}) {
    EXPECT_FALSE(mouse_->GetPress(button));
    EXPECT_FALSE(mouse_->GetTrigger(button));
    EXPECT_FALSE(mouse_->GetRelease(button));
  }
  EXPECT_TRUE(mouse_->GetPress(7));
}

TEST_F(MouseTest, PositionIsZeroUntilTheFirstRead) {
  source_.cursor = {300, 400};
  EXPECT_EQ(mouse_->GetPosition().x, 0.0f);
  EXPECT_EQ(mouse_->GetPosition().y, 0.0f);
  CInput::UpdateAll();
  // No main window in this test: the point stays in desktop coordinates.
  EXPECT_EQ(mouse_->GetPosition().x, 300.0f);
  EXPECT_EQ(mouse_->GetPosition().y, 400.0f);
}

TEST_F(MouseTest, ScreenToClientGoesNegativeOrBeyondTheClientArea) {
  source_.clientOrigin = {320, 180};
  struct Case {
    platform::Point screen, client;
  } cases[] = {
      {{320, 180}, {0, 0}},
      {{1599, 899}, {1279, 719}},
      {{300, 100}, {-20, -80}},
      {{1700, 950}, {1380, 770}},
  };
  for (const Case& c : cases) {
    platform::Point point = c.screen;
    ASSERT_TRUE(platform::ScreenToClient(source_.Window(), point));
    EXPECT_EQ(point.x, c.client.x);
    EXPECT_EQ(point.y, c.client.y);
  }
  platform::Point point{5, 6};
  EXPECT_FALSE(platform::ScreenToClient(nullptr, point));
  EXPECT_EQ(point.x, 5);
}

// A maximised (or otherwise resized) window shows its 1280 x 720 picture stretched, and the
// cursor reads as the picture pixel under it.
TEST_F(MouseTest, ScreenToClientScalesAStretchedWindowBackToItsCreatedSize) {
  struct Case {
    platform::Point origin, size, screen, client;
  } cases[] = {
      {{0, 23}, {1920, 1057}, {960, 23 + 528}, {640, 360}},     // the client area's centre
      {{0, 23}, {1920, 1057}, {959, 23 + 527}, {639, 359}},
      {{0, 23}, {1920, 1057}, {1919, 23 + 1056}, {1279, 719}},  // its bottom-right pixel
      {{0, 23}, {1920, 1057}, {0, 23}, {0, 0}},
      {{0, 23}, {1920, 1057}, {-3, 20}, {-2, -2}},              // left of and above it
      {{100, 50}, {640, 360}, {100 + 639, 50 + 1}, {1279, 3}},  // shrunk: every other pixel
  };
  for (const Case& c : cases) {
    source_.clientOrigin = c.origin;
    source_.clientSize = c.size;
    platform::Point point = c.screen;
    ASSERT_TRUE(platform::ScreenToClient(source_.Window(), point));
    EXPECT_EQ(point.x, c.client.x) << "screen x " << c.screen.x;
    EXPECT_EQ(point.y, c.client.y) << "screen y " << c.screen.y;
  }
}

}  // namespace
