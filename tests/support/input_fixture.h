// Tests of the input devices run on a scripted raw source; every device is released after
// each test, and the source checks that each device and controller it opened was closed again.
#pragma once
#include <gtest/gtest.h>

#include "input/input.h"
#include "platform/window/window.h"
#include "support/scripted_input_source.h"

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetRawStateSource(&source_); }
  void TearDown() override {
    CInput::ReleaseAll();
    platform::SetRawStateSource(nullptr);
    EXPECT_EQ(source_.openDevices, 0);
    EXPECT_EQ(source_.heldControllers, 0u);
  }
  HRESULT InitDevice(CInput* device) { return device->Init(platform::CurrentInstance(), source_.Window()); }

  ScriptedInputSource source_;
};
