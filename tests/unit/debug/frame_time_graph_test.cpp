// The frame-time graph's arithmetic.
#include <gtest/gtest.h>

#include "debug/frame_time_graph.h"

TEST(FrameTimeGraph, MeasurementScrollsInFromTheRight) {
  Vector2 points[frame_time_graph::kPointCount];
  frame_time_graph::Reset(points);
  EXPECT_EQ(points[0].y, 360.0f);
  EXPECT_EQ(points[255].x, 1275.0f);
  EXPECT_EQ(points[255].y, 360.0f + 2550.0f);

  // 16.7 ms at a 1 MHz counter stores 16 and puts the newest point at 360 + 160.
  const std::uint32_t elapsed = frame_time_graph::ElapsedMilliseconds(1000, 1000 + 16700, 1000000);
  EXPECT_EQ(elapsed, 16u);
  frame_time_graph::Push(points, elapsed);
  EXPECT_EQ(points[255].y, 520.0f);
  EXPECT_EQ(points[254].y, 360.0f + 2550.0f);
  EXPECT_EQ(points[0].y, 370.0f);

  // 255 more stops scroll the initial diagonal out entirely.
  for (int i = 0; i < 255; ++i) frame_time_graph::Push(points, 3);
  for (int i = 0; i < frame_time_graph::kPointCount; ++i) {
    EXPECT_EQ(points[i].x, 5.0f * i);
    EXPECT_EQ(points[i].y, i == 0 ? 520.0f : 390.0f);
  }
  EXPECT_EQ(frame_time_graph::ElapsedMilliseconds(0, 5, 0), 0u);
}
