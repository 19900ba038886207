// The game as the benchmarks run it: one manager with its play scene on one offscreen
// 1280 x 720 window, made by the first benchmark that asks and kept for every later run that
// asks for the same device kind.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/gfx/device_kind.h"
#include "platform/window/window.h"

// The colour the renderer clears each frame to, for references that draw the same picture.
inline constexpr std::uint32_t kBenchClearColour = 0xFFC0C0C0;

// False when no offscreen OpenGL device could be made. A game running on another kind of
// device is ended and started again on this one.
bool StartBenchGame(platform::gfx::DeviceKind kind);
// The same, on the kind TARKVANE_DEVICE names (the fixed-function device without it).
bool StartBenchGame();
// Starts counting what the game device's pipeline does; then reports programs compiled, program
// switches and uniform uploads per iteration as the benchmark's counters.
void StartPipelineCounts();
void ReportPipelineCounts(benchmark::State& state);
// A second hidden window of the game window's size, made once, on which the plain-OpenGL
// references make their contexts: the window system keeps a window's slot to the end.
platform::WindowHandle BenchReferenceWindow();
// One tick as the game runs it (the manager's update and draw), waited for until the device has
// drawn it: the offscreen present does not wait for the rasteriser.
void FinishedTick();
