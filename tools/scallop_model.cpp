// Scallop geometry: both valves are the same (angle, distance-from-hinge) grid, so they share
// every rim vertex position and the shell is closed.
#include "scallop_model.h"

#include <cmath>

#include "mesh_builder.h"

namespace gen {
namespace {

constexpr Vec3 kHinge{0, 0.46f, -1.85f};  // the beak where the ribs meet
constexpr float kHalfFan = 0.95f;         // radians either side of +z
constexpr float kRimOffset = 1.55f;       // the rim is a circle this far ahead of the hinge
constexpr float kRimRadius = 2.1f;
constexpr float kUpperDome = 0.78f;
constexpr float kLowerDome = 0.44f;
constexpr float kRibHeight = 0.17f;
constexpr int kAcross = 60, kOut = 10;

float RimDistance(float angle) {
  const float s = kRimOffset * std::sin(angle);
  return kRimOffset * std::cos(angle) + std::sqrt(kRimRadius * kRimRadius - s * s);
}

Vec3 FanPoint(float angle, float t) {
  const float r = t * RimDistance(angle);
  return {kHinge.x + r * std::sin(angle), kHinge.y, kHinge.z + r * std::cos(angle)};
}

// Height of a valve above the rim plane: zero on the whole border (rim and both sides), so
// the two valves close; ribs rise toward the rim and are shared by both valves.
float ValveHeight(float angle, float t, float dome) {
  const float across = angle / kHalfFan;
  const float envelope = std::sqrt(std::max(0.0f, 1 - across * across));
  const float bulge = std::pow(std::max(0.0f, std::sin(kPi * std::pow(t, 0.8f))), 0.7f);
  const float ribPhase = (across + 1) * 0.5f * kScallopRibs;
  const float rib = std::pow(0.5f + 0.5f * std::cos(2 * kPi * ribPhase), 0.8f) - 0.5f;
  return dome * envelope * bulge + kRibHeight * std::pow(t, 0.8f) * rib;
}

void AddValve(MeshBuilder& b, float dome, float uStart, bool facingDown) {
  b.BeginPart(0);
  // Rows run away from the hinge and columns toward +x, so the grid's own winding faces down.
  b.AddGrid(kOut, kAcross, [&](int i, int j) {
    const float across = static_cast<float>(j) / kAcross;
    const float angle = kHalfFan * (2 * across - 1);
    const float t = static_cast<float>(i) / kOut;
    Vec3 p = FanPoint(angle, t);
    p.y += ValveHeight(angle, t, dome);
    return SurfacePoint{p, uStart + 0.46f * across, 0.02f + 0.96f * t};
  }, !facingDown);
}

// A small flat wing beside the beak, on side -1 (-x) or +1, along the hinge line; its front
// corner tucks into the fan's straight side. Its top takes the upper valve's golden colours.
void AddEar(MeshBuilder& b, float side) {
  const Vec3 outline[4] = {
      kHinge,
      {kHinge.x + side * 1.0f, kHinge.y, kHinge.z - 0.04f},
      {kHinge.x + side * 0.94f, kHinge.y, kHinge.z + 0.34f},
      FanPoint(side * kHalfFan, 0.36f),
  };
  const Vec3 centre = (outline[0] + outline[1] + outline[2] + outline[3]) * 0.25f;
  b.BeginPart(0);
  std::uint32_t top[4], bottom[4];
  for (int k = 0; k < 4; ++k) {
    const float u = 0.25f + 0.2f * (outline[k].x - kHinge.x), v = 0.3f + 0.25f * (outline[k].z - kHinge.z);
    top[k] = b.AddVertex({outline[k] + Vec3{0, 0.1f, 0}, u, v});
    bottom[k] = b.AddVertex({outline[k] - Vec3{0, 0.06f, 0}, u + 0.5f, v});
  }
  b.AddFaceFacing({top[0], top[1], top[2], top[3]}, {0, 1, 0});
  b.AddFaceFacing({bottom[0], bottom[1], bottom[2], bottom[3]}, {0, -1, 0});
  for (int k = 0; k < 4; ++k) {
    const int n = (k + 1) % 4;
    const Vec3 outward = (outline[k] + outline[n]) * 0.5f - centre;
    b.AddFaceFacing({top[k], top[n], bottom[n], bottom[k]}, outward);
  }
}

XMaterial Shell() {
  return XMaterial{.name = "ScallopShell", .power = 16, .emissive = {0.40f, 0.38f, 0.38f}, .texture = "data/TEXTURE/hotate.jpg"};
}

}  // namespace

XMesh BuildScallop() {
  MeshBuilder b;
  AddValve(b, kUpperDome, 0.02f, false);
  AddValve(b, -kLowerDome, 0.52f, true);
  AddEar(b, -1);
  AddEar(b, 1);
  return b.Finish({Shell()});
}

}  // namespace gen
