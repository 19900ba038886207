// The player tank in a scene of its own, driven tick by tick through the manager on a recording
// device with scripted keys: steering, the position line, the world matrix and the draws.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "debug/debug_text.h"
#include "input/input_keyboard.h"
#include "platform/input/input_states.h"
#include "platform/input/raw_state_source.h"
#include "platform/window/window.h"
#include "scene/player.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"
#include "support/box_recorder.h"
#include "support/log_recorder.h"
#include "support/recording_manager.h"
#include "support/scripted_input_source.h"
#include "support/test_files.h"

namespace {


// An owner for the tank: creates it in Init and hands it each tick.
class PlayerScene : public Scene {
 public:
  explicit PlayerScene(std::string meshPath) : meshPath_(std::move(meshPath)) {}
  void Init() override {
    player_ = CPlayer::Create();
    player_->Init(meshPath_.c_str());
  }
  void Uninit() override {
    player_->Uninit();
    delete player_;
    player_ = nullptr;
  }
  void Update() override { player_->Update(); }
  void Draw() override { player_->Draw(); }
  CPlayer* Player() const { return player_; }

 private:
  std::string meshPath_;
  CPlayer* player_ = nullptr;
};

class PlayerTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    platform::SetRawStateSource(&source_);
    RecordingManagerTest::SetUp();
    StartManagerWithoutScene();
    // The manager was given no window: hand its keyboard the scripted one.
    CInputKeyboard::Get(0)->Init(platform::CurrentInstance(), source_.Window());
  }
  void TearDown() override {
    RecordingManagerTest::TearDown();
    platform::SetRawStateSource(nullptr);
  }
  // Starts the owner scene; returns what went to standard error meanwhile (the headless boxes).
  // Starts the scene; returns the boxes it showed, one "[caption] text" line each.
  std::string StartScene(const std::string& meshPath) {
    const BoxRecorder boxes;
    scene_ = new PlayerScene(meshPath);
    SceneManager::ChangeScene(scene_);
    return boxes.Lines();
  }
  // One tick with exactly these keys down; returns the right-hand debug text after the update.
  std::string Tick(std::initializer_list<int> down) {
    for (int key : {platform::DIK_W, platform::DIK_A, platform::DIK_S, platform::DIK_D}) source_.SetKey(key, false);
    for (int key : down) source_.SetKey(key, true);
    Manager::Get()->Update();
    const std::string text = CDebugText::Get(0)->Buffer(2);
    Manager::Get()->Draw();
    return text;
  }
  // The mesh draws so far (the debug text draws in other calls).
  std::size_t MeshDraws() const {
    std::size_t count = 0;
    for (const recording::DrawRecord& draw : device_->draws) count += draw.call == "DrawIndexedPrimitive";
    return count;
  }
  static std::string PositionLine(const Vector3& p) {
    char line[128];
    std::snprintf(line, sizeof line, " playerPos : %f %f %f \n", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return line;
  }

  ScriptedInputSource source_;
  PlayerScene* scene_ = nullptr;
};

struct SteerCase {
  const char* name;
  std::initializer_list<int> keys;
  float x, z;  // after ten ticks
};

TEST_F(PlayerTest, HeldKeysMoveOneTenthPerTickAndOppositeKeysCancel) {
  StartScene(CPlayer::kMeshPath);
  const SteerCase cases[] = {
      {"W", {platform::DIK_W}, 0.0f, 1.0f},          {"S", {platform::DIK_S}, 0.0f, -1.0f},        {"A", {platform::DIK_A}, -1.0f, 0.0f},
      {"D", {platform::DIK_D}, 1.0f, 0.0f},          {"W and S", {platform::DIK_W, platform::DIK_S}, 0.0f, 0.0f}, {"A and D", {platform::DIK_A, platform::DIK_D}, 0.0f, 0.0f},
      {"W and D", {platform::DIK_W, platform::DIK_D}, 1.0f, 1.0f},
  };
  for (const SteerCase& c : cases) {
    CPlayer* player = scene_->Player();
    player->SetPosition(Vector3());
    for (int tick = 1; tick <= 10; ++tick) {
      const std::string line = Tick(c.keys);
      EXPECT_EQ(line, PositionLine(*player->GetPosition())) << c.name << " tick " << tick;
    }
    EXPECT_NEAR(player->GetPosition()->x, c.x, 1e-5f) << c.name;
    EXPECT_NEAR(player->GetPosition()->z, c.z, 1e-5f) << c.name;
    EXPECT_EQ(player->GetPosition()->y, 0.0f) << c.name;
    if (c.z == 0.0f) {
      EXPECT_EQ(player->GetPosition()->z, 0.0f) << c.name << ": not even a rounding step";
    }
  }
}

TEST_F(PlayerTest, WorldMatrixTurnsHalfRoundAndStandsAtThePosition) {
  StartScene(CPlayer::kMeshPath);
  CPlayer* player = scene_->Player();
  player->SetPosition(Vector3(3.0f, 0.5f, -2.0f));
  Tick({platform::DIK_D});
  const Matrix& world = player->GetWorld();
  EXPECT_NEAR(world(0, 0), -1.0f, 1e-6f);
  EXPECT_NEAR(world(2, 2), -1.0f, 1e-6f);
  EXPECT_NEAR(world(1, 1), 1.0f, 1e-6f);
  EXPECT_NEAR(world(0, 2), 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(world(3, 0), 3.1f);
  EXPECT_FLOAT_EQ(world(3, 1), 0.5f);
  EXPECT_FLOAT_EQ(world(3, 2), -2.0f);
}

TEST_F(PlayerTest, TheTankIsDrawnWithoutAnyBox) {
  const std::string boxes = StartScene(CPlayer::kMeshPath);
  EXPECT_EQ(boxes, "");
  ASSERT_TRUE(scene_->Player()->IsDrawable());
  const std::size_t before = MeshDraws();
  Tick({});
  EXPECT_EQ(MeshDraws() - before, 3u) << "one draw per material";
}

// No box: a demo run must not stop on a modal wait, nor a recording gain an answer.
TEST_F(PlayerTest, MissingMeshIsLoggedOnceWithoutABoxAndIsNeverDrawn) {
  const std::string path = (test_files::ScratchDir() / "no_tank.x").string();
  const LogRecorder log;
  const std::string boxes = StartScene(path);
  EXPECT_EQ(boxes, "");
  const std::vector<std::string> lines = log.Matching("player");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
  EXPECT_FALSE(scene_->Player()->IsDrawable());
  const std::size_t before = MeshDraws();
  {
    const BoxRecorder perTick;
    for (int tick = 0; tick < 3; ++tick) Tick({platform::DIK_W});
    EXPECT_EQ(perTick.Lines(), "") << "no box per tick";
  }
  EXPECT_EQ(MeshDraws(), before);
  EXPECT_NEAR(scene_->Player()->GetPosition()->z, 0.3f, 1e-5f) << "it still steers";
}

// The first mesh and renderer are released, not lost (the leak check of the sanitizer build
// sees them otherwise); the tank draws its mesh once per material, as after one Init.
TEST_F(PlayerTest, ASecondInitReplacesTheFirstMesh) {
  StartScene(CPlayer::kMeshPath);
  CPlayer* player = scene_->Player();
  player->Init(CPlayer::kMeshPath);
  ASSERT_TRUE(player->IsDrawable());
  const std::size_t before = MeshDraws();
  Tick({});
  EXPECT_EQ(MeshDraws() - before, 3u);
}

}  // namespace
