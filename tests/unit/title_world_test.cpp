// The title world on a recording device: the scripted meeting with its single burst per run,
// scene models' materials and textures, a missing model, and the title scene as first scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/manager.h"
#include "effects/smoke.h"
#include "render/renderer_dx9.h"
#include "scene/title.h"
#include "scene/virtual.h"
#include "support/box_recorder.h"
#include "support/png_writer.h"
#include "support/recording_manager.h"
#include "support/test_files.h"
#include "world/scene_model.h"
#include "world/world.h"

using Lines = std::vector<std::string>;

namespace {

// Two triangles: the first material names a texture (by a path whose folders the scene model
// drops: it looks in the texture folder), the second none.
const char* const kTwoMaterials = R"(xof 0303txt 0032
Mesh Two {
 6; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;, 2.0;0.0;0.0;, 3.0;0.0;0.0;, 2.0;1.0;0.0;;
 2; 3;0,1,2;, 3;3,4,5;;
 MeshTextureCoords { 6; 0.0;0.0;, 1.0;0.0;, 0.0;1.0;, 0.0;0.0;, 1.0;0.0;, 0.0;1.0;; }
 MeshMaterialList { 2; 2; 0, 1;;
  Material { 1.0;0.0;0.0;1.0;; 8.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "maps\\red.png"; } }
  Material { 0.0;1.0;0.0;1.0;; 2.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
 }
}
)";

// Boxes are answered and remembered instead of logged; those of the start-up are not the world's.
class TitleWorldTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManagerWithoutSceneQuietly();
    boxes_ = std::make_unique<BoxRecorder>();
  }
  void TearDown() override {
    boxes_.reset();
    RecordingManagerTest::TearDown();
  }
  std::unique_ptr<BoxRecorder> boxes_;
};

void Release(CWorld* world) {
  world->Uninit();
  delete world;
}

}  // namespace

// One test, because the meeting counter belongs to the whole run.
TEST_F(TitleWorldTest, ScallopsMeetAfter191UpdatesAndOnlyTheRunsFirstMeetingBursts) {
  struct Step {
    int update;
    float left, right, octopusY;
    int living;  // smoke particles alive after the update
  };
  // The first world ends on its burst update, while the run's meeting counter stands at 1.
  const Step firstWorld[] = {{1, -199, 199, 0, 0}, {191, -9, 9, 0, 0}, {192, -9, 9, 1, 1000}};
  const Step laterWorld[] = {{191, -9, 9, 0, 0}, {192, -9, 9, 1, 0}, {193, -9, 9, 2, 0}};
  EXPECT_EQ(CWorld::GetMeetingCount(), 0);
  for (const auto& steps : {std::vector<Step>(std::begin(firstWorld), std::end(firstWorld)),
                            std::vector<Step>(std::begin(laterWorld), std::end(laterWorld))}) {
    CWorld* world = CWorld::Create();
    int done = 0;
    for (const Step& step : steps) {
      while (done < step.update) {
        world->Update();
        ++done;
      }
      EXPECT_FLOAT_EQ(world->GetHotate(0)->GetPosition()->x, step.left) << step.update;
      EXPECT_FLOAT_EQ(world->GetHotate(1)->GetPosition()->x, step.right) << step.update;
      EXPECT_FLOAT_EQ(world->GetOctupas()->GetPosition()->y, step.octopusY) << step.update;
      EXPECT_EQ(world->GetSmoke()->CountLiving(), step.living) << step.update;
    }
    Release(world);
  }
  EXPECT_EQ(CWorld::GetMeetingCount(), 3);
  EXPECT_EQ(boxes_->Lines(), "");
}

TEST_F(TitleWorldTest, ModelDrawsEachSubsetWithItsTextureAndKeepsTheDeviceMaterial) {
  const std::filesystem::path home = std::filesystem::current_path();
  test_files::Write("scene_model/two.x", std::string(kTwoMaterials));
  const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  test_files::WritePng(test_files::Write("scene_model/data/TEXTURE/red.png", std::string()), 2, 2,
                       PNG_COLOR_TYPE_RGBA, 8, red);
  std::filesystem::current_path(test_files::ScratchDir() / "scene_model");

  CSceneModel model(CSceneModel::kHotate);
  model.Load("two.x");
  ASSERT_TRUE(model.HasMesh());
  ASSERT_EQ(model.GetMaterialCount(), 2u);
  EXPECT_NE(model.GetTexture(0), nullptr);
  EXPECT_EQ(model.GetTexture(1), nullptr);

  const D3DMATERIAL9 before{{0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}, {}, {}, 3.0f};
  GetDeviceDX9()->SetMaterial(&before);
  model.SetPosition({1, 2, 3});
  device_->draws.clear();
  model.Draw();
  ASSERT_EQ(device_->draws.size(), 2u);
  EXPECT_NE(device_->draws[0].texture, "null");
  EXPECT_EQ(device_->draws[1].texture, "null");
  EXPECT_EQ(device_->draws[0].world._42, 2.0f);
  EXPECT_EQ(std::memcmp(&device_->state.material, &before, sizeof before), 0);
  model.Uninit();
  EXPECT_FALSE(model.HasMesh());
  std::filesystem::current_path(home);
  EXPECT_EQ(boxes_->Lines(), "");
}

TEST_F(TitleWorldTest, AMissingModelSaysSoAtLoadAndAtEveryDraw) {
  CSceneModel model(CSceneModel::kOctupas);
  model.Load("data/MODEL/absent.x");
  device_->draws.clear();
  model.Draw();
  model.Draw();
  EXPECT_TRUE(device_->draws.empty());
  const std::string caption = std::string("[") + CSceneModel::kCaption + "] ";
  EXPECT_EQ(boxes_->Lines(), caption + CSceneModel::kLoadFailedText + "\n" + caption + CSceneModel::kNotLoadedText +
                                 "\n" + caption + CSceneModel::kNotLoadedText + "\n");
  model.Uninit();
}

TEST_F(TitleWorldTest, ATexturePathPastTheLimitIsNotLoaded) {
  const std::filesystem::path home = std::filesystem::current_path();
  std::string text = kTwoMaterials;
  const std::string longName(CSceneModel::kMaxTexturePath, 'n');
  text.replace(text.find("red.png"), 7, longName);  // the folder plus this is one too long
  test_files::Write("long_name/two.x", text);
  std::filesystem::current_path(test_files::ScratchDir() / "long_name");
  CSceneModel model(CSceneModel::kHotate);
  model.Load("two.x");
  ASSERT_TRUE(model.HasMesh());
  EXPECT_EQ(model.GetTexture(0), nullptr);
  device_->draws.clear();
  model.Draw();
  EXPECT_EQ(device_->draws.size(), 2u);
  model.Uninit();
  std::filesystem::current_path(home);
}

TEST_F(TitleWorldTest, TheTitleSceneDrawsThroughItsCameraAndTheWorldInOrder) {
  SceneManager::ChangeSceneByKind(kSceneKindTitle);
  auto* title = dynamic_cast<CTitle*>(SceneManager::Get()->GetScene());
  ASSERT_NE(title, nullptr);
  title->Update();
  device_->draws.clear();
  log_->clear();
  title->Draw();
  // The camera's projection and view first; then field, octopus (two materials), two scallops,
  // and no smoke while none lives.
  ASSERT_GE(log_->size(), 2u);
  EXPECT_EQ((*log_)[0], "SetTransform(3)");
  EXPECT_EQ((*log_)[1], "SetTransform(2)");
  ASSERT_EQ(device_->draws.size(), 5u);
  EXPECT_EQ(device_->draws[0].type, D3DPT_TRIANGLESTRIP);
  EXPECT_EQ(boxes_->Lines(), "");
}

TEST_F(TitleWorldTest, TheManagerStartsTheChosenSceneOrThePlaySceneByDefault) {
  Manager::Get()->Uninit();
  Manager::SetFirstScene(kSceneKindTitle);
  StartManager();
  EXPECT_NE(dynamic_cast<CTitle*>(SceneManager::Get()->GetScene()), nullptr);
  Manager::Get()->Uninit();
  Manager::SetFirstScene(std::nullopt);
  StartManager();
  EXPECT_NE(dynamic_cast<CVirtual*>(SceneManager::Get()->GetScene()), nullptr);
}
