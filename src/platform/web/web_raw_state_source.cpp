// The page's input as raw device states: keys and mouse from the page's events, game
// controllers from the browser's Gamepad API in its standard layout (the Xbox pad's).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/web/web_events.h"

namespace platform {
namespace {

// DirectInput's value for a pressed button.
constexpr std::uint8_t kDown = 0x80;

// Standard-layout button indices to XInput's bits; the triggers (6, 7) are analogue.
constexpr std::uint16_t kButtonBits[] = {
    XINPUT_GAMEPAD_A,          XINPUT_GAMEPAD_B,         XINPUT_GAMEPAD_X,          XINPUT_GAMEPAD_Y,
    XINPUT_GAMEPAD_LEFT_SHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER, 0,                 0,
    XINPUT_GAMEPAD_BACK,       XINPUT_GAMEPAD_START,     XINPUT_GAMEPAD_LEFT_THUMB, XINPUT_GAMEPAD_RIGHT_THUMB,
    XINPUT_GAMEPAD_DPAD_UP,    XINPUT_GAMEPAD_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_LEFT,  XINPUT_GAMEPAD_DPAD_RIGHT,
};

// -1..1 to the stick's -32768..32767; `flip` turns the page's downward Y upward.
std::int16_t Thumb(double value, bool flip) {
  // The negative side scales by 32768 and the positive by 32767, so -1 gives -32768, 1 gives 32767
  // and 0.5 gives lround(16383.5) = 16384; with `flip`, a stick pushed fully down (1) gives
  // -32768.
  const double v = std::clamp(flip ? -value : value, -1.0, 1.0);
  return static_cast<std::int16_t>(v < 0 ? std::lround(v * 32768.0) : std::lround(v * 32767.0));
}

// 0.5 gives lround(127.5) = 128; values outside 0 to 1 are clamped first.
std::uint8_t Trigger(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0)); }

bool ReadGamepad(std::uint32_t index, EmscriptenGamepadEvent& pad) {
  // Samples every pad afresh on each call; a failed sample, an index past the pad count or a
  // disconnected pad all give false.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return false;
  if (index >= static_cast<std::uint32_t>(emscripten_get_num_gamepads())) return false;
  return emscripten_get_gamepad_status(static_cast<int>(index), &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected;
}

XINPUT_GAMEPAD GamepadFrom(const EmscriptenGamepadEvent& pad) {
  XINPUT_GAMEPAD out{};
  // Pads with more than 16 buttons have the extra ones ignored.
  for (int i = 0; i < std::min<int>(pad.numButtons, std::size(kButtonBits)); ++i) {
    if (pad.digitalButton[i]) out.wButtons |= kButtonBits[i];
  }
  // Index 7 exists only with at least 8 buttons; otherwise both triggers stay 0.
  if (pad.numButtons > 7) {
    out.bLeftTrigger = Trigger(pad.analogButton[6]);
    out.bRightTrigger = Trigger(pad.analogButton[7]);
  }
  // Both sticks need four axes; with fewer, all four thumb values stay 0.
  if (pad.numAxes >= 4) {
    out.sThumbLX = Thumb(pad.axis[0], false);
    out.sThumbLY = Thumb(pad.axis[1], true);
    out.sThumbRX = Thumb(pad.axis[2], false);
    out.sThumbRY = Thumb(pad.axis[3], true);
  }
  return out;
}

class WebRawStateSource : public RawStateSource {
 public:
  bool Open(DeviceKind kind) override {
    EmscriptenGamepadEvent pad;
    // Keyboard and mouse always open; a joystick opens only while pad 0 is connected.
    return kind != DeviceKind::Joystick || ReadGamepad(0, pad);
  }
  void Close(DeviceKind) override {}
  bool IsWindow(WindowHandle window) override { return IsWindowAlive(window); }
  std::uint32_t FocusSerial(WindowHandle window) override {
    // focusGains counts gains of focus, so a changed serial tells a caller that focus came back; 0
    // while unfocused or once the window is gone.
    return IsWindowAlive(window) && web::Input().focused ? web::Input().focusGains : 0;
  }
  bool ReadKeyboard(std::uint8_t (&keys)[kKeyboardStateSize]) override {
    std::memcpy(keys, web::Input().keys, sizeof keys);
    return true;
  }
  bool ReadMouse(MouseTotals& totals) override {
    // The mouse totals are running sums kept by the event callbacks, copied as they stand.
    totals = web::Input().mouse;
    return true;
  }
  bool ReadJoystick(DIJOYSTATE2& state) override {
    EmscriptenGamepadEvent pad;
    if (!ReadGamepad(0, pad)) return false;
    state = DIJOYSTATE2{};
    std::int32_t* axes[] = {&state.lX, &state.lY, &state.lZ, &state.lRx, &state.lRy, &state.lRz};
    // The first six pad axes fill lX to lRz unflipped, unlike ReadController, which turns the Y
    // axes upward.
    for (int i = 0; i < std::min<int>(pad.numAxes, std::size(axes)); ++i) *axes[i] = Thumb(pad.axis[i], false);
    // 0xFFFFFFFF marks every point-of-view hat as centred, since the standard layout reports the
    // D-pad as buttons.
    std::fill(std::begin(state.rgdwPOV), std::end(state.rgdwPOV), 0xFFFFFFFFu);
    for (int i = 0; i < std::min<int>(pad.numButtons, std::size(state.rgbButtons)); ++i) {
      state.rgbButtons[i] = pad.digitalButton[i] ? kDown : 0;
    }
    return true;
  }
  bool ReadController(std::uint32_t userIndex, XINPUT_STATE& state) override {
    EmscriptenGamepadEvent pad;
    if (!ReadGamepad(userIndex, pad)) return false;
    // The pad is read before this range check, so an out-of-range index samples the pads first and
    // then fails.
    if (userIndex >= XUSER_MAX_COUNT) return false;
    const XINPUT_GAMEPAD now = GamepadFrom(pad);
    Slot& slot = slots_[userIndex];
    // The packet number rises only when the state differs from the previous reading, so callers
    // can skip unchanged states; an all-zero first reading leaves it at 0.
    if (std::memcmp(&now, &slot.last, sizeof now) != 0) ++slot.packet;
    slot.last = now;
    state.dwPacketNumber = slot.packet;
    state.Gamepad = now;
    return true;
  }
  void CloseController(std::uint32_t) override {}
  bool CursorPosition(Point& screen) override {
    screen = web::Input().cursor;
    return true;
  }
  // The canvas's place and size on the page; its picture is laid out for the created size.
  bool GetClientArea(WindowHandle window, ClientArea& area) override {
    if (!IsWindowAlive(window)) return false;
    double width = 0, height = 0;
    // The CSS size is the canvas's displayed size, which can differ from the created size that
    // GetCreatedClientSize reports.
    emscripten_get_element_css_size("#canvas", &width, &height);
    const int left = EM_ASM_INT({ return Math.round(Module.canvas.getBoundingClientRect().left); });
    const int top = EM_ASM_INT({ return Math.round(Module.canvas.getBoundingClientRect().top); });
    area.origin = {left, top};
    area.size = {static_cast<std::int32_t>(std::lround(width)), static_cast<std::int32_t>(std::lround(height))};
    // The result is that of GetCreatedClientSize; origin and size are filled in even when it
    // fails.
    return GetCreatedClientSize(window, &area.created.x, &area.created.y);
  }

 private:
  struct Slot {
    std::uint32_t packet = 0;  // counts the readings that changed anything
    XINPUT_GAMEPAD last{};
  };
  // One slot per XInput user index, each keeping its own packet count and last state.
  Slot slots_[XUSER_MAX_COUNT];
};

}  // namespace

// A single function-local instance, so every caller shares its controller slots and packet counts.
RawStateSource& SystemRawStateSource() {
  static WebRawStateSource system;
  return system;
}

}  // namespace platform
