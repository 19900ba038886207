// The effect particle pool on a recording device: emission with the bursts' record, motion and
// fading, the full pool, and the additive camera-facing draw with its state changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "effects/effect.h"
#include "platform/gfx/d3dx_math.h"
#include "render/camera.h"
#include "render/vertex_layouts.h"
#include "support/effect_particles.h"
#include "support/recording_manager.h"
#include "testing/d3d9_names.h"

namespace {

using Lines = std::vector<std::string>;

// Size 5, base speed 2.5 per axis, a 0.948 speed factor, start radius 30 and life 10; the
// expectations in the tests below are worked from these numbers.
EffectEmission BurstRecord(const Vector3& centre) {
  EffectEmission emission;
  emission.position = centre;
  emission.size = 5.0f;
  emission.baseSpeed = Vector3(2.5f, 2.5f, 2.5f);
  emission.speedFactor = Vector3(0.948f, 0.948f, 0.948f);
  emission.colour = Color(0.6f, 0.3f, 0.1f, 1.0f);
  emission.life = 10;
  emission.startRadius = 30;
  return emission;
}

class EffectTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManager();
    InitEffect();  // a fresh pool; the scene's own start-up made one as well
  }
  // The quad of pool entry i as the vertex buffer holds it.
  const VERTEX_3D* Quad(int i) {
    // Each pool entry owns four consecutive vertices, so entry i's quad starts at vertex 4 * i.
    return reinterpret_cast<const VERTEX_3D*>(recording::RecordingDevice::BytesOf(buffer_).data()) + 4 * i;
  }
  // Draws the pool and remembers its vertex buffer.
  void Draw() {
    DrawEffect();
    // The stream bound by DrawEffect is kept as the pool's vertex buffer, since Quad reads its
    // bytes through this pointer.
    buffer_ = device_->BoundStream();
  }

  platform::gfx::VertexBuffer* buffer_ = nullptr;
};

TEST_F(EffectTest, InitLoadsThirteenTexturesAndMakesEveryQuad) {
  log_->clear();
  device_->RestartLabels();
  InitEffect();
  // Worked: 589824 bytes is 16384 vertices of 36 bytes, four per pool entry.
  EXPECT_EQ(
      std::count(log_->begin(), log_->end(), "CreateVertexBuffer(589824,WRITEONLY,XYZ|NORMAL|DIFFUSE|TEX1,MANAGED)"),
      1);
  EXPECT_EQ(std::count_if(log_->begin(), log_->end(),
                          [](const std::string& line) { return line.rfind("CreateTexture(", 0) == 0; }),
            13);
  Draw();  // nothing alive: only the states and the stream
  EXPECT_TRUE(device_->draws.empty());
  ASSERT_NE(buffer_, nullptr);
  const VERTEX_3D* quad = Quad(kEffectParticleCount - 1);
  // The last entry's quad shows every quad was built at Init: a 10 by 10 square around the origin
  // (size 5 each way), with corner u,v values of 0 or 1, a zero normal and a default colour.
  const float expected[4][4] = {{-5, 5, 0, 0}, {5, 5, 1, 0}, {-5, -5, 0, 1}, {5, -5, 1, 1}};
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(quad[v].x, expected[v][0]);
    EXPECT_EQ(quad[v].y, expected[v][1]);
    EXPECT_EQ(quad[v].z, 0.0f);
    EXPECT_EQ(quad[v].u, expected[v][2]);
    EXPECT_EQ(quad[v].v, expected[v][3]);
    EXPECT_EQ(quad[v].nx, 0.0f);
    EXPECT_EQ(quad[v].diffuse, Color(0.5f, 0.2f, 0.8f, 1.0f).ToARGB());
  }
}

TEST_F(EffectTest, ParticleStartsThirtyUnitsOutAndFadesOutInTenUpdates) {
  const Vector3 centre(3, 4, 5);
  for (int i = 0; i < 50; ++i) EmitEffectParticle(BurstRecord(centre));
  for (int i = 0; i < 50; ++i) {
    const EffectParticle& particle = GetEffectParticle(i);
    // Emission places each particle 30 units from the centre, in whatever direction its angles
    // give.
    EXPECT_NEAR((particle.position - centre).Length(), 30.0f, 1e-3f) << i;
    for (float speed : {particle.speed.x, particle.speed.y, particle.speed.z}) {
      // Each stored speed component falls between 3.4 and 3.6, not at the base 2.5; the 1e-5
      // margin allows for float rounding.
      EXPECT_GE(speed, 3.4f - 1e-5f);
      EXPECT_LE(speed, 3.6f + 1e-5f);
    }
    EXPECT_EQ(particle.life, 10);
    // Alpha falls by 1 / life = 0.1 on each update.
    EXPECT_FLOAT_EQ(particle.colourStep.a, 0.1f);
  }
  for (int update = 1; update <= 9; ++update) UpdateEffect();
  // Worked: after 9 updates alpha is 1 − 9 × 0.1 = 0.1 and age is 9; the tenth update ends life 10
  // and frees all 50 entries.
  EXPECT_NEAR(GetEffectParticle(0).colour.a, 0.1f, 1e-5f);
  EXPECT_EQ(GetEffectParticle(0).age, 9);
  EXPECT_EQ(LivingParticles(), 50);
  UpdateEffect();
  EXPECT_EQ(LivingParticles(), 0);
  EmitEffectParticle(BurstRecord(centre));
  // Once the pool is empty, the next emission takes entry 0 again.
  EXPECT_EQ(GetEffectParticle(0).life, 10) << "the lowest free entry is taken again";
}

TEST_F(EffectTest, UpdateMovesAlongTheParticlesDirectionAndRewritesItsQuad) {
  EmitEffectParticle(BurstRecord(Vector3()));
  const EffectParticle before = GetEffectParticle(0);
  UpdateEffect();
  const EffectParticle& after = GetEffectParticle(0);
  // Update first scales each speed component by 0.948, then steps along the direction set by theta
  // and phi, with y taking cos(theta).
  const Vector3 speed(before.speed.x * 0.948f, before.speed.y * 0.948f, before.speed.z * 0.948f);
  const Vector3 expected =
      before.position + Vector3(std::cos(before.phi) * std::sin(before.theta) * speed.x,
                                std::cos(before.theta) * speed.y, std::sin(before.phi) * std::sin(before.theta) * speed.z);
  EXPECT_NEAR(after.position.x, expected.x, 1e-4f);
  EXPECT_NEAR(after.position.y, expected.y, 1e-4f);
  EXPECT_NEAR(after.position.z, expected.z, 1e-4f);
  Draw();
  // One update has taken 0.1 from alpha, and the rewritten quad carries alpha 0.9 with the emitted
  // colour.
  EXPECT_EQ(Quad(0)[0].diffuse, Color(0.6f, 0.3f, 0.1f, 0.9f).ToARGB());
}

TEST_F(EffectTest, FullPoolIgnoresFurtherEmissions) {
  for (int i = 0; i < kEffectParticleCount; ++i) EmitEffectParticle(BurstRecord(Vector3()));
  ASSERT_EQ(LivingParticles(), kEffectParticleCount);
  std::vector<EffectParticle> before(kEffectParticleCount);
  // The whole pool is copied and later compared byte by byte, so an emission into a full pool must
  // change no entry.
  for (int i = 0; i < kEffectParticleCount; ++i) before[i] = GetEffectParticle(i);
  EmitEffectParticle(BurstRecord(Vector3(100, 100, 100)));
  for (int i = 0; i < kEffectParticleCount; ++i) {
    ASSERT_EQ(std::memcmp(&before[i], &GetEffectParticle(i), sizeof(EffectParticle)), 0) << i;
  }
}

TEST_F(EffectTest, DrawIsAdditiveFacesTheCameraAndRestoresTheStates) {
  Camera* camera = FindCamera("mainCamera");
  ASSERT_NE(camera, nullptr);
  camera->Set();
  EmitEffectParticle(BurstRecord(Vector3()));
  EmitEffectParticle(BurstRecord(Vector3(10, 0, 0)));
  log_->clear();
  device_->draws.clear();
  Draw();
  // Added to the scene, unlit and without depth writes; the engine's blending and lighting again after.
  EXPECT_EQ(recording::RenderStates(device_->state.render, {D3DRS_LIGHTING, D3DRS_DESTBLEND, D3DRS_ZWRITEENABLE}),
            (Lines{"LIGHTING=1", "DESTBLEND=INVSRCALPHA", "ZWRITEENABLE=1"}));
  ASSERT_EQ(device_->draws.size(), 2u);
  // Each draw's world matrix holds the view's inverse rotation in its upper 3×3 and the particle's
  // position as its translation, so the quad faces the camera where the particle is.
  const Matrix facing = GetViewInverseRotation();
  for (int i = 0; i < 2; ++i) {
    const recording::DrawRecord& draw = device_->draws[i];
    EXPECT_EQ(draw.type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(draw.primitives, 2u);
    EXPECT_EQ(draw.fvf, FVF_VERTEX_3D);
    EXPECT_NE(draw.texture, "null") << "effect000";
    EXPECT_EQ(recording::RenderStates(
                  draw.render, {D3DRS_LIGHTING, D3DRS_BLENDOP, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_ZWRITEENABLE}),
              (Lines{"LIGHTING=0", "BLENDOP=ADD", "SRCBLEND=SRCALPHA", "DESTBLEND=ONE", "ZWRITEENABLE=0"}));
    const Vector3& position = GetEffectParticle(i).position;
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(draw.world.m[r][c], facing(r, c));
    }
    EXPECT_FLOAT_EQ(draw.world._41, position.x);
    EXPECT_FLOAT_EQ(draw.world._42, position.y);
    EXPECT_FLOAT_EQ(draw.world._43, position.z);
  }
  // Entry 1 draws from vertex 4, matching four vertices per entry in one shared buffer.
  EXPECT_NE(std::find(log_->begin(), log_->end(), "DrawPrimitive(TRIANGLESTRIP,4,2)"), log_->end())
      << "entry 1 from vertex 4";
}

TEST_F(EffectTest, UninitReleasesAndLeavesNothingToDraw) {
  EmitEffectParticle(BurstRecord(Vector3()));
  UninitEffect();
  device_->draws.clear();
  log_->clear();
  UpdateEffect();
  DrawEffect();
  // After Uninit, neither Update nor Draw makes any device call.
  EXPECT_TRUE(log_->empty());
  InitEffect();  // the scene's teardown releases it again
}

}  // namespace
