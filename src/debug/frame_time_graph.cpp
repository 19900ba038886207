// Graph point arithmetic in integer screen units, as the picture-in-picture window shows it.
#include "debug/frame_time_graph.h"

#include "math/screen_size.h"

namespace frame_time_graph {
namespace {
// Horizontal gap between neighbouring points; on a 1280-wide screen it would be 5, putting point
// 255 at x 1275.
constexpr int kStep = SCREEN_WIDTH / kPointCount;
constexpr int kBaseLine = SCREEN_HEIGHT / 2;
constexpr int kPixelsPerMs = 10;
}  // namespace

void Reset(Vector2 (&points)[kPointCount]) {
  for (int i = 0; i < kPointCount; ++i) {
    points[i].x = static_cast<float>(kStep * i);
    points[i].y = static_cast<float>(kBaseLine + kPixelsPerMs * i);
  }
}

// Ticks are multiplied by 1000 before dividing, so the fraction is cut only once: 2500 ticks at
// 100000 per second give 25.
std::uint32_t ElapsedMilliseconds(std::int64_t start, std::int64_t stop, std::int64_t frequency) {
  if (frequency == 0) return 0;
  return static_cast<std::uint32_t>((stop - start) * 1000 / frequency);
}

void Push(Vector2 (&points)[kPointCount], std::uint32_t elapsedMs) {
  for (int i = 0; i < kPointCount - 1; ++i) points[i].y = points[i + 1].y;
  // The newest point sits kPixelsPerMs pixels per millisecond below the middle line, so 25 ms
  // lands 250 pixels down.
  points[kPointCount - 1].y = static_cast<float>(elapsedMs * kPixelsPerMs + kBaseLine);
  for (int i = 0; i < kPointCount; ++i) points[i].x = static_cast<float>(kStep * i);
}

}  // namespace frame_time_graph
