// The plain-OpenGL side of the frame benchmarks: the draws the device makes for one frame,
// captured, then drawn again by the reference drawer on the benchmarks' second window.
#pragma once
#include <benchmark/benchmark.h>

#include <functional>

// Captures the draws `drawFrame` makes on the bench game's device, then times finished frames of
// plain OpenGL drawing them, swapped as well when `present` (as the device's frame is when it
// presents); skips the benchmark when the frame cannot be drawn that way.
void RunFrameReference(benchmark::State& state, const std::function<void()>& drawFrame, bool present);
