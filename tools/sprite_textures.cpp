// The sprites' shapes as signed distances (negative inside), turned into colour and an opacity
// that fades over about one pixel so the edges are smooth at any sprite size.
#include "sprite_textures.h"

#include <algorithm>
#include <cmath>

#include "gen_math.h"

namespace gen {
namespace {

// Signed distance from (x, y) to a circle.
float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// Signed distance from (x, y) to a rectangle centred on (cx, cy) with half sizes hx, hy and
// corners rounded by r.
float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::abs(x - cx) - hx + r, qy = std::abs(y - cy) - hy + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance from (x, y) to the triangle a, b, c (any winding).
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
  const float px[3] = {ax, bx, cx}, py[3] = {ay, by, cy};
  float nearest = 1e9f, sign = 1.0f;
  int crossings = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const float ex = px[j] - px[i], ey = py[j] - py[i], wx = x - px[i], wy = y - py[i];
    const float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    nearest = std::min(nearest, std::hypot(wx - ex * t, wy - ey * t));
    if ((py[i] > y) != (py[j] > y) && x < px[i] + (y - py[i]) * ex / ey) ++crossings;
  }
  if (crossings % 2 == 1) sign = -1.0f;
  return sign * nearest;
}

// Coverage of a shape at signed distance d, with an edge one pixel (of `pixel` units) wide.
float Cover(float d, float pixel) { return Clamp01(0.5f - d / pixel); }

}  // namespace

Image MarkerTexture() {
  constexpr int kSize = 128;
  constexpr float kPixel = 1.0f / kSize;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) * kPixel, v = (y + 0.5f) * kPixel;
      const float head = Circle(u, v, 0.5f, 0.36f, 0.3f);
      const float tail = Triangle(u, v, 0.24f, 0.5f, 0.76f, 0.5f, 0.5f, 0.97f);
      const float pin = std::min(head, tail);
      const float shade = 1.0f - 0.35f * Clamp01((u - 0.3f) + (v - 0.2f));  // lit from the upper left
      Rgb colour = Rgb8(255, 184, 40) * shade;
      colour = MixRgb(Rgb8(70, 40, 10), colour, Cover(pin + 0.035f, kPixel));
      colour = MixRgb(colour, Rgb8(255, 255, 245), Cover(Circle(u, v, 0.5f, 0.36f, 0.12f), kPixel));
      image.At(x, y) = colour;
      image.Alpha(x, y) = Cover(pin, kPixel);
    }
  }
  return image;
}

Image PanelTexture() {
  constexpr int kWidth = 256, kHeight = 128;
  constexpr float kPixel = 1.0f / kHeight;
  constexpr float kAspect = static_cast<float>(kWidth) / kHeight;
  const Rgb gauges[3] = {Rgb8(90, 220, 120), Rgb8(250, 200, 60), Rgb8(240, 90, 70)};
  const float lengths[3] = {0.8f, 0.55f, 0.3f};
  Image image(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Units of the panel's height, so corners stay round on the wide picture.
      const float u = (x + 0.5f) * kPixel, v = (y + 0.5f) * kPixel;
      const float outline = RoundedBox(u, v, kAspect / 2, 0.5f, kAspect / 2 - 0.02f, 0.48f, 0.12f);
      Rgb colour = MixRgb(Rgb8(20, 34, 60), Rgb8(10, 16, 30), v);
      float alpha = 0.78f;
      colour = MixRgb(colour, Rgb8(60, 110, 170), Cover(v - 0.24f, kPixel) * 0.8f);  // title strip
      for (int g = 0; g < 3; ++g) {
        const float cy = 0.45f + 0.16f * static_cast<float>(g);
        const float track = RoundedBox(u, v, kAspect / 2, cy, kAspect / 2 - 0.14f, 0.045f, 0.045f);
        const float fill = kAspect * lengths[g];
        const float bar = std::max(track, u - (0.12f + (fill - 0.24f)));
        colour = MixRgb(colour, Rgb8(40, 52, 80), Cover(track, kPixel));
        colour = MixRgb(colour, gauges[g], Cover(bar, kPixel));
        alpha = std::max(alpha, Cover(track, kPixel));
      }
      const float rim = std::abs(outline + 0.02f) - 0.012f;
      colour = MixRgb(colour, Rgb8(170, 215, 255), Cover(rim, kPixel));
      alpha = std::max(alpha, Cover(rim, kPixel));
      image.At(x, y) = colour;
      image.Alpha(x, y) = alpha * Cover(outline, kPixel);
    }
  }
  return image;
}

Image IconTexture() {
  constexpr int kSize = 128;
  constexpr float kPixel = 1.0f / kSize;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float u = (x + 0.5f) * kPixel, v = (y + 0.5f) * kPixel;
      const float dial = Circle(u, v, 0.5f, 0.5f, 0.47f);
      Rgb colour = MixRgb(Rgb8(235, 240, 245), Rgb8(190, 200, 215), Clamp01(std::hypot(u - 0.5f, v - 0.5f) * 2));
      for (int tick = 0; tick < 8; ++tick) {
        const float angle = static_cast<float>(tick) * kPi / 4;
        const float tx = 0.5f + 0.38f * std::sin(angle), ty = 0.5f - 0.38f * std::cos(angle);
        colour = MixRgb(colour, Rgb8(60, 70, 90), Cover(Circle(u, v, tx, ty, tick % 2 ? 0.015f : 0.03f), kPixel));
      }
      const float north = Triangle(u, v, 0.42f, 0.5f, 0.58f, 0.5f, 0.5f, 0.14f);
      const float south = Triangle(u, v, 0.42f, 0.5f, 0.58f, 0.5f, 0.5f, 0.86f);
      colour = MixRgb(colour, Rgb8(220, 40, 40), Cover(north, kPixel));
      colour = MixRgb(colour, Rgb8(50, 60, 80), Cover(south, kPixel));
      colour = MixRgb(colour, Rgb8(30, 30, 40), Cover(Circle(u, v, 0.5f, 0.5f, 0.04f), kPixel));
      const float rim = std::abs(dial + 0.03f) - 0.03f;
      colour = MixRgb(colour, Rgb8(40, 60, 100), Cover(rim, kPixel));
      image.At(x, y) = colour;
      image.Alpha(x, y) = Cover(dial, kPixel);
    }
  }
  return image;
}

}  // namespace gen
