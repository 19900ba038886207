// Figure geometry: every part is a tube around a straight axis; each takes one band of the
// texture, u around and v along it.
#include "figure_model.h"

#include <cmath>

#include "solids.h"

namespace gen {
namespace {

enum Band { kHair, kSkin, kShirt, kSkirt, kStockings };

UvRect BandRect(Band band) {
  const float h = 1.0f / kFigureBands;
  const int k = static_cast<int>(band);
  return {0.0f, k * h + 0.01f, 1.0f, (k + 1) * h - 0.01f};
}

float Sphere(float t) { return std::sin(kPi * t); }

void AddHead(MeshBuilder& b) {
  AddTube(b, 0, {0, 0.55f, 0}, {0, 1.17f, 0}, 16, 24, [](float t) { return 0.31f * Sphere(t); }, BandRect(kSkin));
  // The hair: a cap over the back and top of the head, a little larger than it.
  AddTube(b, 0, {0, 0.60f, -0.03f}, {0, 1.22f, -0.03f}, 12, 24,
          [](float t) { return 0.34f * Sphere(t) * (t < 0.3f ? t / 0.3f : 1.0f); }, BandRect(kHair));
}

// A tail from the side of the head (side -1 or +1), tapering as it hangs to below the knees.
void AddTail(MeshBuilder& b, float side) {
  AddTube(b, 0, {side * 0.36f, 1.02f, -0.08f}, {side * 0.58f, -0.75f, -0.20f}, 16, 12,
          [](float t) { return t == 0 || t == 1 ? 0.0f : 0.13f * (1.0f - 0.6f * t) * std::sqrt(Sphere(0.5f * t + 0.02f)); },
          BandRect(kHair));
}

void AddBody(MeshBuilder& b) {
  AddTube(b, 0, {0, 0.05f, 0}, {0, 0.62f, 0}, 6, 24,
          [](float t) { return t == 1 ? 0.0f : 0.17f + 0.07f * std::sin(kPi * t * 0.9f); }, BandRect(kShirt));
  AddTube(b, 0, {0, -0.22f, 0}, {0, 0.12f, 0}, 4, 24,
          [](float t) { return t == 1 ? 0.0f : 0.38f - 0.2f * t; }, BandRect(kSkirt));
}

void AddLimb(MeshBuilder& b, Vec3 from, Vec3 to, float radius, Band band) {
  AddTube(b, 0, from, to, 10, 12, [radius](float t) { return t == 0 || t == 1 ? 0.0f : radius; }, BandRect(band));
}

}  // namespace

XMesh BuildFigure() {
  MeshBuilder b;
  AddHead(b);
  AddTail(b, -1);
  AddTail(b, 1);
  AddBody(b);
  for (float side : {-1.0f, 1.0f}) {
    AddLimb(b, {side * 0.24f, 0.52f, 0}, {side * 0.40f, -0.05f, 0.05f}, 0.055f, kSkin);
    AddLimb(b, {side * 0.10f, -0.10f, 0}, {side * 0.11f, -1.22f, 0}, 0.07f, kStockings);
  }
  return b.Finish({XMaterial{.name = "Figure", .texture = ""}});
}

}  // namespace gen
