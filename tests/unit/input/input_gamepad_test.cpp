// The joystick over scripted ticks: a button held for 3 and 30 ticks, the single repeat
// pulse, the bitwise axis triggers, an unplugged joystick and its Init failures.
#include <gtest/gtest.h>

#include <string>

#include "input/input_gamepad.h"
#include "support/input_fixture.h"

namespace {

// Fixture for the joystick tests: before each test it creates one gamepad and inits it, so every
// test starts with a working joystick in the first gamepad slot.
class GamepadTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    gamepad_ = CInputGamepad::Create();
    ASSERT_EQ(InitDevice(gamepad_), S_OK);
  }
  // One call is one tick: it writes platform::kDown or 0 into button kButton of the scripted
  // joystick state, then updates every device once.
  void Tick(bool down) {
    source_.joystick.rgbButtons[kButton] = down ? platform::kDown : 0;
    CInput::UpdateAll();
  }
  static constexpr int kButton = 3;
  CInputGamepad* gamepad_ = nullptr;
};

// Each span gives a range of ticks, whether the button is down, and the four states expected after
// each of those ticks; ticks 5 to 34 hold the button for 30 ticks with a repeat pulse only on tick
// 5.
TEST_F(GamepadTest, ButtonHeldForThreeTicksThenForThirty) {
  struct Span {
    int first, last;
    bool down, press, trigger, release, repeat;
  } spans[] = {
      {1, 1, true, true, true, false, true},
      {2, 3, true, true, false, false, false},
      {4, 4, false, false, false, true, false},
      {5, 5, true, true, true, false, true},     // the pulse again on a new press
      {6, 34, true, true, false, false, false},  // 30 ticks held: no further pulse
      {35, 35, false, false, false, true, false},
  };
  for (const Span& span : spans) {
    for (int tick = span.first; tick <= span.last; ++tick) {
      SCOPED_TRACE(testing::Message() << "tick " << tick);
      Tick(span.down);
      EXPECT_EQ(gamepad_->GetButtonPress(kButton), span.press);
      EXPECT_EQ(gamepad_->GetButtonTrigger(kButton), span.trigger);
      EXPECT_EQ(gamepad_->GetButtonRelease(kButton), span.release);
      EXPECT_EQ(gamepad_->GetButtonRepeat(kButton), span.repeat);
    }
  }
}

// Each case updates twice, first at the from value and then at the to value; a direction reads by
// sign, and a trigger fires only when the second value sets a bit the first lacked, so 100 to 101
// fires but 101 to 100 does not.
TEST_F(GamepadTest, AxisTriggersAreBitwise) {
  struct Case {
    std::int32_t from, to;
    bool left, right, leftTrigger, rightTrigger;
  } cases[] = {
      {0, -100, true, false, true, false},
      {-100, -100, true, false, false, false},  // same value: direction held, no trigger
      {100, 101, false, true, false, true},     // bit 0 turned on
      {101, 100, false, true, false, false},    // no bit turned on
      {-1, 1, false, true, false, false},       // -1 has every bit already
      {1, 0, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    source_.joystick.lX = c.from;
    // lY is always the negation of lX, so down must read like left and up like right.
    source_.joystick.lY = -c.from;
    CInput::UpdateAll();
    source_.joystick.lX = c.to;
    source_.joystick.lY = -c.to;
    CInput::UpdateAll();
    EXPECT_EQ(gamepad_->GetLeft(), c.left);
    EXPECT_EQ(gamepad_->GetRight(), c.right);
    EXPECT_EQ(gamepad_->GetLeftTrigger(), c.leftTrigger);
    EXPECT_EQ(gamepad_->GetRightTrigger(), c.rightTrigger);
    // Y mirrored: up is below 0.
    EXPECT_EQ(gamepad_->GetDown(), c.left);
    EXPECT_EQ(gamepad_->GetUp(), c.right);
  }
}

// The first tick reads the button as down; after the joystick is detached, the second tick's
// update leaves the press and trigger from that read in place.
TEST_F(GamepadTest, UnpluggedKeepsTheLastStatesAndOutOfRangeButtonsAnswerFalse) {
  Tick(true);
  source_.joystickAttached = false;
  Tick(false);
  EXPECT_TRUE(gamepad_->GetButtonPress(kButton));
  EXPECT_TRUE(gamepad_->GetButtonTrigger(kButton));
  gamepad_->ClearButtonTrigger(kButton);
  EXPECT_FALSE(gamepad_->GetButtonTrigger(kButton));
  // Buttons -1 and 128 lie outside the button range: their getters answer false, and clearing them
  // must leave other state alone.
  for (int button : {-1, 128}) {
    EXPECT_FALSE(gamepad_->GetButtonPress(button));
    EXPECT_FALSE(gamepad_->GetButtonRepeat(button));
    gamepad_->ClearButtonTrigger(button);
  }
}

TEST_F(InputTest, JoystickInitFailuresShowTheirBox) {
  struct Case {
    bool attached;
    bool knownWindow;
    HRESULT result;
    const char* box;
  } cases[] = {
      {false, true, platform::DIERR_DEVICENOTREG, "[警告！] ジョイスティックがねぇ！\n"},
      {true, false, platform::DIERR_HANDLE, "[警告！] ジョイスティックの協調モードを設定できませんでした。\n"},
  };
  // Each case builds a fresh gamepad, either with the joystick detached or with a null window, and
  // expects exactly one warning box and the matching error code from Init.
  for (const Case& c : cases) {
    source_.joystickAttached = c.attached;
    CInputGamepad* gamepad = CInputGamepad::Create();
    testing::internal::CaptureStderr();
    const HRESULT result = gamepad->Init(platform::CurrentInstance(), c.knownWindow ? source_.Window() : nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.box);
    EXPECT_EQ(result, c.result);
    CInput::UpdateAll();  // a joystick without a working device reads nothing
    EXPECT_FALSE(gamepad->GetButtonPress(0));
  }
}

}  // namespace
