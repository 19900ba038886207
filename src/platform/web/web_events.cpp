// The page's events, taken as the browser delivers them between frames. Key messages are queued
// in order like the desktop's event queue; states are kept for the devices to read each tick.
#include "platform/web/web_events.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace platform::web {
namespace {

constexpr std::size_t kQueueSize = 256;

struct EventState {
  WindowHandle window = nullptr;
  std::array<Message, kQueueSize> queue{};
  std::size_t head = 0;  // next to take
  std::size_t count = 0;
  WebInput input;
  bool modal = false;
  Message dispatching;
};

EventState gEvents;

constexpr const char* kCanvas = "#canvas";

// A key let go where the page does not see it (another window, a box over the game) never
// reports its release.
void ReleaseAllKeys() { std::fill(std::begin(gEvents.input.keys), std::end(gEvents.input.keys), std::uint8_t{0}); }

bool IsFunctionKey(std::string_view code) { return code.size() >= 2 && code[0] == 'F' && code[1] >= '0' && code[1] <= '9'; }

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
  if (gEvents.modal) return false;
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (const std::uint8_t dik = DikFromDomCode(event->code)) gEvents.input.keys[dik] = down ? 0x80 : 0;
  if (!event->repeat || !down) {
    Post({gEvents.window, down ? WM_KEYDOWN : WM_KEYUP, VirtualKeyFromDomCode(event->code), 0});
  }
  // The page keeps its function keys (reload, developer tools); the game's keys do not scroll it.
  return !IsFunctionKey(event->code);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
  MouseTotals& mouse = gEvents.input.mouse;
  gEvents.input.cursor = {static_cast<std::int32_t>(event->clientX), static_cast<std::int32_t>(event->clientY)};
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    mouse.x += static_cast<std::uint32_t>(event->movementX);
    mouse.y += static_cast<std::uint32_t>(event->movementY);
    Post({gEvents.window, WM_MOUSEMOVE, 0, 0});
    return false;
  }
  if (event->button < 0 || event->button > 4) return false;
  // DOM buttons: 0 left, 1 middle, 2 right; DirectInput's: 0 left, 1 right, 2 middle.
  static constexpr int kButtonIndex[] = {0, 2, 1, 3, 4};
  mouse.buttons[kButtonIndex[event->button]] = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? 0x80 : 0;
  return true;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
  // One notch away from the user scrolls up (negative deltaY) and counts +120.
  if (event->deltaY != 0) gEvents.input.mouse.wheel += event->deltaY < 0 ? 120u : static_cast<std::uint32_t>(-120);
  return true;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
  const bool focused = type == EMSCRIPTEN_EVENT_FOCUS;
  if (focused && !gEvents.input.focused) ++gEvents.input.focusGains;
  gEvents.input.focused = focused;
  if (!focused) ReleaseAllKeys();
  return false;
}

}  // namespace

void ListenForEvents(WindowHandle window) {
  gEvents.window = window;
  const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(page, nullptr, true, OnKey);
  emscripten_set_keyup_callback(page, nullptr, true, OnKey);
  emscripten_set_mousemove_callback(page, nullptr, true, OnMouse);
  emscripten_set_mousedown_callback(kCanvas, nullptr, true, OnMouse);
  emscripten_set_mouseup_callback(page, nullptr, true, OnMouse);
  emscripten_set_wheel_callback(kCanvas, nullptr, true, OnWheel);
  emscripten_set_focus_callback(page, nullptr, true, OnFocus);
  emscripten_set_blur_callback(page, nullptr, true, OnFocus);
}

WebInput& Input() { return gEvents.input; }

bool Post(const Message& message) {
  if (gEvents.count == kQueueSize) return false;
  gEvents.queue[(gEvents.head + gEvents.count) % kQueueSize] = message;
  ++gEvents.count;
  return true;
}

bool Take(Message& message) {
  if (gEvents.count == 0) return false;
  message = gEvents.queue[gEvents.head];
  gEvents.head = (gEvents.head + 1) % kQueueSize;
  --gEvents.count;
  return true;
}

void SetModal(bool modal) {
  gEvents.modal = modal;
  if (modal) ReleaseAllKeys();
}

bool IsModal() { return gEvents.modal; }

const Message& Dispatching() { return gEvents.dispatching; }

void SetDispatching(const Message& message) { gEvents.dispatching = message; }

}  // namespace platform::web
