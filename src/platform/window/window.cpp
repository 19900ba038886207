// Window classes, windows and the message queue on SDL2. SDL events become messages one by
// one, so a stream of input postpones the tick loop the way a busy message queue does.
#include "platform/window/window.h"

#include <array>
#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/termination.h"
#include "platform/window/window_classes.h"
#include "platform/window/window_record.h"
#include "platform/window/window_native.h"

namespace platform {
namespace {

constexpr int kMaxWindows = 4;

struct WindowSystem {
  std::array<Window, kMaxWindows> windows{};
  SDL_Cursor* crossCursor = nullptr;
};

WindowSystem gSystem;

Window* FreeWindowSlot() {
  for (Window& w : gSystem.windows) {
    if (w.native == nullptr) return &w;
  }
  return nullptr;
}

Window* FromNative(Uint32 windowId) {
  SDL_Window* native = SDL_GetWindowFromID(windowId);
  for (Window& w : gSystem.windows) {
    if (w.native && w.native == native) return &w;
  }
  return nullptr;
}

// Virtual-key code of a key, for the keys whose code the engine looks at.
std::uintptr_t VirtualKey(SDL_Keycode key) {
  if (key == SDLK_ESCAPE) return VK_ESCAPE;
  if (key == SDLK_RETURN || key == SDLK_KP_ENTER) return VK_RETURN;
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<std::uintptr_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<std::uintptr_t>(key);
  return 0;
}

Message Translate(const SDL_Event& event) {
  Message m;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      m.window = FromNative(event.window.windowID);
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) m.message = WM_CLOSE;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      m.window = FromNative(event.key.windowID);
      m.message = event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP;
      m.wParam = VirtualKey(event.key.keysym.sym);
      break;
    case SDL_MOUSEMOTION:
      m.window = FromNative(event.motion.windowID);
      m.message = WM_MOUSEMOVE;
      break;
    default:
      break;
  }
  return m;
}

// SDL picks the window's visual when it is created, so the depth buffer is asked for here:
// 32 bits first, then the best the system has.
// A maximise box needs a resizable window: SDL has no flag for the box alone.
SDL_Window* CreateNativeWindow(const char* title, int left, int top, int width, int height, std::uint32_t style) {
  static constexpr int kDepthSizes[] = {32, 24, 16};
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | ((style & WS_MAXIMIZEBOX) ? SDL_WINDOW_RESIZABLE : 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  for (int depth : kDepthSizes) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    SDL_Window* native = SDL_CreateWindow(title, left, top, width, height, flags);
    if (native) return native;
  }
  Log("window: %s", SDL_GetError());
  return nullptr;
}

// A termination signal ends the program the way a confirmed quit does: each window is
// destroyed, and its procedure's WM_DESTROY posts the quit. Without a window the quit is posted
// here.
void EndOnTerminationRequest() {
  if (!TakeTerminationRequest()) return;
  bool destroyed = false;
  for (Window& w : gSystem.windows) destroyed |= DestroyWindow(&w);
  if (!destroyed) PostQuitMessage(0);
}

}  // namespace

bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Closing the last window is the engine's decision (it asks first), and Ctrl+C and SIGTERM
  // are the platform's own (termination.h), not SDL's quit event.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log("video: %s", SDL_GetError());
    return false;
  }
  return true;
}

SDL_Window* NativeWindow(WindowHandle window) { return window ? window->native : nullptr; }

bool GetDesktopDisplayMode(DisplayMode* mode) {
  SDL_DisplayMode desktop;
  if (!EnsureVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
  *mode = {desktop.w, desktop.h, desktop.refresh_rate};
  return true;
}

Rect DesktopRect() {
  DisplayMode mode;
  if (!GetDesktopDisplayMode(&mode)) return {};
  return {0, 0, mode.width, mode.height};
}

Rect AdjustWindowRect(const Rect& client) { return client; }

WindowHandle CreateWindow(const char* className, const char* title, int left, int top, int width, int height,
                          std::uint32_t style) {
  const WindowClass* windowClass = FindWindowClass(className);
  Window* slot = FreeWindowSlot();
  if (!windowClass || !slot || !EnsureVideo()) return nullptr;
  SDL_Window* native = CreateNativeWindow(title, left, top, width, height, style);
  if (!native) return nullptr;
  if (windowClass->crossCursor) {
    if (!gSystem.crossCursor) gSystem.crossCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    SDL_SetCursor(gSystem.crossCursor);
  }
  *slot = Window{native, windowClass->procedure, windowClass->instance, true, width, height};
  return slot;
}

void ShowWindow(WindowHandle window) {
  if (!IsWindowAlive(window)) return;
  SDL_ShowWindow(window->native);
  SDL_RaiseWindow(window->native);
}

bool DestroyWindow(WindowHandle window) {
  if (!IsWindowAlive(window)) return false;
  window->alive = false;
  window->procedure(window, WM_DESTROY, 0, 0);
  // The native window stays allocated (hidden) until Shutdown: a renderer created on it may
  // still hold a context until the program has torn everything down.
  SDL_HideWindow(window->native);
  return true;
}

bool PeekMessage(Message& message) {
  EndOnTerminationRequest();
  SDL_Event event;
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_PollEvent(&event)) {
    message = Translate(event);
    return true;
  }
  return TakeQuitMessage(message);
}

void WaitMessage(std::uint32_t microseconds) {
  if (QuitPosted()) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
  // The event wait counts whole milliseconds; the part of a millisecond it leaves is slept
  // without watching for events, so a message waits at most that long.
  // A null event leaves the message in the queue for PeekMessage.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_WaitEventTimeout(nullptr, static_cast<int>(microseconds / 1000)) == 1) {
    return;
  }
  std::this_thread::sleep_until(until);
}

std::intptr_t DispatchMessage(const Message& message) {
  if (!IsWindowAlive(message.window)) return 0;
  return message.window->procedure(message.window, message.message, message.wParam, message.lParam);
}

bool TicksHeld() { return false; }

void Shutdown() {
  for (Window& w : gSystem.windows) {
    if (w.native) SDL_DestroyWindow(w.native);
    w = Window{};
  }
  if (gSystem.crossCursor) SDL_FreeCursor(gSystem.crossCursor);
  gSystem.crossCursor = nullptr;
  SDL_Quit();
}

}  // namespace platform
