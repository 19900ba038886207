// Octopus geometry. Texture layout of octupas.jpg: the upper half holds the head (u around,
// v from crown to neck), the lower half the arms (u from base to tip, v once around the arm
// starting and ending on its back, the underside with the suckers in the middle).
#include "octopus_model.h"

#include <cmath>
#include <vector>

#include "mesh_builder.h"

namespace gen {
namespace {

constexpr Vec3 kHeadCentre{0, 9.6f, 2.0f};
constexpr Vec3 kHeadRadii{7.1f, 8.1f, 7.9f};
constexpr float kEyeRadius = 2.9f;
constexpr int kArms = 8;

// The head surface along unit direction d from its centre: an ellipsoid whose mantle leans
// back and swells behind, narrowing into a neck above the arms.
Vec3 HeadSurface(Vec3 d) {
  const float neck = 1 - 0.28f * SmoothStep(-0.2f, -0.95f, d.y);
  const float mantle = 1 + 0.10f * std::max(0.0f, d.z) * std::max(0.0f, d.y + 0.3f);
  Vec3 p{kHeadRadii.x * d.x * neck, kHeadRadii.y * d.y, kHeadRadii.z * d.z * neck * mantle};
  p.z += 0.22f * std::max(0.0f, p.y);
  return kHeadCentre + p;
}

void AddOctopusHead(MeshBuilder& b) {
  constexpr int kRows = 14, kCols = 24;
  b.BeginPart(0);
  // Rows run down from the crown and columns around toward +x at the back: the grid's own
  // winding faces inward, hence flipped.
  b.AddGrid(kRows, kCols, [](int i, int j) {
    const float phi = kPi * i / kRows;          // 0 at the crown
    const float lambda = 2 * kPi * j / kCols;  // 0 at the back (+z), the texture seam
    const Vec3 d{std::sin(phi) * std::sin(lambda), std::cos(phi), std::sin(phi) * std::cos(lambda)};
    return SurfacePoint{HeadSurface(d), static_cast<float>(j) / kCols, 0.01f + 0.47f * i / kRows};
  }, true);
}

// An eye on the front of the head, side -1 (left, -x) or +1. The sphere's pole points along
// its gaze; the eye texture is projected flat along the gaze, so the pupil sits on the pole.
void AddEye(MeshBuilder& b, float side) {
  constexpr int kRings = 8, kSegments = 16;
  const Vec3 onHead = HeadSurface(Normalize({side * 0.46f, 0.48f, -0.75f}));
  const Vec3 centre = onHead - Normalize(onHead - kHeadCentre) * (kEyeRadius * 0.3f);
  const Vec3 gaze = Normalize({side * 0.28f, 0.62f, -0.73f});
  const Vec3 across = Normalize(Cross({0, 1, 0}, gaze));
  const Vec3 up = Cross(gaze, across);
  b.BeginPart(1);
  // Rows run back from the pupil, columns turn from `across` to `up`: flipped to face out.
  b.AddGrid(kRings, kSegments, [&](int i, int j) {
    const float polar = kPi * i / kRings;
    const float around = 2 * kPi * j / kSegments;
    const float x = std::sin(polar) * std::cos(around), y = std::sin(polar) * std::sin(around);
    const Vec3 p = centre + (gaze * std::cos(polar) + across * x + up * y) * kEyeRadius;
    return SurfacePoint{p, 0.5f + 0.5f * x, 0.5f - 0.5f * y};
  }, true);
}

struct ArmShape {
  float angle;   // direction from the head, radians from -z toward +x
  float length;  // along the arm's centre line
  float curl;    // total turn of the tip, radians, signed
  float phase;   // of the gentle wave along the arm
};

// Centre line points of one arm: starts inside the head's underside, drops to the ground,
// runs outward with a gentle wave and rolls its tip into a spiral that lifts a little.
std::vector<Vec3> ArmCentreLine(const ArmShape& arm, int segments) {
  std::vector<Vec3> line;
  const float ds = arm.length / segments;
  float x = 2.8f * std::sin(arm.angle), z = -2.8f * std::cos(arm.angle);
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    const float heading = arm.angle + arm.curl * t * t * t * t + 0.18f * t * std::sin(2 * kPi * 1.3f * t + arm.phase);
    const float ground = OctopusArmRadius(t) * 0.9f;
    const float y = ground + (4.8f - ground) * (1 - SmoothStep(0.0f, 0.32f, t)) + 1.3f * SmoothStep(0.72f, 1.0f, t);
    line.push_back({x, y, z});
    x += std::sin(heading) * ds;
    z -= std::cos(heading) * ds;
  }
  return line;
}

void AddArm(MeshBuilder& b, const ArmShape& arm) {
  constexpr int kSegments = 26, kSides = 8;
  const std::vector<Vec3> line = ArmCentreLine(arm, kSegments);
  b.BeginPart(0);
  // Rows run along the arm, columns from its back toward `side`: flipped to face out.
  // Row kSegments + 1 closes the tip on a single point just beyond the last ring.
  b.AddGrid(kSegments + 1, kSides, [&](int i, int j) {
    const int at = std::min(i, kSegments);
    const Vec3 tangent = Normalize(line[std::min(at + 1, kSegments)] - line[std::max(at - 1, 0)]);
    const float t = static_cast<float>(at) / kSegments;
    const float around = 2 * kPi * j / kSides;  // 0 on the arm's back
    const float v = 0.51f + 0.48f * j / kSides;
    if (i > kSegments) return SurfacePoint{line[kSegments] + tangent * OctopusArmRadius(1.0f), 0.99f, v};
    const Vec3 side = Normalize(Cross({0, 1, 0}, tangent));
    const Vec3 up = Cross(tangent, side);
    const float r = OctopusArmRadius(t);
    const Vec3 p = line[at] + up * (r * std::cos(around)) + side * (1.1f * r * std::sin(around));
    return SurfacePoint{p, 0.01f + 0.98f * t, v};
  }, true);
}

XMaterial Skin() {
  // Drawn at scale 0.1 without normal renormalisation, the lit term is ten times the file's
  // diffuse: 0.12 here lights like 1.2.
  XMaterial m{.name = "OctopusSkin", .power = 8, .emissive = {0.36f, 0.34f, 0.36f}, .texture = "data/TEXTURE/octupas.jpg"};
  m.diffuse[0] = m.diffuse[1] = m.diffuse[2] = 0.12f;
  return m;
}

XMaterial Eye() {
  XMaterial m{.name = "OctopusEye", .power = 32, .emissive = {0.55f, 0.55f, 0.55f}, .texture = "data/TEXTURE/octupas_eye.jpg"};
  m.diffuse[0] = m.diffuse[1] = m.diffuse[2] = 0.10f;
  return m;
}

}  // namespace

float OctopusArmRadius(float t) { return 2.3f * std::pow(1 - t, 0.85f) + 0.18f; }

XMesh BuildOctopus() {
  MeshBuilder b;
  AddOctopusHead(b);
  AddEye(b, -1);
  AddEye(b, 1);
  for (int k = 0; k < kArms; ++k) {
    const float angle = 2 * kPi * (k + 0.5f) / kArms;
    const float length = kOctopusArmLength + 1.5f * std::sin(2.3f * k + 0.7f);
    const float curl = (k % 2 == 0 ? 1 : -1) * (4.6f + 0.8f * std::cos(1.7f * k));
    AddArm(b, ArmShape{angle, length, curl, 1.9f * k});
  }
  return b.Finish({Skin(), Eye()});
}

}  // namespace gen
