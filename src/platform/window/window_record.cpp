// The parts of windows and the message queue that do not depend on what shows the window.
#include "platform/window/window_record.h"

namespace platform {

// Holds no data: CurrentInstance always returns the address of the single gModule below, so every
// caller gets the same instance pointer.
struct Module {};

namespace {

Module gModule;
// Only one quit can be pending: a second PostQuitMessage before the first is taken replaces the
// exit code and still yields a single WM_QUIT.
bool gQuitPosted = false;
int gQuitCode = 0;

}  // namespace

InstanceHandle CurrentInstance() { return &gModule; }

bool GetCreatedClientSize(WindowHandle window, int* width, int* height) {
  // A destroyed window answers false even though its record still holds the created sizes.
  if (!IsWindowAlive(window)) return false;
  *width = window->createdWidth;
  *height = window->createdHeight;
  return true;
}

InstanceHandle GetWindowInstance(WindowHandle window) { return window ? window->instance : nullptr; }

// DestroyWindow clears alive before sending WM_DESTROY, so the window already counts as dead
// inside that call.
bool IsWindowAlive(WindowHandle window) { return window && window->alive; }

std::intptr_t DefWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t, std::intptr_t) {
  if (message == WM_CLOSE) DestroyWindow(window);
  return 0;
}

void PostQuitMessage(int exitCode) {
  gQuitPosted = true;
  gQuitCode = exitCode;
}

bool QuitPosted() { return gQuitPosted; }

bool TakeQuitMessage(Message& message) {
  if (!gQuitPosted) return false;
  // Clearing the flag delivers the quit once; PeekMessage asks for it only when SDL has no event
  // waiting.
  gQuitPosted = false;
  // The exit code travels in wParam: PostQuitMessage(3) gives wParam 3.
  message = Message{nullptr, WM_QUIT, static_cast<std::uintptr_t>(gQuitCode), 0};
  return true;
}

}  // namespace platform
