// The demo scene on a recording device with scripted keys: it starts without a box, its marker
// rides above the tank as W drives it, its video plays, and leaving it empties the tables it
// filled and ends the video.
#include <gtest/gtest.h>

#include "effects/billboard.h"
#include "effects/user_interface.h"
#include "input/input_keyboard.h"
#include "platform/input/input_states.h"
#include "platform/input/raw_state_source.h"
#include "platform/window/window.h"
#include "render/camera.h"
#include "render/light.h"
#include "scene/demo.h"
#include "scene/player.h"
#include "scene/scene_manager.h"
#include "support/box_recorder.h"
#include "support/recording_manager.h"
#include "support/scripted_input_source.h"
#include "video/video_texture.h"

namespace {


class DemoSceneTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    // The scripted source is installed before the base SetUp and removed only after the base
    // TearDown, so it outlives the manager.
    platform::SetRawStateSource(&source_);
    RecordingManagerTest::SetUp();
    {
      // Any boxes shown during manager start-up are captured and dropped at the end of this scope.
      const BoxRecorder startUp;
      StartManagerWithoutScene();
    }
    // The manager has no window, so the keyboard is handed the scripted one.
    CInputKeyboard::Get(0)->Init(platform::CurrentInstance(), source_.Window());
  }
  void TearDown() override {
    RecordingManagerTest::TearDown();
    platform::SetRawStateSource(nullptr);
  }
  // The cast holds only while the demo scene is current, that is, after
  // ChangeSceneByKind(kSceneKindDemo).
  CDemo* Demo() const { return static_cast<CDemo*>(SceneManager::Get()->GetScene()); }

  ScriptedInputSource source_;
};

TEST_F(DemoSceneTest, TheMarkerRidesAboveTheTankAndLeavingEmptiesTheTables) {
  {
    const BoxRecorder boxes;
    SceneManager::ChangeSceneByKind(kSceneKindDemo);
    EXPECT_EQ(boxes.Lines(), "");
  }
  ASSERT_NE(CBillboard::Find(CDemo::kMarkerName), nullptr);
  ASSERT_NE(CUserInterface::Find(CDemo::kPanelName), nullptr);
  ASSERT_NE(CUserInterface::Find(CDemo::kIconName), nullptr);
  ASSERT_NE(CUserInterface::Find(CDemo::kVideoName), nullptr);
  ASSERT_NE(CVideoTexture::Get(0), nullptr) << "the video screen's video plays";

  source_.SetKey(platform::DIK_W, true);
  // Ten ticks with W held move the tank to z = 1.0, one tenth per tick.
  for (int tick = 0; tick < 10; ++tick) Manager::Get()->Update();
  source_.SetKey(platform::DIK_W, false);
  // Clearing the draws first leaves only this frame's draws to count.
  device_->draws.clear();
  Manager::Get()->Draw();
  const Vector3 tank = *Demo()->GetPlayer()->GetPosition();
  EXPECT_NEAR(tank.z, 1.0f, 1e-5f);
  const Vector3 expected = tank + CDemo::kMarkerOffset;
  const Matrix& marker = CBillboard::Find(CDemo::kMarkerName)->GetWorld();
  // Row 3 of the world matrix holds the translation, which must equal the tank's position plus the
  // marker offset.
  EXPECT_FLOAT_EQ(marker(3, 0), expected.x);
  EXPECT_FLOAT_EQ(marker(3, 1), expected.y);
  EXPECT_FLOAT_EQ(marker(3, 2), expected.z);
  int strips = 0;
  for (const recording::DrawRecord& draw : device_->draws) {
    // Each of the four quads is drawn as a two-triangle strip.
    strips += draw.type == D3DPT_TRIANGLESTRIP && draw.primitives == 2;
  }
  EXPECT_EQ(strips, 4) << "the marker and the three sprites";

  // Switching to the null kind ends the demo scene, which must empty every table it filled and
  // stop its video.
  SceneManager::ChangeSceneByKind(kSceneKindNull);
  EXPECT_EQ(CBillboard::Find(CDemo::kMarkerName), nullptr);
  EXPECT_EQ(CUserInterface::Find(CDemo::kPanelName), nullptr);
  EXPECT_EQ(CUserInterface::Find(CDemo::kIconName), nullptr);
  EXPECT_EQ(CUserInterface::Find(CDemo::kVideoName), nullptr);
  EXPECT_EQ(CVideoTexture::Get(0), nullptr);
  EXPECT_EQ(FindCamera(CDemo::kCameraName), nullptr);
  EXPECT_EQ(FindLight(CDemo::kLightName), nullptr);
}

TEST_F(DemoSceneTest, TheDigestFollowsTheTank) {
  SceneManager::ChangeSceneByKind(kSceneKindDemo);
  Manager::Get()->Update();
  // One update settles the scene before the standing digest is taken.
  const std::uint64_t standing = Manager::Get()->Digest();
  Manager::Get()->Update();
  // A tick with no keys down leaves the digest unchanged.
  EXPECT_EQ(Manager::Get()->Digest(), standing);
  source_.SetKey(platform::DIK_W, true);
  Manager::Get()->Update();
  // Holding W changes the tank's position, which must change the digest.
  EXPECT_NE(Manager::Get()->Digest(), standing) << "a replay must see the tank move";
}

}  // namespace
