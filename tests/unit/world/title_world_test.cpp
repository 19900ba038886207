// The title world on a recording device: the scripted meeting with its single burst per run,
// scene models' materials and textures, a missing model, and the title scene as first scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/manager.h"
#include "effects/smoke.h"
#include "render/device/renderer_dx9.h"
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

// Makes a scratch folder the working directory while it lives.
class WorkingIn {
 public:
  explicit WorkingIn(const std::string& folder) : home_(std::filesystem::current_path()) {
    std::filesystem::create_directories(test_files::ScratchDir() / folder);
    std::filesystem::current_path(test_files::ScratchDir() / folder);
  }
  ~WorkingIn() { std::filesystem::current_path(home_); }
  WorkingIn(const WorkingIn&) = delete;
  WorkingIn& operator=(const WorkingIn&) = delete;

 private:
  std::filesystem::path home_;
};

// A square opaque PNG of the given side, so a loaded texture tells which file it came from.
void WriteSquarePng(const std::string& name, std::uint32_t side) {
  const std::vector<std::uint8_t> pixels(side * side * 4, 255);
  test_files::WritePng(test_files::Write(name, std::string()), side, side, PNG_COLOR_TYPE_RGBA, 8, pixels);
}

std::uint32_t WidthOf(platform::gfx::Texture* texture) {
  D3DSURFACE_DESC desc{};
  if (!texture || FAILED(texture->GetLevelDesc(0, &desc))) return 0;
  return desc.Width;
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

// The folder and the name as stored come first; the name's last component in the folder only
// when no such file exists (the shipped models name theirs from the working directory).
TEST_F(TitleWorldTest, ATextureIsLookedForUnderItsStoredNameFirst) {
  WriteSquarePng("lookup/data/TEXTURE/red.png", 2);
  WriteSquarePng("lookup/data/TEXTURE/maps/red.png", 4);
  WriteSquarePng("lookup/data/TEXTURE/sub/blue.png", 8);
  const struct Case {
    const char* stored;
    std::uint32_t width;  // of the texture that must load
  } cases[] = {
      {"maps\\\\red.png", 4},        // relative to the folder, beside a file of the same name in it
      {"maps/red.png", 4},
      {"sub/blue.png", 8},               // only in a folder of its own
      {"data/TEXTURE/red.png", 2},       // as the shipped models name it
      {"elsewhere/red.png", 2},          // no such folder: the file name alone
  };
  const WorkingIn folder("lookup");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string text = kTwoMaterials;
    text.replace(text.find("maps\\\\red.png"), std::strlen("maps\\\\red.png"), c.stored);
    test_files::Write("lookup/model.x", text);
    CSceneModel model(CSceneModel::kHotate);
    model.Load("model.x");
    ASSERT_TRUE(model.HasMesh());
    EXPECT_EQ(WidthOf(model.GetTexture(0)), c.width);
    model.Uninit();
  }
  EXPECT_EQ(boxes_->Lines(), "");
}

// Loading again releases what the first load made (the sanitizer build's leak check sees it
// otherwise); the model then holds the second file's materials only.
TEST_F(TitleWorldTest, ASecondLoadReplacesTheFirst) {
  const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  test_files::WritePng(test_files::Write("reload/data/TEXTURE/red.png", std::string()), 2, 2,
                       PNG_COLOR_TYPE_RGBA, 8, red);
  test_files::Write("reload/two.x", std::string(kTwoMaterials));
  const WorkingIn folder("reload");
  CSceneModel model(CSceneModel::kHotate);
  model.Load("two.x");
  model.Load("two.x");
  ASSERT_EQ(model.GetMaterialCount(), 2u);
  EXPECT_NE(model.GetTexture(0), nullptr);
  device_->draws.clear();
  model.Draw();
  EXPECT_EQ(device_->draws.size(), 2u);
  model.Load("absent.x");
  EXPECT_FALSE(model.HasMesh());
  EXPECT_EQ(model.GetMaterialCount(), 0u);
  model.Uninit();
}

// No texture array after a failed load, and none past the last material: both answer none.
TEST_F(TitleWorldTest, TexturesOutsideTheMaterialsAreNone) {
  CSceneModel missing(CSceneModel::kOctupas);
  missing.Load("data/MODEL/absent.x");
  EXPECT_EQ(missing.GetTexture(0), nullptr);
  missing.Uninit();

  test_files::Write("bounds/two.x", std::string(kTwoMaterials));
  const WorkingIn folder("bounds");
  CSceneModel model(CSceneModel::kHotate);
  model.Load("two.x");
  ASSERT_EQ(model.GetMaterialCount(), 2u);
  EXPECT_EQ(model.GetTexture(2), nullptr);
  EXPECT_EQ(model.GetTexture(std::numeric_limits<std::uint32_t>::max()), nullptr);
  model.Uninit();
}

// The count stops at the largest value instead of overflowing, and no burst comes with it.
TEST_F(TitleWorldTest, TheMeetingCountStopsAtItsLargestValue) {
  const std::int32_t saved = CWorld::GetMeetingCount();
  const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
  CWorld::SetMeetingCount(largest - 1);
  CWorld* world = CWorld::Create();
  for (int update = 0; update < 193; ++update) world->Update();
  EXPECT_EQ(CWorld::GetMeetingCount(), largest);
  EXPECT_FLOAT_EQ(world->GetOctupas()->GetPosition()->y, 2.0f) << "the octopus still rises";
  EXPECT_EQ(world->GetSmoke()->CountLiving(), 0);
  Release(world);
  CWorld::SetMeetingCount(saved);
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
  EXPECT_EQ((*log_)[0], "SetTransform(PROJECTION)");
  EXPECT_EQ((*log_)[1], "SetTransform(VIEW)");
  ASSERT_EQ(device_->draws.size(), 5u);
  EXPECT_EQ(device_->draws[0].type, D3DPT_TRIANGLESTRIP);
  EXPECT_EQ(boxes_->Lines(), "");
}

TEST_F(TitleWorldTest, TheManagerStartsTheChosenSceneOrThePlaySceneByDefault) {
  StopManager();
  Manager::SetFirstScene(kSceneKindTitle);
  StartManager();
  EXPECT_NE(dynamic_cast<CTitle*>(SceneManager::Get()->GetScene()), nullptr);
  StopManager();
  Manager::SetFirstScene(std::nullopt);
  StartManager();
  EXPECT_NE(dynamic_cast<CVirtual*>(SceneManager::Get()->GetScene()), nullptr);
}
