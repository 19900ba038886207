// The game as the benchmarks run it: one manager with its play scene on one offscreen
// 1280 x 720 window, made by the first benchmark that asks and kept for every later run.
#pragma once
#include <cstdint>

#include "platform/window/window.h"

// The colour the renderer clears each frame to, for references that draw the same picture.
inline constexpr std::uint32_t kBenchClearColour = 0xFFC0C0C0;

// False when no offscreen OpenGL device could be made.
bool StartBenchGame();
// A second hidden window of the game window's size, made once, on which the plain-OpenGL
// references make their contexts: the window system keeps a window's slot to the end.
platform::WindowHandle BenchReferenceWindow();
// One tick as the game runs it (the manager's update and draw), waited for until the device has
// drawn it: the offscreen present does not wait for the rasteriser.
void FinishedTick();
