// Effect pictures, each a function of the polar position around the picture's centre
// (r = 1 at the middle of an edge).
#include "effect_textures.h"

#include <cmath>

#include "gen_math.h"

namespace gen {
namespace {

struct Polar {
  float x, y, r, angle;
};

float Gauss(float x, float width) { return std::exp(-(x * x) / (width * width)); }

// Thin rays at `count` evenly spaced angles, fading with distance.
float Rays(const Polar& p, int count, float offset, float width, float length) {
  const float sector = 2 * kPi / count;
  const float a = std::remainder(p.angle - offset, sector);
  return Gauss(p.r * std::sin(a), width) * Gauss(p.r, length) * (std::cos(a) > 0 ? 1.0f : 0.0f);
}

float Ring(float r, float radius, float width) { return Gauss(r - radius, width); }

Rgb Hue(float h) {
  auto channel = [h](float shift) { return Clamp01(std::fabs(std::fmod(h * 6 + shift, 6.0f) - 3) - 1); };
  return {channel(0), channel(4), channel(2)};
}

// Short radial streaks at hashed angles and distances: sparks flying out, brightest at
// their outer end.
float Sparks(const Polar& p, int count, std::uint32_t seed) {
  float sum = 0;
  for (int k = 0; k < count; ++k) {
    const float angle = 2 * kPi * Hash01(k, 0, 0, seed);
    const float start = 0.15f + 0.45f * Hash01(k, 1, 0, seed), length = 0.08f + 0.18f * Hash01(k, 2, 0, seed);
    const float along = p.x * std::cos(angle) + p.y * std::sin(angle);
    const float across = -p.x * std::sin(angle) + p.y * std::cos(angle);
    const float t = (along - start) / length;
    if (t < 0 || t > 1) continue;
    sum += Gauss(across, 0.008f + 0.012f * t) * t * (0.6f + 0.4f * Hash01(k, 3, 0, seed));  // bright head, fading tail
  }
  return sum;
}

Rgb Effect(int index, const Polar& p) {
  const Rgb white{1, 1, 1};
  switch (index) {
    case 0:  // warm spark: hot core, golden halo, long cross rays and short diagonals
      return white * (Gauss(p.r, 0.1f) + 0.5f * Rays(p, 4, 0, 0.018f, 0.7f) + 0.3f * Rays(p, 4, kPi / 4, 0.014f, 0.35f)) +
             Rgb{1, 0.74f, 0.38f} * (0.6f * Gauss(p.r, 0.38f));
    case 1:  // cyan orb
      return white * Gauss(p.r, 0.12f) + Rgb{0.25f, 0.8f, 1} * (0.75f * Gauss(p.r, 0.42f));
    case 2:  // pink orb with a faint rim
      return white * (0.8f * Gauss(p.r, 0.1f)) + Rgb{1, 0.3f, 0.75f} * (0.6f * Gauss(p.r, 0.38f) + 0.35f * Ring(p.r, 0.55f, 0.06f));
    case 3:  // green shock ring
      return Rgb{0.35f, 1, 0.45f} * (0.9f * Ring(p.r, 0.6f, 0.07f) + 0.25f * Gauss(p.r, 0.45f)) + white * (0.4f * Ring(p.r, 0.6f, 0.02f));
    case 4:  // blue four-point star
      return white * (0.9f * Gauss(p.r, 0.07f) + 0.7f * Rays(p, 4, kPi / 4, 0.02f, 0.75f)) +
             Rgb{0.3f, 0.5f, 1} * (0.7f * Rays(p, 4, kPi / 4, 0.06f, 0.6f) + 0.4f * Gauss(p.r, 0.3f));
    case 5:  // golden sparks
      return Rgb{1, 0.8f, 0.3f} * (1.2f * Sparks(p, 26, 5) + 0.35f * Gauss(p.r, 0.25f)) + white * (0.6f * Gauss(p.r, 0.06f));
    case 6: {  // orange ring of beads
      const float beads = std::pow(0.5f + 0.5f * std::cos(10 * p.angle), 8.0f);
      return Rgb{1, 0.55f, 0.15f} * (Ring(p.r, 0.55f, 0.05f) * (0.3f + 0.9f * beads) + 0.2f * Gauss(p.r, 0.3f));
    }
    case 7:  // violet six-ray flare
      return white * (0.8f * Gauss(p.r, 0.08f)) + Rgb{0.7f, 0.35f, 1} * (0.8f * Rays(p, 6, 0, 0.03f, 0.7f) + 0.45f * Gauss(p.r, 0.35f));
    case 8: {  // flame puff: a ragged glow graded from deep red through orange to a yellow core
      const float u = 0.5f + 0.5f * p.x, v = 0.5f + 0.5f * p.y;
      const float radius = 0.42f + 0.3f * (TileFbm(u, v, 3, 3, 3, 8) - 0.5f);
      const float heat = Clamp01(Gauss(p.r, radius) * (0.55f + 0.9f * TileFbm(u, v, 6, 6, 4, 9)));
      const Rgb ramp = heat < 0.5f ? MixRgb(Rgb{0.7f, 0.08f, 0.02f}, Rgb{1, 0.5f, 0.1f}, heat * 2)
                                   : MixRgb(Rgb{1, 0.5f, 0.1f}, Rgb{1, 0.95f, 0.7f}, heat * 2 - 1);
      return ramp * heat;
    }
    case 9: {  // bubble: thin rim, faint fill, highlight at the upper left
      const float highlight = Gauss(p.r - 0.5f, 0.06f) * Gauss(std::remainder(p.angle + 2.3f, 2 * kPi), 0.45f);
      return Rgb{0.55f, 0.85f, 1} * (0.8f * Ring(p.r, 0.68f, 0.035f) + 0.12f * SmoothStep(0.7f, 0.3f, p.r)) + white * (0.8f * highlight);
    }
    case 10: {  // lime starburst of many uneven rays
      float rays = 0;
      for (int k = 0; k < 24; ++k) {
        const Polar turned{p.x, p.y, p.r, p.angle - 2 * kPi * Hash01(k, 0, 0, 10)};
        rays += Rays(turned, 1, 0, 0.012f, 0.3f + 0.45f * Hash01(k, 1, 0, 10));
      }
      return Rgb{0.7f, 1, 0.25f} * (0.55f * rays + 0.3f * Gauss(p.r, 0.25f)) + white * Gauss(p.r, 0.07f);
    }
    case 11:  // rainbow ring
      return Hue(p.angle / (2 * kPi) + 0.5f) * (0.9f * Ring(p.r, 0.55f, 0.08f)) + white * (0.25f * Gauss(p.r, 0.2f));
    default: {  // pale smoke puff
      const float cloud = TileFbm(p.x * 0.5f + 0.5f, p.y * 0.5f + 0.5f, 4, 4, 5, 12);
      return Rgb{0.75f, 0.85f, 1} * (Clamp01((cloud - 0.3f) * 1.8f) * SmoothStep(0.8f, 0.2f, p.r) * 0.85f);
    }
  }
}

}  // namespace

Image EffectTexture(int index) {
  Image image(256, 256);
  image.Fill([index](float u, float v) {
    const float x = 2 * u - 1, y = 2 * v - 1;
    const Polar p{x, y, std::sqrt(x * x + y * y), std::atan2(y, x)};
    // Everything ends inside the inscribed circle: the corners and edges stay black.
    return Effect(index, p) * (1 - SmoothStep(0.8f, 0.96f, p.r));
  });
  return image;
}

Image SmokeTexture() {
  Image image(128, 128);
  image.Fill([](float u, float v) {
    const float x = 2 * u - 1, y = 2 * v - 1;
    return Rgb{1, 1, 1} * SmoothStep(0.92f, 0.0f, std::sqrt(x * x + y * y));
  });
  return image;
}

}  // namespace gen
