// The back buffer's size in pixels: the window's client area at start, the camera's viewport,
// the debug text's rectangle and the debug graph's window all share it.
#pragma once

inline constexpr int SCREEN_WIDTH = 1280;
inline constexpr int SCREEN_HEIGHT = 720;
