// The page's canvas as the program's one window, and the message queue the page's events fill.
// The canvas's drawing buffer keeps the size the window is created with; the page scales it to
// fit, keeping its aspect, the way the desktop stretches a maximised window's picture.
#include "platform/window/window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/web/web_events.h"
#include "platform/window/window_classes.h"
#include "platform/window/window_record.h"

namespace platform {
namespace {

Window gCanvas;  // the page has one

}  // namespace

// The screen the page is on; browsers do not tell its refresh rate.
bool GetDesktopDisplayMode(DisplayMode* mode) {
  mode->width = EM_ASM_INT({ return screen.width; });
  mode->height = EM_ASM_INT({ return screen.height; });
  mode->refreshRate = 0;
  return true;
}

// The page is the desktop: a window centred on it starts at its corner.
Rect DesktopRect() { return {0, 0, 0, 0}; }

Rect AdjustWindowRect(const Rect& client) { return client; }

WindowHandle CreateWindow(const char* className, const char* title, int, int, int width, int height, std::uint32_t) {
  const WindowClass* windowClass = FindWindowClass(className);
  if (!windowClass || gCanvas.alive) return nullptr;
  emscripten_set_canvas_element_size("#canvas", width, height);
  emscripten_set_window_title(title);
  EM_ASM({ if (Module.windowCreated) Module.windowCreated(); });
  gCanvas = Window{nullptr, windowClass->procedure, windowClass->instance, true, width, height};
  web::ListenForEvents(&gCanvas);
  return &gCanvas;
}

void ShowWindow(WindowHandle) {}

bool DestroyWindow(WindowHandle window) {
  if (!IsWindowAlive(window)) return false;
  window->alive = false;
  window->procedure(window, WM_DESTROY, 0, 0);
  return true;
}

bool PeekMessage(Message& message) {
  return web::Take(message) || TakeQuitMessage(message);
}

// The page's frames pace the loop; nothing here may block the page.
void WaitMessage(std::uint32_t) {}

std::intptr_t DispatchMessage(const Message& message) {
  if (!IsWindowAlive(message.window)) return 0;
  web::SetDispatching(message);
  const std::intptr_t result = message.window->procedure(message.window, message.message, message.wParam, message.lParam);
  web::SetDispatching({});
  return result;
}

bool TicksHeld() { return web::IsModal(); }

void Shutdown() { gCanvas = Window{}; }

}  // namespace platform
