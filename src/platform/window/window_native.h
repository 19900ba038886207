// The SDL window behind a platform window, for the parts of the platform layer that draw into
// it or read input from it. Engine code never includes this.
#pragma once
#include <SDL.h>

#include "platform/window/window.h"

namespace platform {

SDL_Window* NativeWindow(WindowHandle window);

// Starts SDL's video subsystem once; false when no video driver could start.
bool EnsureVideo();

}  // namespace platform
