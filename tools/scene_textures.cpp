// The two grounds and the graph backdrop, built from functions of (u, v) only, with tileable
// noise, so the grounds repeat without seams.
#include "scene_textures.h"

#include <cmath>

#include "gen_math.h"

namespace gen {
namespace {

// Distance between two points of the unit square when its edges wrap around; the x and y
// weights squash circles into ellipses.
float WrapDistance(float u, float v, float pu, float pv, float wx = 1, float wy = 1) {
  const float du = std::fabs(u - pu) - std::floor(std::fabs(u - pu) + 0.5f);
  const float dv = std::fabs(v - pv) - std::floor(std::fabs(v - pv) + 0.5f);
  return std::sqrt(du * du * wx + dv * dv * wy);
}

// Small pebbles and shell chips scattered with wrap-around, so they tile with the sand.
Rgb Pebbles(float u, float v, Rgb sand) {
  constexpr int kCount = 16;
  for (int k = 0; k < kCount; ++k) {
    const float pu = Hash01(k, 0, 0, 71), pv = Hash01(k, 1, 0, 71);
    const float radius = (1.6f + 2.6f * Hash01(k, 2, 0, 71)) / 256.0f;
    const float q = WrapDistance(u, v, pu, pv, 0.8f, 1.2f) / radius;
    const float qShadow = WrapDistance(u, v, pu + 0.6f * radius, pv + 0.6f * radius) / radius;
    if (qShadow < 1.3f) sand = sand * (1 - 0.25f * SmoothStep(1.3f, 0.7f, qShadow));
    if (q > 1) continue;
    const float tone = Hash01(k, 3, 0, 71);
    const Rgb stone = tone < 0.3f ? Rgb8(250, 236, 226) : MixRgb(Rgb8(132, 120, 106), Rgb8(176, 160, 138), tone);
    sand = MixRgb(sand, stone * (1.08f - 0.25f * q), SmoothStep(1.0f, 0.75f, q));
  }
  return sand;
}

float GridLine(float distance, float panelPixels) {
  return SmoothStep(1.3f, 0.45f, distance * panelPixels);
}

}  // namespace

Image FieldTexture() {
  Image image(256, 256);
  image.Fill([](float u, float v) {
    const Rgb light = Rgb8(226, 206, 160), dark = Rgb8(184, 158, 114);
    const float tone = TileFbm(u, v, 4, 4, 5, 61);
    const float warp = TileFbm(u, v, 3, 3, 3, 67) - 0.5f;
    const float ripple = 0.5f + 0.5f * std::sin(2 * kPi * (3 * v + 0.9f * warp));
    const float grain = Hash01(static_cast<int>(u * 256), static_cast<int>(v * 256), 0, 73) - 0.5f;
    Rgb c = MixRgb(light, dark, Clamp01((tone - 0.3f) * 2.2f));
    c = c * (0.93f + 0.1f * ripple * ripple + 0.06f * grain);
    return Pebbles(u, v, c);
  });
  return image;
}

Image GroundTexture() {
  Image image(256, 256);
  image.Fill([](float u, float v) {
    const Rgb earth = Rgb8(118, 92, 62), darkEarth = Rgb8(82, 62, 42);
    const Rgb grass = Rgb8(92, 126, 58), darkGrass = Rgb8(58, 88, 40);
    const float soil = TileFbm(u, v, 4, 4, 5, 81);
    const float cover = SmoothStep(0.45f, 0.6f, TileFbm(u, v, 2, 2, 4, 83));
    const float blades = TileFbm(u, v, 32, 32, 2, 87);
    const float grain = Hash01(static_cast<int>(u * 256), static_cast<int>(v * 256), 0, 89) - 0.5f;
    const Rgb ground = MixRgb(earth, darkEarth, Clamp01((soil - 0.35f) * 2.5f));
    const Rgb turf = MixRgb(grass, darkGrass, Clamp01((blades - 0.3f) * 2.5f));
    return MixRgb(ground, turf, cover) * (0.95f + 0.1f * grain);
  });
  return image;
}

Image BackgroundTexture() {
  // The graph picture is the 1280 x 720 screen shown on a 384 x 216 panel: its base line is
  // at y 360 and each millisecond is 10 pixels lower; one sample every 5 pixels across.
  constexpr float kPanelWidth = 384, kPanelHeight = 216, kScreenHeight = 720;
  Image image(512, 512);
  image.Fill([&](float u, float v) {
    Rgb c = MixRgb(Rgb8(22, 28, 42), Rgb8(10, 13, 21), v);
    const float y = v * kScreenHeight;
    const float minorRow = std::fabs(std::remainder(y - 360, 50.0f)) / kScreenHeight;
    const float majorRow = std::fabs(std::remainder(y - 360, 100.0f)) / kScreenHeight;
    const float minorColumn = std::fabs(std::remainder(u, 1.0f / 32)), majorColumn = std::fabs(std::remainder(u, 1.0f / 8));
    c = MixRgb(c, Rgb8(28, 36, 52), std::max(GridLine(minorRow, kPanelHeight), GridLine(minorColumn, kPanelWidth)));
    c = MixRgb(c, Rgb8(40, 52, 74), std::max(GridLine(majorRow, kPanelHeight), GridLine(majorColumn, kPanelWidth)));
    c = MixRgb(c, Rgb8(74, 98, 130), GridLine(std::fabs(y - 360) / kScreenHeight, kPanelHeight));
    c = MixRgb(c, Rgb8(104, 80, 34), GridLine(std::fabs(y - 520) / kScreenHeight, kPanelHeight));
    const float dx = u - 0.5f, dy = v - 0.5f;
    return c * (1 - 0.5f * (dx * dx + dy * dy));
  });
  return image;
}

Image CarTexture() {
  Image image(256, 128);
  image.Fill([](float u, float v) {
    const float x = u * 2, y = v;  // x in [0, 2), y down in [0, 1)
    const auto inside = [&](float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; };
    for (float cx : {0.5f, 1.5f}) {
      if (inside(cx, 0.78f, 0.06f)) return Rgb8(180, 180, 186);  // hub
      if (inside(cx, 0.78f, 0.16f)) return Rgb8(28, 28, 30);     // tyre
    }
    const bool cabin = y > 0.28f && y < 0.5f && x > 0.55f + 0.5f * (0.5f - y) && x < 1.5f - 0.3f * (0.5f - y);
    const bool windows = cabin && y > 0.32f && x > 0.7f + 0.5f * (0.5f - y) && x < 1.42f - 0.3f * (0.5f - y) &&
                         std::fabs(x - 1.05f) > 0.03f;
    if (windows) return MixRgb(Rgb8(150, 200, 230), Rgb8(220, 240, 250), 1 - (y - 0.32f) * 5);
    if (cabin || (y >= 0.5f && y < 0.78f && x > 0.2f && x < 1.85f)) {
      return MixRgb(Rgb8(220, 40, 40), Rgb8(150, 20, 24), SmoothStep(0.5f, 0.78f, y));
    }
    return MixRgb(Rgb8(236, 238, 240), Rgb8(200, 204, 208), y);
  });
  return image;
}

}  // namespace gen
