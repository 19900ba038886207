// Vector arithmetic and seeded, tileable noise shared by the mesh and texture builders.
// Everything is computed from integer hashes, never from a global random state, so the
// generator's output depends only on its code.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gen {

constexpr float kPi = 3.14159265358979f;

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return a * s; }
inline float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalize(Vec3 a) {
  const float len = Length(a);
  return len > 0 ? a * (1.0f / len) : Vec3{0, 1, 0};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// A well-mixed 32-bit hash of up to three integers and a seed.
inline std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u;
  for (std::uint32_t v : {static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), static_cast<std::uint32_t>(z)}) {
    h ^= v * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h = h * 5u + 0xE6546B64u;
  }
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Hash mapped to [0, 1).
inline float Hash01(std::int32_t x, std::int32_t y, std::int32_t z, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, z, seed) >> 8) * (1.0f / 16777216.0f);
}

inline int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Smooth value noise in [0, 1] over a lattice that repeats every periodX cells in x and
// periodY cells in y, so a texture made of it tiles when it spans whole periods.
inline float TileNoise(float x, float y, int periodX, int periodY, std::uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto at = [&](int dx, int dy) { return Hash01(Wrap(ix + dx, periodX), Wrap(iy + dy, periodY), 0, seed); };
  return Mix(Mix(at(0, 0), at(1, 0), sx), Mix(at(0, 1), at(1, 1), sx), sy);
}

// Fractal sum of TileNoise octaves over the unit square (u, v in [0, 1)) with periodU x
// periodV cells in its first octave; it tiles at the square's edges.
inline float TileFbm(float u, float v, int periodU, int periodV, int octaves, std::uint32_t seed) {
  float sum = 0, amplitude = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    const int pu = periodU << o, pv = periodV << o;
    sum += amplitude * TileNoise(u * pu, v * pv, pu, pv, seed + 101u * o);
    norm += amplitude;
    amplitude *= 0.5f;
  }
  return sum / norm;
}

// Round spots, one per cell of a cellsU x cellsV grid over the unit square (wrapping at its
// edges), each at a hashed place with a hashed radius up to maxRadius cells: 1 inside a
// spot, fading to 0 over its outer third.
inline float Spots(float u, float v, int cellsU, int cellsV, float maxRadius, std::uint32_t seed) {
  const float x = u * cellsU, y = v * cellsV;
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  float result = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int ix = Wrap(cx + dx, cellsU), iy = Wrap(cy + dy, cellsV);
      const float px = cx + dx + Hash01(ix, iy, 0, seed), py = cy + dy + Hash01(ix, iy, 1, seed);
      const float radius = maxRadius * (0.35f + 0.65f * Hash01(ix, iy, 2, seed));
      const float d = std::sqrt((x - px) * (x - px) + (y - py) * (y - py));
      result = std::max(result, SmoothStep(radius, radius * 0.66f, d));
    }
  }
  return result;
}

}  // namespace gen
