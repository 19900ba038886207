// The mouse cursor's position on the desktop and in a window's client area.
#pragma once
#include "platform/input/raw_state_source.h"
#include "platform/window/window.h"

namespace platform {

// The cursor in desktop coordinates; false (point unchanged) when it cannot be read.
bool GetCursorPos(Point& point);

// Turns a desktop point into the window's client coordinates: negative, or beyond the client
// size, when it lies outside. A window that the window manager has given another size than it
// was created with (maximised) shows its picture stretched, so the point is scaled back to the
// created size. False (point unchanged) when the window is unknown.
bool ScreenToClient(WindowHandle window, Point& point);

}  // namespace platform
