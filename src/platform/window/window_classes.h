// The registered window classes, one registry for the desktop's windows and the page's canvas.
#pragma once
#include "platform/window/window.h"

namespace platform {

// The class registered under `name`, or null.
const WindowClass* FindWindowClass(const char* name);

}  // namespace platform
