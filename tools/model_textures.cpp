// Model textures. Colours are chosen for the play scene's warm directional light (red 0.6,
// green and blue 0.4), which darkens green and blue more than red.
#include "model_textures.h"

#include <cmath>
#include <vector>

#include "gen_math.h"
#include "octopus_model.h"
#include "figure_model.h"
#include "scallop_model.h"

namespace gen {
namespace {

// Octopus skin: coral base over tileable noise with (pu, pv) cells across the unit square,
// darker blotches (spots warped by noise) and small pale speckles.
Rgb MottledSkin(float u, float v, int pu, int pv, std::uint32_t seed) {
  const Rgb light = Rgb8(255, 132, 108), dark = Rgb8(214, 72, 78), blotch = Rgb8(172, 48, 64), speck = Rgb8(255, 200, 176);
  const float broad = TileFbm(u, v, pu, pv, 4, seed);
  const float wu = u + 0.6f / pu * (TileFbm(u, v, pu, pv, 3, seed + 3) - 0.5f);
  const float wv = v + 0.6f / pv * (TileFbm(u, v, pu, pv, 3, seed + 5) - 0.5f);
  const float blotches = Spots(wu, wv, pu, pv, 0.45f, seed + 7);
  const float specks = Spots(u, v, 4 * pu, 4 * pv, 0.16f, seed + 13);
  Rgb c = MixRgb(light, dark, Clamp01((broad - 0.3f) * 2.5f));
  c = MixRgb(c, blotch, 0.6f * blotches);
  return MixRgb(c, speck, 0.5f * specks);
}

Rgb OctopusHead(float u, float v) {
  const Rgb belly = Rgb8(255, 196, 176);
  const float lat = Clamp01((v - 0.01f) / 0.47f);  // 0 at the crown, 1 at the neck
  // Toward the crown every column meets in one point: fade the pattern to its mean there.
  Rgb c = MixRgb(Rgb8(232, 100, 92), MottledSkin(u, v, 10, 10, 11), SmoothStep(0.02f, 0.16f, lat));
  c = c * (0.85f + 0.15f * SmoothStep(0.0f, 0.35f, lat));
  return MixRgb(c, belly, 0.8f * SmoothStep(0.62f, 1.0f, lat));
}

struct Sucker {
  float along, around, halfAlong, halfAround;
};

// Two staggered rows along the underside; each sucker is 0.6 arm radii wide on the model,
// so in texture space it narrows along the arm toward the tip but keeps its width around it.
std::vector<Sucker> ArmSuckers() {
  std::vector<Sucker> suckers;
  int k = 0;
  for (float t = 0.05f; t < 0.985f; ++k) {
    const float diameter = 0.6f * OctopusArmRadius(t);
    const float halfAround = 0.5f * diameter / (2 * kPi * 1.05f * OctopusArmRadius(t));
    suckers.push_back({t, 0.5f + (k % 2 ? 1.0f : -1.0f) * halfAround * 1.04f, 0.5f * diameter / kOctopusArmLength, halfAround});
    t += 0.52f * diameter / kOctopusArmLength;
  }
  return suckers;
}

Rgb OctopusArm(float u, float v, const std::vector<Sucker>& suckers) {
  const Rgb under = Rgb8(255, 206, 186), rim = Rgb8(255, 228, 212), hole = Rgb8(222, 120, 128);
  const float t = Clamp01((u - 0.01f) / 0.98f);
  const float around = Clamp01((v - 0.51f) / 0.48f);  // 0 and 1 on the back, 0.5 underneath
  const float underside = 1 - SmoothStep(0.15f, 0.26f, std::fabs(around - 0.5f));
  Rgb c = MottledSkin(t, around, 24, 6, 23);
  c = MixRgb(c, under, 0.35f * SmoothStep(0.55f, 1.0f, t));
  c = MixRgb(c, under, underside);
  for (const Sucker& s : suckers) {
    const float da = (t - s.along) / s.halfAlong, dr = (around - s.around) / s.halfAround;
    const float q = std::sqrt(da * da + dr * dr);
    if (q > 1.2f) continue;
    c = c * (1 - 0.18f * SmoothStep(0.85f, 1.0f, q) * SmoothStep(1.2f, 1.0f, q));  // soft outline
    c = MixRgb(c, rim, SmoothStep(1.0f, 0.85f, q));
    c = MixRgb(c, hole, 0.8f * SmoothStep(0.5f, 0.32f, q));
  }
  return c;
}

// Upper valve: cream beak, golden body with coral rays and growth bands, ribs lighter
// on their crests. `across` and `t` are the mesh's fan coordinates.
Rgb UpperValve(float across, float t) {
  const Rgb beak = Rgb8(255, 240, 214), gold = Rgb8(255, 206, 104), coral = Rgb8(248, 128, 76), ray = Rgb8(226, 88, 66);
  const float warp = TileFbm(across, t, 4, 4, 3, 41) - 0.5f;
  const float rib = 0.5f + 0.5f * std::cos(2 * kPi * across * kScallopRibs);
  const float rays = SmoothStep(0.55f, 0.9f, 0.5f + 0.5f * std::cos(2 * kPi * (across * 5 + 0.6f * warp)));
  const float bands = SmoothStep(0.2f, 0.8f, 0.5f + 0.5f * std::sin(2 * kPi * (t * 3.4f + 0.8f * warp)));
  const float growth = SmoothStep(0.82f, 0.98f, 0.5f + 0.5f * std::cos(2 * kPi * (t * 22 + 1.5f * warp)));
  Rgb c = MixRgb(gold, coral, 0.55f * bands);
  c = MixRgb(c, ray, 0.5f * rays * SmoothStep(0.15f, 0.5f, t));
  c = MixRgb(beak, c, SmoothStep(0.04f, 0.3f, t));
  c = c * (0.86f + 0.22f * rib) * (1 - 0.12f * growth * t);
  return MixRgb(c, beak, 0.35f * SmoothStep(0.9f, 1.0f, t));  // the worn, paler lip
}

Rgb LowerValve(float across, float t) {
  const Rgb cream = Rgb8(252, 244, 228), blush = Rgb8(248, 214, 186);
  const float warp = TileFbm(across, t, 4, 4, 3, 43) - 0.5f;
  const float rib = 0.5f + 0.5f * std::cos(2 * kPi * across * kScallopRibs);
  const float growth = SmoothStep(0.8f, 0.98f, 0.5f + 0.5f * std::cos(2 * kPi * (t * 18 + warp)));
  Rgb c = MixRgb(cream, blush, 0.5f * SmoothStep(0.3f, 1.0f, t));
  return c * (0.92f + 0.1f * rib) * (1 - 0.08f * growth);
}

}  // namespace

Image OctopusSkinTexture() {
  Image image(512, 512);
  const std::vector<Sucker> suckers = ArmSuckers();
  image.Fill([&](float u, float v) { return v < 0.5f ? OctopusHead(u, v) : OctopusArm(u, v, suckers); });
  return image;
}

Image OctopusEyeTexture() {
  const Rgb white = Rgb8(252, 248, 238), amber = Rgb8(246, 178, 52), ring = Rgb8(120, 60, 30), pupil = Rgb8(14, 10, 22);
  Image image(256, 256);
  image.Fill([&](float u, float v) {
    const float x = 2 * u - 1, y = 2 * v - 1;  // y grows downward on the picture
    const float q = std::sqrt(x * x + y * y);
    const float streaks = 0.5f + 0.5f * std::cos(std::atan2(y, x) * 28);
    Rgb iris = MixRgb(amber, amber * 0.8f, 0.4f * streaks);
    iris = MixRgb(iris, ring, SmoothStep(0.36f, 0.46f, q));
    Rgb c = MixRgb(iris, white * (1 - 0.12f * SmoothStep(0.6f, 1.0f, q)), SmoothStep(0.45f, 0.49f, q));
    // A bar-shaped pupil with rounded ends.
    const float bx = std::max(0.0f, std::fabs(x) - 0.16f);
    const float bar = std::sqrt(bx * bx + y * y);
    c = MixRgb(c, pupil, SmoothStep(0.12f, 0.095f, bar));
    const float hx = x + 0.14f, hy = y + 0.16f;
    return MixRgb(c, white, SmoothStep(0.075f, 0.05f, std::sqrt(hx * hx + hy * hy)));
  });
  return image;
}

Image ScallopTexture() {
  Image image(512, 512);
  image.Fill([](float u, float v) {
    const float t = Clamp01((v - 0.02f) / 0.96f);
    if (u < 0.5f) return UpperValve(Clamp01((u - 0.02f) / 0.46f), t);
    return LowerValve(Clamp01((u - 0.52f) / 0.46f), t);
  });
  return image;
}

namespace {

// One band of the figure's texture at u (around the part; 0 and 1 meet at the front, +z) and t
// (0..1 along the part, upward).
Rgb FigureBand(int band, float u, float t) {
  const float front = std::min(u, 1 - u);  // distance around from the front
  const float grain = TileFbm(u, t, 8, 4, 3, 41u + band);
  switch (band) {
    case 0: {  // hair: strands along the tails
      const float strand = 0.5f + 0.5f * std::sin(2 * kPi * 24 * u + 3 * grain);
      return MixRgb(Rgb8(28, 150, 150), Rgb8(80, 210, 200), 0.6f * strand);
    }
    case 1: {  // skin; two eyes and a mouth on the front of the head
      Rgb c = MixRgb(Rgb8(250, 222, 204), Rgb8(236, 200, 184), grain);
      if (std::fabs(front - 0.05f) < 0.022f && std::fabs(t - 0.52f) < 0.05f) c = Rgb8(30, 120, 140);
      if (front < 0.025f && std::fabs(t - 0.36f) < 0.008f) c = Rgb8(190, 90, 100);
      return c;
    }
    case 2: {  // shirt with a tie down the front
      Rgb c = MixRgb(Rgb8(190, 196, 200), Rgb8(160, 166, 172), grain);
      if (front < 0.03f) c = Rgb8(30, 160, 160);
      return c;
    }
    case 3: {  // pleated skirt
      const float pleat = 0.5f + 0.5f * std::cos(2 * kPi * 16 * u);
      return MixRgb(Rgb8(40, 44, 52), Rgb8(70, 76, 88), pleat);
    }
    default:  // stockings
      return MixRgb(Rgb8(20, 20, 24), Rgb8(46, 46, 54), grain);
  }
}

}  // namespace

Image FigureTexture() {
  Image image(256, 256);
  image.Fill([](float u, float v) {
    const float band = v * kFigureBands;
    const int index = std::min(static_cast<int>(band), kFigureBands - 1);
    return FigureBand(index, u, band - index);
  });
  return image;
}

Image TankTexture() {
  Image image(256, 256);
  image.Fill([](float u, float v) {
    if (u < 0.5f) {
      const float patches = TileFbm(2 * u, v, 4, 4, 3, 61u);
      const Rgb olive = Rgb8(96, 104, 62), brown = Rgb8(112, 92, 60), dark = Rgb8(52, 58, 38);
      return patches < 0.42f ? dark : patches < 0.58f ? olive : brown;
    }
    const float cleat = std::fmod(v * 32, 1.0f);
    const Rgb metal = Rgb8(70, 70, 66) * (0.85f + 0.3f * TileFbm(2 * u - 1, v, 4, 16, 2, 67u));
    return cleat < 0.3f ? Rgb8(38, 38, 36) : metal;
  });
  return image;
}

}  // namespace gen
