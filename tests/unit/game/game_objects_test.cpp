// Game objects off the grid (no grid is current): the world matrix, the shells' facing, sliding
// and turns, the reactions that start bursts, and the burst table with what it emits.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/effect.h"
#include "game/burst.h"
#include "game/immortal.h"
#include "game/shell.h"
#include "game/start.h"
#include "platform/gfx/d3dx_math.h"
#include "support/effect_particles.h"
#include "support/recording_manager.h"

namespace {

// The burst table is shared, so it is cleared on both sides of each test to keep the counts local
// to that test.
class GameObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearBursts(); }
  void TearDown() override { ClearBursts(); }
};

// An entry counts as running while it still has ticks left to emit.
int RunningBursts() {
  int running = 0;
  for (int i = 0; i < kBurstCount; ++i) running += GetBurst(i).remaining != 0;
  return running;
}

TEST_F(GameObjectsTest, WorldMatrixIsScaleThenYawThenTranslationAndIgnoresPitchAndRoll) {
  Immortal object;
  object.SetScale(Vector3(2, 3, 4));
  object.SetRotation(Vector3(1, 0.5f, 1));
  object.SetPosition(Vector3(1, 2, 3));
  object.Update();
  D3DXMATRIX scale, yaw, translation, expected;
  D3DXMatrixScaling(&scale, 2, 3, 4);
  D3DXMatrixRotationY(&yaw, 0.5f);
  D3DXMatrixTranslation(&translation, 1, 2, 3);
  // Row vectors apply scale first, then yaw, then translation. Only the y rotation of 0.5 is used,
  // and the pitch and roll of 1 have no effect.
  D3DXMatrixMultiply(&expected, &scale, &yaw);
  D3DXMatrixMultiply(&expected, &expected, &translation);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(object.GetWorld()(r, c), expected.m[r][c], 1e-6f) << r << c;
  }
}

TEST_F(GameObjectsTest, ParentWorldMatrixAppliesAfterTheChildsOwn) {
  Immortal parent, child;
  parent.SetPosition(Vector3(10, 0, 0));
  parent.Update();
  child.SetScale(Vector3(2, 2, 2));
  child.Update();
  child.ApplyParent();  // no parent yet: unchanged
  EXPECT_FLOAT_EQ(child.GetWorld()(3, 0), 0.0f);
  child.SetParent(&parent);
  child.ApplyParent();
  EXPECT_FLOAT_EQ(child.GetWorld()(0, 0), 2.0f);
  // The child's scale of 2 is kept, and then the parent's translation of 10 is added: the child's
  // world times the parent's.
  EXPECT_FLOAT_EQ(child.GetWorld()(3, 0), 10.0f);
}

TEST_F(GameObjectsTest, ShellFacesItsDirectionAndSlidesOnlyWhenMoving) {
  const struct Case {
    std::int32_t direction;
    float yaw;
    Vector3 step;
  } cases[] = {
      {0, 3.1415927f, {0, 0, -0.1f}},
      {1, 4.712389f, {-0.1f, 0, 0}},
      {2, 6.2831855f, {0, 0, 0.1f}},
      {3, 7.8539820f, {0.1f, 0, 0}},
      {5, 3.1415927f + 5 * 1.5707964f, {0, 0, 0}},  // no such direction: faces it, slides nowhere
  };
  for (const Case& c : cases) {
    Shell shell;
    shell.SetDirection(c.direction);
    shell.SetPosition(Vector3(1, 0, 1));
    shell.Update();
    EXPECT_FLOAT_EQ(shell.GetRotation().y, c.yaw) << c.direction;
    // Before SetMove an update turns the shell but does not slide it.
    EXPECT_FLOAT_EQ(shell.GetPosition().x, 1.0f) << "a resting shell keeps its place";
    EXPECT_FLOAT_EQ(shell.GetPosition().z, 1.0f);
    shell.SetMove();
    for (int tick = 0; tick < 10; ++tick) shell.Update();
    EXPECT_NEAR(shell.GetPosition().x, 1.0f + 10 * c.step.x, 1e-5f) << c.direction;
    EXPECT_NEAR(shell.GetPosition().z, 1.0f + 10 * c.step.z, 1e-5f) << c.direction;
    // Update records the position after the step, so the previous and current positions agree.
    EXPECT_FLOAT_EQ(shell.GetPreviousPosition().x, shell.GetPosition().x);
  }
}

TEST_F(GameObjectsTest, ShellSqueezedStartsMovingThenTurnsAQuarterEachTime) {
  for (std::int32_t start : {0, 1, 2, 3}) {
    Start shell;  // behaves as every shell
    shell.SetDirection(start);
    shell.OnSqueeze();
    EXPECT_TRUE(shell.IsMoving());
    EXPECT_EQ(shell.GetDirection(), start) << "the first squeeze only starts it";
    // Each later squeeze adds a quarter turn modulo 4, so four turns bring the shell back to where
    // it started.
    const std::int32_t expected[] = {(start + 1) % 4, (start + 2) % 4, (start + 3) % 4, start};
    for (std::int32_t direction : expected) {
      shell.OnSqueeze();
      EXPECT_EQ(shell.GetDirection(), direction);
    }
  }
  Shell resting;
  resting.SetDirection(2);
  resting.SetMove();
  resting.SetMove();  // a second launch changes nothing
  resting.OnSqueeze();
  // The shell was already moving from SetMove, so this squeeze turns it from 2 to 3 and does not
  // start it again.
  EXPECT_EQ(resting.GetDirection(), 3);
}

TEST_F(GameObjectsTest, ReactionsStartBurstsWhereTheObjectStands) {
  Immortal fixed;
  fixed.SetPosition(Vector3(0, 0, 0));
  Shell shell;
  shell.SetPosition(Vector3(5, 0, -5));

  fixed.OnLineUp();
  shell.OnSqueeze();
  EXPECT_EQ(RunningBursts(), 0) << "a fixed object ignores line-ups; a squeezed shell only moves";

  fixed.OnSqueeze();
  fixed.OnSqueeze();  // every reported squeeze starts one
  shell.OnLineUp();
  // Bursts take entries in the order they start: entries 0 and 1 belong to the fixed object at x
  // 0, and entry 2 to the shell at (5, -5).
  ASSERT_EQ(RunningBursts(), 3);
  EXPECT_FLOAT_EQ(GetBurst(0).position.x, 0.0f);
  EXPECT_FLOAT_EQ(GetBurst(2).position.x, 5.0f);
  EXPECT_FLOAT_EQ(GetBurst(2).position.z, -5.0f);
}

TEST_F(GameObjectsTest, BurstTableHoldsOneHundredAndDropsTheRest) {
  // kBurstCount + 1 starts, and the last one finds no free entry.
  for (int i = 0; i <= kBurstCount; ++i) StartBurst(Vector3(static_cast<float>(i), 0, 0));
  EXPECT_EQ(RunningBursts(), kBurstCount);
  for (int i = 0; i < kBurstCount; ++i) {
    EXPECT_EQ(GetBurst(i).remaining, 30);
    EXPECT_EQ(GetBurst(i).perTick, 3u);
    EXPECT_FLOAT_EQ(GetBurst(i).position.x, static_cast<float>(i)) << "the 101st went nowhere";
  }
  ClearBursts();
  EXPECT_EQ(RunningBursts(), 0);
}

// Emission needs a fresh pool: the manager's device gives the pool its vertex buffer.
class BurstEmissionTest : public RecordingManagerTest {
 protected:
  // InitEffect needs the started manager's device, and ClearBursts drops any burst left from
  // before.
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManager();
    InitEffect();
    ClearBursts();
  }
};

TEST_F(BurstEmissionTest, BurstEmitsThreeParticlesPerTickForThirtyTicks) {
  StartBurst(Vector3(1, 2, 3));
  for (int tick = 1; tick <= 30; ++tick) {
    UpdateBursts();
    // Three particles per tick over thirty ticks, so there are 90 at the end.
    EXPECT_EQ(LivingParticles(), 3 * tick) << tick;
    EXPECT_EQ(GetBurst(0).remaining, 30 - tick);
  }
  EXPECT_NEAR((GetEffectParticle(0).position - Vector3(1, 2, 3)).Length(), 30.0f, 1e-3f);
  EXPECT_FLOAT_EQ(GetEffectParticle(0).size, 5.0f);
  EXPECT_EQ(GetEffectParticle(0).life, 10);
  EXPECT_EQ(GetEffectParticle(0).colour, Color(0.6f, 0.3f, 0.1f, 1.0f));
  EXPECT_FLOAT_EQ(GetEffectParticle(0).speedFactor.x, 0.948f);
  UpdateBursts();
  EXPECT_EQ(LivingParticles(), 90) << "a finished burst emits nothing";
  StartBurst(Vector3());
  // The finished burst's entry is free, so the next start takes entry 0 again with a full 30
  // ticks.
  EXPECT_EQ(GetBurst(0).remaining, 30) << "its entry is free again";
}

class ModelDrawTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManagerWithoutScene();
  }
};

// The mesh renderer lives from Init to Uninit; outside that span a draw does nothing.
TEST_F(ModelDrawTest, AModelDrawsOnlyBetweenInitAndUninit) {
  // Created but not yet Init, so it has no mesh renderer.
  Base* object = CreateImmortal("data/MODEL/hotate.x", Vector3(), Vector3(), Vector3(1, 1, 1));
  device_->draws.clear();
  object->Draw();
  EXPECT_TRUE(device_->draws.empty()) << "before Init";
  object->Init();
  object->Update();
  object->Draw();
  EXPECT_FALSE(device_->draws.empty());
  object->Uninit();
  device_->draws.clear();
  object->Draw();
  EXPECT_TRUE(device_->draws.empty()) << "after Uninit";
  // The object was made outside any table, so the test deletes it itself.
  delete object;
}

}  // namespace
