// The arithmetic of the debug manager's frame-time graph: 256 points across the screen, the
// newest at the right, 10 pixels per millisecond below the middle line.
#pragma once
#include <cstdint>

#include "math/vector2.h"

namespace frame_time_graph {

constexpr int kPointCount = 256;

// Initial diagonal: point i at ((screen width / 256) * i, screen height / 2 + 10 * i).
void Reset(Vector2 (&points)[kPointCount]);

// Whole milliseconds between two counter readings, truncated; 0 for a zero frequency.
std::uint32_t ElapsedMilliseconds(std::int64_t start, std::int64_t stop, std::int64_t frequency);

// Scrolls every y one point to the left, puts the new measurement at the right and lays the
// x coordinates out again.
void Push(Vector2 (&points)[kPointCount], std::uint32_t elapsedMs);

}  // namespace frame_time_graph
