// The raw state records the input devices hand out, in the byte layouts game code expects
// from DirectInput and XInput, with the result codes and flags that go with them.
#pragma once
#include <cstdint>

#include "platform/core/result.h"

namespace platform {

// DirectInput key codes (PC scan-code set 1; extended keys have bit 7 set) index this block.
constexpr int kKeyboardStateSize = 256;
constexpr std::uint8_t kDown = 0x80;  // a key or button byte with bit 7 set is down

// The key codes the engine reads by name.
constexpr std::uint8_t DIK_ESCAPE = 0x01;
constexpr std::uint8_t DIK_W = 0x11;
constexpr std::uint8_t DIK_RETURN = 0x1C;
constexpr std::uint8_t DIK_A = 0x1E;
constexpr std::uint8_t DIK_S = 0x1F;
constexpr std::uint8_t DIK_D = 0x20;

// Extended mouse record: relative X, Y and wheel Z since the last read, then 8 buttons.
struct DIMOUSESTATE2 {
  std::int32_t lX;
  std::int32_t lY;
  std::int32_t lZ;
  std::uint8_t rgbButtons[8];
};
static_assert(sizeof(DIMOUSESTATE2) == 20);

// The wheel moves this many units per notch.
constexpr std::int32_t WHEEL_DELTA = 120;

// Extended joystick record: axes, sliders, points of view and 128 buttons, then the velocity,
// acceleration and force groups.
struct DIJOYSTATE2 {
  std::int32_t lX, lY, lZ;
  std::int32_t lRx, lRy, lRz;
  std::int32_t rglSlider[2];
  std::uint32_t rgdwPOV[4];  // hundredths of a degree clockwise from north; 0xFFFFFFFF centred
  std::uint8_t rgbButtons[128];
  std::int32_t lVX, lVY, lVZ, lVRx, lVRy, lVRz;
  std::int32_t rglVSlider[2];
  std::int32_t lAX, lAY, lAZ, lARx, lARy, lARz;
  std::int32_t rglASlider[2];
  std::int32_t lFX, lFY, lFZ, lFRx, lFRy, lFRz;
  std::int32_t rglFSlider[2];
};
static_assert(sizeof(DIJOYSTATE2) == 272);

constexpr std::uint32_t kPovCentred = 0xFFFFFFFFu;

// Game controller: buttons as bits, triggers 0..255, sticks with up and right positive.
struct XINPUT_GAMEPAD {
  std::uint16_t wButtons;
  std::uint8_t bLeftTrigger;
  std::uint8_t bRightTrigger;
  std::int16_t sThumbLX;
  std::int16_t sThumbLY;
  std::int16_t sThumbRX;
  std::int16_t sThumbRY;

  bool operator==(const XINPUT_GAMEPAD&) const = default;
};

struct XINPUT_STATE {
  std::uint32_t dwPacketNumber;  // changes whenever anything in the gamepad changed
  XINPUT_GAMEPAD Gamepad;
};
static_assert(sizeof(XINPUT_STATE) == 16);

constexpr std::uint32_t XUSER_MAX_COUNT = 4;

constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_UP = 0x0001;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
constexpr std::uint16_t XINPUT_GAMEPAD_START = 0x0010;
constexpr std::uint16_t XINPUT_GAMEPAD_BACK = 0x0020;
constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
constexpr std::uint16_t XINPUT_GAMEPAD_A = 0x1000;
constexpr std::uint16_t XINPUT_GAMEPAD_B = 0x2000;
constexpr std::uint16_t XINPUT_GAMEPAD_X = 0x4000;
constexpr std::uint16_t XINPUT_GAMEPAD_Y = 0x8000;

// XInput answers with system error codes rather than result codes.
constexpr std::uint32_t ERROR_SUCCESS = 0;
constexpr std::uint32_t ERROR_BAD_ARGUMENTS = 160;
constexpr std::uint32_t ERROR_DEVICE_NOT_CONNECTED = 1167;

// Cooperative levels.
constexpr std::uint32_t DISCL_EXCLUSIVE = 0x1;
constexpr std::uint32_t DISCL_NONEXCLUSIVE = 0x2;
constexpr std::uint32_t DISCL_FOREGROUND = 0x4;
constexpr std::uint32_t DISCL_BACKGROUND = 0x8;

// DirectInput's own success and failure codes.
constexpr HRESULT DI_NOEFFECT = 1;  // success, nothing to do (S_FALSE)
constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT DIERR_HANDLE = static_cast<HRESULT>(0x80070006u);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAu);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);

constexpr std::uint32_t DIRECTINPUT_VERSION = 0x0800;

}  // namespace platform
