// Cursor position through the current raw state source.
#include "platform/input/cursor.h"

namespace platform {

bool GetCursorPos(Point& point) { return CurrentRawStateSource().CursorPosition(point); }

bool ScreenToClient(WindowHandle window, Point& point) {
  Point origin;
  if (!CurrentRawStateSource().ClientOrigin(window, origin)) return false;
  point.x -= origin.x;
  point.y -= origin.y;
  return true;
}

}  // namespace platform
