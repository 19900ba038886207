// Headless sessions of the play scene: the manager on a recording device with scripted keys,
// run tick by tick through the real scene logic (grid, objects, reactions, effects).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "debug/debug_text.h"
#include "effects/effect.h"
#include "game/base.h"
#include "game/burst.h"
#include "game/object_map.h"
#include "game/start.h"
#include "input/input_keyboard.h"
#include "platform/input/input_states.h"
#include "platform/input/raw_state_source.h"
#include "platform/window/window.h"
#include "render/camera.h"
#include "render/vertex_layouts.h"
#include "scene/null_scene.h"
#include "scene/scene_manager.h"
#include "scene/virtual.h"
#include "support/effect_particles.h"
#include "support/recording_manager.h"
#include "support/scripted_input_source.h"

namespace {

class PlaySceneTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    platform::SetRawStateSource(&source_);
    RecordingManagerTest::SetUp();
    StartManager();
    // The manager was given no window: hand its keyboard the scripted one.
    CInputKeyboard::Get(0)->Init(platform::CurrentInstance(), source_.Window());
    scene_ = dynamic_cast<CVirtual*>(SceneManager::Get()->GetScene());
    ASSERT_NE(scene_, nullptr) << "the manager's first scene is the play scene";
  }
  void TearDown() override {
    RecordingManagerTest::TearDown();
    platform::SetRawStateSource(nullptr);
  }
  // Runs ticks up to `last` (counted from 1 over the whole session); Enter is down in the ticks
  // `enter` says. The last tick's draw is left out when `drawLast` is false.
  void RunTo(int last, const std::function<bool(int)>& enter, bool drawLast = true) {
    for (; tick_ < last; ++tick_) {
      source_.SetKey(platform::DIK_RETURN, enter(tick_ + 1));
      Manager::Get()->Update();
      if (drawLast || tick_ + 1 < last) Manager::Get()->Draw();
    }
  }
  // A fresh play scene in place of the current one, keys as they are.
  void RestartScene() {
    SceneManager::ChangeScene(new CVirtual());
    scene_ = dynamic_cast<CVirtual*>(SceneManager::Get()->GetScene());
  }
  // The cell that holds the object, or (-1, -1).
  static std::pair<int, int> CellOf(const Base* object) {
    for (int row = 0; row < 9; ++row) {
      for (int column = 0; column < 9; ++column) {
        if (CObjectMap::Get()->GetObject(row, column) == object) return {row, column};
      }
    }
    return {-1, -1};
  }

  ScriptedInputSource source_;
  CVirtual* scene_ = nullptr;
  int tick_ = 0;
};

TEST_F(PlaySceneTest, EnterLaunchesTheBlockWhichStopsBesideTheFixedModel) {
  const auto enterOnTick10 = [](int tick) { return tick == 10; };
  Base* block = scene_->GetObject(0);
  Base* shell = scene_->GetObject(1);
  RunTo(10, enterOnTick10);
  EXPECT_FLOAT_EQ(block->GetPosition().x, 50.0f) << "the launch shows from the next update";
  RunTo(11, enterOnTick10);
  EXPECT_NEAR(block->GetPosition().x, 49.9f, 1e-4f);

  RunTo(600, enterOnTick10, false);
  EXPECT_GT(block->GetPosition().x, 5.0f);
  EXPECT_LT(block->GetPosition().x, 5.01f);
  EXPECT_FLOAT_EQ(block->GetPosition().z, 0.0f);
  EXPECT_EQ(CellOf(block), std::make_pair(4, 5));
  EXPECT_EQ(CellOf(scene_->GetFixedModel()), std::make_pair(4, 4));
  EXPECT_EQ(CellOf(shell), std::make_pair(-1, -1));
  EXPECT_FLOAT_EQ(shell->GetPosition().x, -50.0f);

  std::string map = "map data \n";
  for (int row = 0; row < 9; ++row) map += row == 4 ? " 0 0 0 0 1 2 0 0 0\n" : " 0 0 0 0 0 0 0 0 0\n";
  EXPECT_EQ(std::string(CDebugText::Get(0)->Buffer(2)), map);
  Manager::Get()->Draw();
}

struct LaunchCase {
  const char* name;
  std::function<bool(int)> enter;
  float x;          // of the launched block after tick 100
  int restart = 0;  // a fresh play scene replaces the first before this tick (0: none)
};

class PlaySceneLaunchTest : public PlaySceneTest, public ::testing::WithParamInterface<LaunchCase> {};

// A launched block stays launched, so a second launch of the same block shows nothing: the cases
// that restart the scene under a held key give the press a fresh block to launch twice.
TEST_P(PlaySceneLaunchTest, OnlyThePressLaunchesAndOnlyOnce) {
  if (GetParam().restart > 0) {
    RunTo(GetParam().restart - 1, GetParam().enter);
    RestartScene();
  }
  RunTo(100, GetParam().enter);
  EXPECT_NEAR(scene_->GetObject(0)->GetPosition().x, GetParam().x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Enter, PlaySceneLaunchTest,
    ::testing::Values(LaunchCase{"never", [](int) { return false; }, 50.0f},
                      LaunchCase{"pressed", [](int tick) { return tick == 10; }, 41.0f},
                      LaunchCase{"held", [](int tick) { return tick >= 10; }, 41.0f},
                      LaunchCase{"held_into_a_fresh_scene", [](int tick) { return tick >= 10; }, 50.0f, 50},
                      LaunchCase{"pressed_again_in_a_fresh_scene",
                                 [](int tick) { return tick == 10 || tick == 60; }, 46.0f, 50},
                      LaunchCase{"pressed_twice", [](int tick) { return tick == 10 || tick == 50; }, 41.0f}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

// The block placed beside the fixed model and the shell beside the block: the grid squeezes the
// block (at rest it starts moving, moving it turns a quarter) and lines the shell up (a burst
// where it stands). The pool steps before the bursts emit, so a particle waits one tick to move.
TEST_F(PlaySceneTest, SqueezeAndLineUpDriveTheBlocksAndTheirBursts) {
  auto* block = static_cast<Start*>(scene_->GetObject(0));
  Base* shell = scene_->GetObject(1);
  block->SetPosition(Vector3(5.0f, 0.0f, 0.0f));
  shell->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
  const auto noKey = [](int) { return false; };

  RunTo(1, noKey);
  EXPECT_EQ(CellOf(scene_->GetFixedModel()), std::make_pair(4, 4));
  EXPECT_EQ(CellOf(block), std::make_pair(4, 5));
  EXPECT_EQ(CellOf(shell), std::make_pair(4, 6));
  EXPECT_TRUE(block->IsMoving()) << "squeezed at rest";
  EXPECT_EQ(block->GetDirection(), 1);
  EXPECT_EQ(GetBurst(0).remaining, 30) << "the shell lined up";
  EXPECT_FLOAT_EQ(GetBurst(0).position.x, 10.0f);
  EXPECT_EQ(GetBurst(1).remaining, 0);
  EXPECT_EQ(LivingParticles(), 0) << "a burst started by the scan emits from the next tick";

  RunTo(2, noKey);
  EXPECT_EQ(block->GetDirection(), 2) << "squeezed while moving";
  EXPECT_FLOAT_EQ(block->GetPosition().x, 5.0f) << "its step into the fixed model's cell was put back";
  EXPECT_EQ(GetBurst(0).remaining, 29);
  EXPECT_EQ(GetBurst(1).remaining, 30) << "lined up again";
  ASSERT_EQ(LivingParticles(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(GetEffectParticle(i).age, 0) << "emitted after this tick's step";
    EXPECT_EQ(GetEffectParticle(i).life, 10);
  }

  RunTo(3, noKey);
  EXPECT_FLOAT_EQ(block->GetPosition().z, 0.1f) << "it slides toward +z now";
  ASSERT_EQ(LivingParticles(), 9) << "three stepped, three from each burst";
  EXPECT_EQ(GetEffectParticle(0).age, 1);
  EXPECT_EQ(GetEffectParticle(3).age, 0);
}

// With every camera slot taken the play scene gets no camera of its own; it runs and draws all
// the same, and leaves nothing behind (the sanitizer build's leak check).
TEST_F(PlaySceneTest, AFullCameraRegistryLeavesThePlaySceneWithoutItsCamera) {
  SceneManager::ChangeScene(NullScene::Create());  // the play scene's Uninit frees the slots
  for (int slot = 0; slot < Camera::kRegistrySize; ++slot) CreateCamera("taken");
  RestartScene();
  EXPECT_EQ(FindCamera("mainCamera"), nullptr);
  RunTo(3, [](int tick) { return tick == 1; });
  EXPECT_NEAR(scene_->GetObject(0)->GetPosition().x, 49.8f, 1e-4f);
}

TEST_F(PlaySceneTest, FrameDrawsTheGridLinesThenTheThreeMeshes) {
  RunTo(1, [](int) { return false; }, false);
  device_->draws.clear();
  Manager::Get()->Draw();
  ASSERT_GE(device_->draws.size(), 5u);
  EXPECT_EQ(device_->draws[0].type, D3DPT_LINELIST);
  EXPECT_EQ(device_->draws[0].primitives, 20u);
  EXPECT_EQ(device_->draws[0].fvf, FVF_VERTEX_LINE);
  // The fixed model's two materials at scale 0.1, then one subset per block.
  EXPECT_FLOAT_EQ(device_->draws[1].world._11, 0.1f);
  EXPECT_FLOAT_EQ(device_->draws[2].world._11, 0.1f);
  EXPECT_FLOAT_EQ(device_->draws[3].world._41, 50.0f);
  EXPECT_FLOAT_EQ(device_->draws[4].world._41, -50.0f);
}

}  // namespace
