// The browser's input as the platform keeps it: the message queue the window's loop takes from,
// and the keyboard, mouse and focus states the input devices read. Filled by the page's event
// callbacks between frames.
#pragma once
#include <cstdint>

#include "platform/input/input_states.h"
#include "platform/input/raw_state_source.h"
#include "platform/window/window.h"

namespace platform::web {

struct WebInput {
  std::uint8_t keys[kKeyboardStateSize] = {};  // 0x80 while down, by DirectInput key code
  MouseTotals mouse;
  Point cursor;  // page coordinates
  std::uint32_t focusGains = 1;
  bool focused = true;
};

// Starts delivering the page's key, mouse, wheel and focus events for the canvas's window.
void ListenForEvents(WindowHandle window);
WebInput& Input();
// A message for the loop; false when the queue is full and it was dropped.
bool Post(const Message& message);
bool Take(Message& message);

// The message being dispatched (WM_NULL outside a dispatch): a question asked while handling it
// dispatches it again once answered.
const Message& Dispatching();
void SetDispatching(const Message& message);

// While an in-page box asks its question the game neither hears keys nor ticks.
void SetModal(bool modal);
bool IsModal();

// The DirectInput code and the virtual-key code of a key by its DOM `code` ("KeyW", "Enter");
// 0 for keys without one.
std::uint8_t DikFromDomCode(const char* code);
std::uintptr_t VirtualKeyFromDomCode(const char* code);

}  // namespace platform::web
