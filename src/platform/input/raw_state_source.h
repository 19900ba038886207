// Where the input devices get their raw states from: the system (SDL) by default, or a
// scripted source installed by tests. Nothing else in the engine reads input from SDL.
#pragma once
#include <cstdint>

#include "platform/input/input_states.h"
#include "platform/window/window.h"

namespace platform {

enum class DeviceKind { Keyboard, Mouse, Joystick };

// The mouse as running totals since the source started: a device turns two readings into
// the movement between them, so several mouse devices each see every movement. The totals
// wrap around like unsigned 32-bit counters.
struct MouseTotals {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  std::uint32_t wheel = 0;  // WHEEL_DELTA per notch, away from the user positive
  std::uint8_t buttons[8] = {};
};

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// A window's client area on the desktop: where it starts and its size there, and the size it was
// created with, which its picture is laid out for and stretched from.
struct ClientArea {
  Point origin;
  Point size;
  Point created;
};

class RawStateSource {
 public:
  virtual ~RawStateSource() = default;

  // Opens the system's first device of this kind for one more user; false when there is none.
  virtual bool Open(DeviceKind kind) = 0;
  virtual void Close(DeviceKind kind) = 0;

  // Whether the handle names a live window of this program.
  virtual bool IsWindow(WindowHandle window) = 0;
  // 0 while the window lacks input focus; otherwise a number that changes each time it gains
  // focus, so a device can tell that focus was lost and regained between two reads.
  virtual std::uint32_t FocusSerial(WindowHandle window) = 0;

  // Raw states; false when the device cannot be read (unplugged).
  virtual bool ReadKeyboard(std::uint8_t (&keys)[kKeyboardStateSize]) = 0;
  virtual bool ReadMouse(MouseTotals& totals) = 0;
  virtual bool ReadJoystick(DIJOYSTATE2& state) = 0;
  // The controller at a user index; false when none is connected there.
  virtual bool ReadController(std::uint32_t userIndex, XINPUT_STATE& state) = 0;
  // Lets go of what reads at a user index hold open; the next read takes it again.
  virtual void CloseController(std::uint32_t userIndex) = 0;

  // Cursor in desktop coordinates, and where a window's client area lies on the desktop.
  virtual bool CursorPosition(Point& screen) = 0;
  virtual bool GetClientArea(WindowHandle window, ClientArea& area) = 0;
};

// The system's own source: SDL's on the desktop, the page's events in the browser.
RawStateSource& SystemRawStateSource();

// The source in use: the installed one, or the system's.
RawStateSource& CurrentRawStateSource();

// Installs a source (tests); null goes back to the system's. Devices keep the source they
// were created with, so swap sources only while no device exists.
void SetRawStateSource(RawStateSource* source);

}  // namespace platform
