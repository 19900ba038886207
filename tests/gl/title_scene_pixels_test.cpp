// The title scene on the real OpenGL device of an offscreen 1280 x 720 window: the run's one ink
// burst darkens the sky between the met scallops, and the octopus rises on screen (seen in a
// later world of the run, which has no ink to hide it).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/manager.h"
#include "gl/gl_fixture.h"
#include "render/renderer.h"
#include "render/device/renderer_dx9.h"
#include "render/texture_registry.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"

namespace {

using gltest::kWidth;
using gltest::kHeight;
constexpr int kMeetingUpdate = 192;

using gltest::Channel;
// The octopus's red; the scallops' orange has more green.
bool Red(std::uint32_t p) {
  const int r = Channel(p, 16);
  return r > 100 && r > 2 * Channel(p, 8) && r > 2 * Channel(p, 0);
}
bool Dark(std::uint32_t p) { return Channel(p, 16) + Channel(p, 8) + Channel(p, 0) < 60; }

class TitleSceneOnGl : public ::testing::Test {
 protected:
  void SetUp() override {
    Manager::SetFirstScene(kSceneKindTitle);
    manager_ = Manager::Create();
    manager_->Init(gltest::TestWindow(kWidth, kHeight), true);
    Manager::SetFirstScene(std::nullopt);
  }
  void TearDown() override {
    manager_.reset();
    ReleaseAllTextures();
  }
  static void Update(int times) {
    for (int i = 0; i < times; ++i) SceneManager::Get()->GetScene()->Update();
  }
  // One frame of the scene, without the overlay.
  static std::vector<std::uint32_t> Frame() {
    Renderer* renderer = Manager::GetRenderer();
    EXPECT_TRUE(renderer->BeginDraw());
    SceneManager::Get()->GetScene()->Draw();
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = gltest::ReadTarget(GetDeviceDX9(), &width, &height);
    renderer->EndDraw();
    renderer->Present();
    return pixels;
  }
  static std::uint32_t At(const std::vector<std::uint32_t>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y) * kWidth + x];
  }
  // The topmost row with an octopus-red pixel in the centre columns; -1 if none.
  static int TopOfOctopus(const std::vector<std::uint32_t>& pixels) {
    for (int y = 0; y < kHeight; ++y) {
      for (int x = kWidth / 2 - 40; x <= kWidth / 2 + 40; ++x) {
        if (Red(At(pixels, x, y))) return y;
      }
    }
    return -1;
  }
  // Dark pixels in a band of sky above the horizon.
  static int DarkSky(const std::vector<std::uint32_t>& pixels) {
    int dark = 0;
    for (int y = 100; y < 140; ++y) {
      for (int x = kWidth / 2 - 150; x < kWidth / 2 + 150; ++x) dark += Dark(At(pixels, x, y));
    }
    return dark;
  }

  std::unique_ptr<Manager> manager_;
};

}  // namespace

TEST_F(TitleSceneOnGl, TheBurstDarkensTheSkyAndALaterWorldShowsTheOctopusRising) {
  constexpr int kSkyBand = 300 * 40;
  Update(kMeetingUpdate - 1);
  EXPECT_EQ(DarkSky(Frame()), 0);
  Update(1);
  EXPECT_EQ(DarkSky(Frame()), kSkyBand) << "the burst blackens the sky between the scallops";

  SceneManager::ChangeSceneByKind(kSceneKindTitle);
  Update(kMeetingUpdate - 1);
  const std::vector<std::uint32_t> met = Frame();
  EXPECT_EQ(DarkSky(met), 0) << "no ink in a later world";
  const int atRest = TopOfOctopus(met);
  EXPECT_GT(atRest, kHeight / 2) << "the octopus stands below the horizon";
  Update(6);
  const std::vector<std::uint32_t> risen = Frame();
  EXPECT_EQ(DarkSky(risen), 0) << "no burst in a later world";
  const int top = TopOfOctopus(risen);
  EXPECT_GE(top, 0);
  EXPECT_LT(top, atRest - 60) << "six units higher";
}
