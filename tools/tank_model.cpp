// Tank geometry from blocks and tubes; three materials: the painted hull and turret, the tracks
// and the bare barrel.
#include "tank_model.h"

#include "solids.h"

namespace gen {
namespace {

enum Material { kPaint, kTrack, kBarrel };

constexpr UvRect kCamouflage{0.0f, 0.0f, 0.5f, 1.0f};
constexpr UvRect kTread{0.5f, 0.0f, 1.0f, 1.0f};

void AddHull(MeshBuilder& b) {
  // Bottom corners, then the top ones; the front (-z) is sloped back over the tracks.
  const Vec3 hull[8] = {{-1.5f, 0.45f, -3.6f}, {1.5f, 0.45f, -3.6f}, {1.5f, 0.45f, 3.9f}, {-1.5f, 0.45f, 3.9f},
                        {-1.8f, 1.35f, -3.0f}, {1.8f, 1.35f, -3.0f}, {1.8f, 1.35f, 3.9f}, {-1.8f, 1.35f, 3.9f}};
  AddBlock(b, kPaint, hull, kCamouflage);
}

void AddTurret(MeshBuilder& b) {
  const Vec3 turret[8] = {{-1.3f, 1.35f, -1.6f}, {1.3f, 1.35f, -1.6f}, {1.4f, 1.35f, 1.9f}, {-1.4f, 1.35f, 1.9f},
                          {-0.9f, 2.10f, -1.2f}, {0.9f, 2.10f, -1.2f}, {1.2f, 2.10f, 1.7f}, {-1.2f, 2.10f, 1.7f}};
  AddBlock(b, kPaint, turret, kCamouflage);
  // The commander's hatch.
  AddTube(b, kPaint, {0.55f, 2.10f, 0.6f}, {0.55f, 2.35f, 0.6f}, 3, 16,
          [](float t) { return t == 1 ? 0.0f : 0.32f; }, kCamouflage);
}

void AddBarrel(MeshBuilder& b) {
  AddTube(b, kBarrel, {0, 1.72f, -1.3f}, {0, 1.72f, -6.6f}, 8, 16,
          [](float t) { return t == 0 || t == 1 ? 0.0f : (t > 0.55f && t < 0.68f ? 0.2f : 0.13f); }, {});
}

void AddTracks(MeshBuilder& b) {
  for (float side : {-1.0f, 1.0f}) {
    const float inner = side * 1.3f, outer = side * 2.0f;
    const Vec3 track[8] = {{inner, 0.0f, -3.4f}, {outer, 0.0f, -3.4f}, {outer, 0.0f, 3.6f}, {inner, 0.0f, 3.6f},
                           {inner, 0.95f, -4.1f}, {outer, 0.95f, -4.1f}, {outer, 0.95f, 4.0f}, {inner, 0.95f, 4.0f}};
    AddBlock(b, kTrack, track, kTread);
    // Side skirts over the upper run of the track.
    AddBox(b, kPaint, {side > 0 ? 2.0f : -2.08f, 0.55f, -3.7f}, {side > 0 ? 2.08f : -2.0f, 1.05f, 3.8f}, kCamouflage);
  }
}

}  // namespace

XMesh BuildTank() {
  MeshBuilder b;
  AddHull(b);
  AddTurret(b);
  AddBarrel(b);
  AddTracks(b);
  return b.Finish({
      XMaterial{.name = "TankPaint", .diffuse = {0.8f, 0.8f, 0.75f, 1}, .power = 8, .emissive = {0.42f, 0.42f, 0.4f}, .texture = kTankTexture},
      XMaterial{.name = "TankTrack", .diffuse = {0.7f, 0.7f, 0.7f, 1}, .emissive = {0.35f, 0.35f, 0.35f}, .texture = kTankTexture},
      XMaterial{.name = "TankBarrel", .diffuse = {0.35f, 0.38f, 0.28f, 1}, .power = 20, .emissive = {0.2f, 0.22f, 0.16f}, .texture = ""},
  });
}

}  // namespace gen
