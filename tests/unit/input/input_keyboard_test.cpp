// The keyboard's derived states over scripted ticks: trigger, release, the 20-tick repeat,
// failed reads while the window lacks focus, and ClearKeyTrigger.
#include <gtest/gtest.h>

#include "input/input_keyboard.h"
#include "platform/input/input_states.h"
#include "support/input_fixture.h"

namespace {


struct KeyStates {
  bool press, trigger, release, repeat;
};

void ExpectKey(const CInputKeyboard& keyboard, int key, const KeyStates& expected, int tick) {
  SCOPED_TRACE(testing::Message() << "tick " << tick);
  EXPECT_EQ(keyboard.GetKeyPress(key), expected.press);
  EXPECT_EQ(keyboard.GetKeyTrigger(key), expected.trigger);
  EXPECT_EQ(keyboard.GetKeyRelease(key), expected.release);
  EXPECT_EQ(keyboard.GetKeyRepeat(key), expected.repeat);
}

class KeyboardTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    keyboard_ = CInputKeyboard::Create("keyboard");
    ASSERT_EQ(InitDevice(keyboard_), S_OK);
  }
  CInputKeyboard* keyboard_ = nullptr;
};

TEST_F(KeyboardTest, TriggerReleaseAndRepeatOverTicks) {
  struct Span {
    int first, last;
    bool down;
    KeyStates states;
  } spans[] = {
      {1, 1, true, {true, true, false, true}},      // trigger and the first repeat pulse
      {2, 19, true, {true, false, false, false}},   // held: no pulses yet
      {20, 24, true, {true, false, false, true}},   // from the 20th tick held: a pulse every tick
      {25, 25, false, {false, false, true, false}}, // let go: release on that tick only
      {26, 26, true, {true, true, false, true}},    // pressed again: the wait starts again
      {27, 44, true, {true, false, false, false}},
      {45, 45, true, {true, false, false, true}},
      {46, 46, false, {false, false, true, false}},
      {47, 47, false, {false, false, false, false}},
      {48, 48, true, {true, true, false, true}},    // one tick down
      {49, 49, false, {false, false, true, false}}, // released on the next
  };
  for (const Span& span : spans) {
    for (int tick = span.first; tick <= span.last; ++tick) {
      source_.SetKey(platform::DIK_RETURN, span.down);
      CInput::UpdateAll();
      ExpectKey(*keyboard_, platform::DIK_RETURN, span.states, tick);
    }
  }
}

// A read fails while the window lacks focus and on the tick that re-acquires the device;
// the states stay those of the last successful read, trigger included.
TEST_F(KeyboardTest, FailedReadsKeepTheLastStates) {
  enum Focus { Focused, Lost, Regained };
  struct Step {
    Focus focus;
    bool down;
    KeyStates states;
  } steps[] = {
      {Focused, true, {true, true, false, true}},
      {Lost, true, {true, true, false, true}},       // read fails, re-acquiring fails too
      {Focused, false, {true, true, false, true}},   // read fails, the device is acquired again
      {Focused, false, {false, false, true, false}}, // reads again
      {Focused, true, {true, true, false, true}},
      {Regained, false, {true, true, false, true}},  // focus left and came back between reads
      {Focused, false, {false, false, true, false}},
  };
  int tick = 0;
  for (const Step& step : steps) {
    if (step.focus == Regained) {
      source_.Refocus();
    } else {
      source_.SetFocus(step.focus == Focused);
    }
    source_.SetKey(platform::DIK_RETURN, step.down);
    CInput::UpdateAll();
    ExpectKey(*keyboard_, platform::DIK_RETURN, step.states, ++tick);
  }
}

TEST_F(KeyboardTest, ClearKeyTriggerHidesOnlyThatTrigger) {
  source_.SetKey(platform::DIK_RETURN, true);
  source_.SetKey(platform::DIK_W, true);
  CInput::UpdateAll();
  keyboard_->ClearKeyTrigger(platform::DIK_RETURN);
  ExpectKey(*keyboard_, platform::DIK_RETURN, {true, false, false, true}, 1);
  ExpectKey(*keyboard_, platform::DIK_W, {true, true, false, true}, 1);
}

TEST_F(KeyboardTest, AnswersFalseBeforeTheFirstReadAndOutsideTheKeyRange) {
  source_.SetKey(platform::DIK_RETURN, true);
  ExpectKey(*keyboard_, platform::DIK_RETURN, {false, false, false, false}, 0);
  CInput::UpdateAll();
  for (int key : {-1, 256, 100000}) {
    ExpectKey(*keyboard_, key, {false, false, false, false}, 1);
    keyboard_->ClearKeyTrigger(key);
  }
  // Only the keyboard's own accessors read keys; the device-wide ones answer false.
  EXPECT_FALSE(keyboard_->GetPress(platform::DIK_RETURN));
  EXPECT_FALSE(keyboard_->GetTrigger(platform::DIK_RETURN));
  EXPECT_EQ(keyboard_->GetType(), INPUT_DEVICE_KEYBOARD);
}

}  // namespace
