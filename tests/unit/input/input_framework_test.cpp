// The device registries, lookups by name, the manager's devices and the warning boxes of
// failing keyboard and mouse Init.
#include <gtest/gtest.h>

#include <string>

#include "input/input_keyboard.h"
#include "input/input_mouse.h"
#include "platform/input/input_states.h"
#include "support/input_fixture.h"

namespace {


TEST_F(InputTest, KeyboardIsFoundByNameInBothRegistries) {
  CInputKeyboard* keyboard = CInputKeyboard::Create("keyboard");
  InputMouse* mouse = InputMouse::Create();
  CInput* plain = CInput::Create("0123456789abcdefXYZ");  // kept to 15 characters
  EXPECT_EQ(CInputKeyboard::Find("keyboard"), keyboard);
  EXPECT_EQ(CInput::Find("keyboard"), keyboard);
  EXPECT_EQ(CInputKeyboard::Get(0), keyboard);
  EXPECT_EQ(CInputKeyboard::Get(1), nullptr);
  EXPECT_EQ(CInputKeyboard::Get(2), nullptr);
  EXPECT_EQ(InputMouse::Get(0), mouse);
  EXPECT_EQ(InputMouse::Get(-1), nullptr);
  EXPECT_EQ(CInput::Find("0123456789abcde"), plain);
  EXPECT_EQ(CInput::Find("nothing"), nullptr);
  EXPECT_EQ(plain->GetType(), INPUT_DEVICE_PLAIN);
  EXPECT_EQ(mouse->GetType(), INPUT_DEVICE_MOUSE);
}

TEST_F(InputTest, FullRegistriesLeaveNewcomersOut) {
  CInputKeyboard* first = CInputKeyboard::Create("first");
  CInputKeyboard* second = CInputKeyboard::Create("second");
  CInputKeyboard* third = CInputKeyboard::Create("third");
  EXPECT_EQ(CInputKeyboard::Get(0), first);
  EXPECT_EQ(CInputKeyboard::Get(1), second);
  EXPECT_EQ(CInputKeyboard::Find("third"), nullptr);
  EXPECT_EQ(CInput::Find("third"), third);
  for (int i = 3; i < CInput::kMaxDevices; ++i) CInput::Create("plain");

  // A ninth device works when driven by hand, but UpdateAll and ReleaseAll never reach it.
  CInputKeyboard* ninth = CInputKeyboard::Create("ninth");
  EXPECT_EQ(CInput::Find("ninth"), nullptr);
  ASSERT_EQ(InitDevice(ninth), S_OK);
  source_.SetKey(platform::DIK_RETURN, true);
  CInput::UpdateAll();
  EXPECT_FALSE(ninth->GetKeyPress(platform::DIK_RETURN));
  ninth->Update();
  EXPECT_TRUE(ninth->GetKeyPress(platform::DIK_RETURN));
  ninth->Uninit();
  delete ninth;
}

// Releasing deletes the devices and empties every registry, so nothing points at a deleted
// device and new devices start again from slot 0.
TEST_F(InputTest, ReleaseAllEmptiesTheRegistries) {
  ASSERT_EQ(InitDevice(CInputKeyboard::Create("keyboard")), S_OK);
  ASSERT_EQ(InitDevice(InputMouse::Create()), S_OK);
  CInput::ReleaseAll();
  EXPECT_EQ(source_.openDevices, 0);
  EXPECT_EQ(CInputKeyboard::Get(0), nullptr);
  EXPECT_EQ(InputMouse::Get(0), nullptr);
  EXPECT_EQ(CInput::Find("keyboard"), nullptr);
  CInputKeyboard* again = CInputKeyboard::Create("again");
  EXPECT_EQ(CInputKeyboard::Get(0), again);
  ASSERT_EQ(InitDevice(again), S_OK);  // a new shared input object is made
  source_.SetKey(platform::DIK_RETURN, true);
  CInput::UpdateAll();
  EXPECT_TRUE(again->GetKeyTrigger(platform::DIK_RETURN));
}

// Without the shared input object there is no device, and Update reads nothing. A device
// whose cooperative level was refused keeps the default one (background) and still reads.
TEST_F(InputTest, FailingInitShowsOneBox) {
  struct Case {
    bool keyboard;
    bool instance;
    bool knownWindow;
    HRESULT result;
    const char* box;
    bool reads;
  } cases[] = {
      {true, false, true, E_INVALIDARG, "[警告！] キーボードがねぇ！\n", false},
      {true, true, false, platform::DIERR_HANDLE, "[警告！] キーボードの協調モードを設定できませんでした。\n", true},
      {false, false, true, E_FAIL, "[DEVICE ERROR !]  NOT FIND MOUSE！ error_code = 0x80004005 \n", false},
      {false, true, false, E_FAIL,
       "[DEVICE ERROR !]  DONT SETTING MOUSE DATA FORMAT ! error_code = 0x80070006 \n", true},
  };
  source_.SetKey(platform::DIK_RETURN, true);
  source_.SetMouseButton(0, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    CInput::ReleaseAll();
    CInput* device = c.keyboard ? static_cast<CInput*>(CInputKeyboard::Create("keyboard")) : InputMouse::Create();
    testing::internal::CaptureStderr();
    const HRESULT result = device->Init(c.instance ? platform::CurrentInstance() : nullptr,
                                        c.knownWindow ? source_.Window() : nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.box);
    EXPECT_EQ(result, c.result);
    CInput::UpdateAll();
    CInput::UpdateAll();
    EXPECT_EQ(c.keyboard ? CInputKeyboard::Get(0)->GetKeyPress(platform::DIK_RETURN) : InputMouse::Get(0)->GetPress(0), c.reads);
  }
}

}  // namespace
