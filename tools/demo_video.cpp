// Frames of the demo video, drawn with integer arithmetic only so every run gives the same
// bytes, and their encoding through the platform's video writer.
#include "demo_video.h"

#include <cstdint>
#include <vector>

#include "platform/media/video_writer.h"

namespace gen {
namespace {

constexpr int kPitch = kDemoVideoWidth * 3;

struct Canvas {
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(static_cast<std::size_t>(kPitch) * kDemoVideoHeight);
  void Put(int x, int y, int r, int g, int b) {
    if (x < 0 || y < 0 || x >= kDemoVideoWidth || y >= kDemoVideoHeight) return;
    std::uint8_t* p = &bytes[static_cast<std::size_t>(y) * kPitch + static_cast<std::size_t>(x) * 3];
    p[0] = static_cast<std::uint8_t>(b), p[1] = static_cast<std::uint8_t>(g), p[2] = static_cast<std::uint8_t>(r);
  }
  void Rect(int x0, int y0, int w, int h, int r, int g, int b) {
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) Put(x, y, r, g, b);
    }
  }
};

// A triangle wave from 0 to span and back over 2 * span steps.
int Bounce(int t, int span) {
  const int phase = t % (2 * span);
  return phase < span ? phase : 2 * span - phase;
}

void DrawBackground(Canvas& c, int frame) {
  for (int y = 0; y < kDemoVideoHeight; ++y) {
    for (int x = 0; x < kDemoVideoWidth; ++x) {
      const int wave = (x + y + frame * 4) % 192;
      c.Put(x, y, 20 + wave / 6, 30 + y / 4, 70 + wave / 3);
    }
  }
}

void DrawShapes(Canvas& c, int frame) {
  // A disc crossing from left to right, a square bouncing up and down.
  const int cx = frame * (kDemoVideoWidth + 40) / kDemoVideoFrames - 20, cy = 96, radius = 18;
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) c.Put(x, y, 250, 200, 40);
    }
  }
  c.Rect(140, 30 + Bounce(frame * 5, 80), 28, 28, 60, 220, 120);
}

// Seven segments a to g, as bits 0 to 6.
constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void DrawDigit(Canvas& c, int x, int y, int digit) {
  constexpr int w = 12, h = 10, t = 3;  // segment length, half height, thickness
  const int bits = kSegments[digit];
  const int rects[7][4] = {{x, y, w, t},          {x + w - t, y, t, h},     {x + w - t, y + h, t, h},
                           {x, y + 2 * h - t, w, t}, {x, y + h, t, h},      {x, y, t, h},
                           {x, y + h - 1, w, t}};
  for (int s = 0; s < 7; ++s) {
    if (bits & (1 << s)) c.Rect(rects[s][0], rects[s][1], rects[s][2], rects[s][3], 255, 255, 255);
  }
}

void DrawCounter(Canvas& c, int frame) {
  c.Rect(4, 4, 54, 28, 0, 0, 0);
  DrawDigit(c, 9, 8, frame / 100 % 10);
  DrawDigit(c, 25, 8, frame / 10 % 10);
  DrawDigit(c, 41, 8, frame % 10);
}

}  // namespace

bool WriteDemoVideo(const std::string& path) {
  platform::media::VideoWriter writer;
  if (!writer.Open(path.c_str(), kDemoVideoWidth, kDemoVideoHeight, kDemoVideoFps, 5)) return false;
  for (int frame = 0; frame < kDemoVideoFrames; ++frame) {
    Canvas canvas;
    DrawBackground(canvas, frame);
    DrawShapes(canvas, frame);
    DrawCounter(canvas, frame);
    if (!writer.AddFrame(canvas.bytes.data(), kPitch)) return false;
  }
  return writer.Close();
}

}  // namespace gen
