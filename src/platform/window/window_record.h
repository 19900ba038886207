// What a window is on every platform, the desktop's SDL windows and the page's canvas alike, and
// the quit posted to the message queue. Only the platform's window files include this.
#pragma once
#include "platform/window/window.h"

struct SDL_Window;

namespace platform {

class Window {
 public:
  SDL_Window* native = nullptr;  // the desktop's; the page's canvas has none
  WindowProc procedure = nullptr;
  InstanceHandle instance = nullptr;
  bool alive = false;
  int createdWidth = 0;
  int createdHeight = 0;
};

// True once PostQuitMessage was called and its WM_QUIT not yet taken.
bool QuitPosted();
// The posted WM_QUIT, once, after the queue's other messages.
bool TakeQuitMessage(Message& message);

}  // namespace platform
