// Headless sessions of the play scene: the manager on a recording device with scripted keys,
// run tick by tick through the real scene logic (grid, objects, reactions, effects).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "debug/debug_text.h"
#include "game/base.h"
#include "input/input_keyboard.h"
#include "platform/input/raw_state_source.h"
#include "platform/window.h"
#include "render/vertex_layouts.h"
#include "scene/scene_manager.h"
#include "scene/virtual.h"
#include "support/recording_manager.h"
#include "support/scripted_input_source.h"
#include "world/object_map.h"

namespace {

constexpr int kEnter = 28;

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
      source_.SetKey(kEnter, enter(tick_ + 1));
      Manager::Get()->Update();
      if (drawLast || tick_ + 1 < last) Manager::Get()->Draw();
    }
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
  float x;  // of the launched block after tick 100
};

class PlaySceneLaunchTest : public PlaySceneTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(PlaySceneLaunchTest, OnlyThePressLaunchesAndOnlyOnce) {
  RunTo(100, GetParam().enter);
  EXPECT_NEAR(scene_->GetObject(0)->GetPosition().x, GetParam().x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Enter, PlaySceneLaunchTest,
    ::testing::Values(LaunchCase{"never", [](int) { return false; }, 50.0f},
                      LaunchCase{"pressed", [](int tick) { return tick == 10; }, 41.0f},
                      LaunchCase{"held", [](int tick) { return tick >= 10; }, 41.0f},
                      LaunchCase{"pressed_twice", [](int tick) { return tick == 10 || tick == 50; }, 41.0f}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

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
