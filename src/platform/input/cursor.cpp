// Cursor position through the current raw state source, in the client coordinates of the
// window's created size.
#include "platform/input/cursor.h"

#include <cstdint>

namespace platform {

bool GetCursorPos(Point& point) { return CurrentRawStateSource().CursorPosition(point); }

namespace {

// A distance from the client area's edge, in pixels of the area's present size, as the pixel of
// the created size whose stretched picture covers that pixel's centre:
// floor((offset + 1/2) * created / size), rounded down also left of and above the area.
std::int32_t Unstretch(std::int32_t offset, std::int32_t size, std::int32_t created) {
  if (size <= 0) return offset;
  const std::int64_t scaled = (2 * static_cast<std::int64_t>(offset) + 1) * created;
  const std::int64_t divisor = 2 * static_cast<std::int64_t>(size);
  const std::int64_t quotient = scaled / divisor;
  return static_cast<std::int32_t>(quotient * divisor > scaled ? quotient - 1 : quotient);
}

}  // namespace

bool ScreenToClient(WindowHandle window, Point& point) {
  ClientArea area;
  if (!CurrentRawStateSource().GetClientArea(window, area)) return false;
  point.x = Unstretch(point.x - area.origin.x, area.size.x, area.created.x);
  point.y = Unstretch(point.y - area.origin.y, area.size.y, area.created.y);
  return true;
}

}  // namespace platform
