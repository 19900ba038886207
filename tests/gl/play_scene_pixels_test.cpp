// The play scene on the real OpenGL device of an offscreen 1280 x 720 window: the grid lines and
// the models where the camera puts them, and effect particles that only ever add light and
// leave the device's states as they found them.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/manager.h"
#include "effects/effect.h"
#include "game/base.h"
#include "game/burst.h"
#include "game/object_map.h"
#include "gl/gl_fixture.h"
#include "platform/gfx/d3dx_math.h"
#include "render/camera.h"
#include "render/renderer.h"
#include "render/device/renderer_dx9.h"
#include "render/texture_registry.h"
#include "scene/scene_manager.h"
#include "scene/virtual.h"

namespace {

using gltest::kWidth;
using gltest::kHeight;
using gltest::kGrey;

using gltest::Channel;

// Each test gets a fresh manager on the offscreen window. The active scene must be a CVirtual,
// because the tests reach its fixed model and objects directly.
class PlaySceneOnGl : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = Manager::Create();
    manager_->Init(gltest::TestWindow(kWidth, kHeight), true);
    device_ = GetDeviceDX9();
    ASSERT_NE(device_, nullptr);
    // dynamic_cast gives null when the active scene is of another kind, and the ASSERT stops the
    // test before scene_ is used.
    scene_ = dynamic_cast<CVirtual*>(SceneManager::Get()->GetScene());
    ASSERT_NE(scene_, nullptr);
  }
  void TearDown() override {
    // The manager is destroyed before the texture registry is emptied, so the next test's Init
    // starts with no textures left over.
    manager_.reset();
    ReleaseAllTextures();
  }
  // One frame of the scene (without the overlay), or of everything but its particles.
  std::vector<std::uint32_t> Frame(bool particles = true) {
    Renderer* renderer = Manager::GetRenderer();
    EXPECT_TRUE(renderer->BeginDraw());
    // With particles, the scene draws itself. Without them, the same camera, grid map, fixed model
    // and first two objects are drawn by hand, so comparing the two frames isolates what else the
    // scene's own Draw adds.
    if (particles) {
      scene_->Draw();
    } else {
      FindCamera("mainCamera")->Set();
      CObjectMap::Get()->Draw();
      scene_->GetFixedModel()->Draw();
      scene_->GetObject(0)->Draw();
      scene_->GetObject(1)->Draw();
    }
    int width = 0, height = 0;
    // The target is read before EndDraw and Present, so these are the pixels drawn this frame.
    std::vector<std::uint32_t> pixels = gltest::ReadTarget(device_, &width, &height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    renderer->EndDraw();
    renderer->Present();
    return pixels;
  }
  // Where the device's current view and projection put a world point, in pixels.
  std::pair<int, int> Project(const Vector3& world) {
    D3DXMATRIX view, projection;
    device_->GetTransform(D3DTS_VIEW, &view);
    device_->GetTransform(D3DTS_PROJECTION, &projection);
    const D3DXVECTOR3 point{world.x, world.y, world.z};
    D3DXVECTOR3 eye, clip;
    D3DXVec3TransformCoord(&eye, &point, &view);
    D3DXVec3TransformCoord(&clip, &eye, &projection);
    // Clip (0, 0) lands at (640, 360) and clip x = 1 lands at column 1280. y is flipped, so clip y
    // = 1 is row 0 at the top. Adding 0.5f before the cast rounds non-negative values to the
    // nearest pixel.
    return {static_cast<int>((clip.x + 1) * kWidth / 2 + 0.5f), static_cast<int>((1 - clip.y) * kHeight / 2 + 0.5f)};
  }
  // How many pixels of the box of half-size r around the point match.
  template <typename Test>
  static int Count(const std::vector<std::uint32_t>& pixels, std::pair<int, int> at, int r, Test test) {
    // No bounds check is made, so the box must lie wholly inside the frame. With r = 4 the box is
    // 9 x 9, or 81 pixels, which is the count the grid-cell check expects.
    int count = 0;
    for (int y = at.second - r; y <= at.second + r; ++y) {
      for (int x = at.first - r; x <= at.first + r; ++x) count += test(pixels[static_cast<std::size_t>(y) * kWidth + x]);
    }
    return count;
  }
  // This sums the channels read at shifts 16, 8 and 0. A pixel with all three at 192 sums to 576
  // and is not dark, while a black line sums to 0.
  static bool Dark(std::uint32_t p) { return Channel(p, 16) + Channel(p, 8) + Channel(p, 0) < 240; }
  // Red must exceed blue by more than 60, so a grey pixel with equal channels never counts.
  static bool Warm(std::uint32_t p) { return Channel(p, 16) > Channel(p, 0) + 60; }
  static bool Grey(std::uint32_t p) { return gltest::Near(p, kGrey, 0); }

  platform::gfx::Device* device_ = nullptr;
  CVirtual* scene_ = nullptr;
  std::unique_ptr<Manager> manager_;
};

TEST_F(PlaySceneOnGl, GridLinesAndModelsStandWhereTheCameraPutsThem) {
  Manager::Get()->Update();
  const std::vector<std::uint32_t> pixels = Frame();
  // k from 0 to 9 gives ten edges from -22.5 to 22.5 in steps of 5. Each line is sampled in a 5 x
  // 5 box at one end, at x = -12.5 or at z = 12.5.
  for (int k = 0; k <= 9; ++k) {
    const float edge = -22.5f + 5.0f * static_cast<float>(k);
    EXPECT_GT(Count(pixels, Project(Vector3(-12.5f, 0, edge)), 2, Dark), 0) << "line along x at z " << edge;
    EXPECT_GT(Count(pixels, Project(Vector3(edge, 0, 12.5f)), 2, Dark), 0) << "line along z at x " << edge;
  }
  // (-20, 20) lies between the lines at -22.5 and -17.5, so the whole 9 x 9 box around it must be
  // grey.
  for (const Vector3& centre : {Vector3(-20, 0, 20), Vector3(20, 0, -20), Vector3(-10, 0, -15)}) {
    EXPECT_EQ(Count(pixels, Project(centre), 4, Grey), 81) << "cell centre " << centre.x << "," << centre.z;
  }
  EXPECT_GT(Count(pixels, Project(Vector3(0, 0, 0)), 12, Warm), 60) << "the fixed model";
  EXPECT_GT(Count(pixels, Project(Vector3(50, 0, 0)), 12, Warm), 100) << "the launched block";
  EXPECT_GT(Count(pixels, Project(Vector3(-50, 0, 0)), 12, Warm), 100) << "the other block";
  // x = 5 is the next cell over, so no warm pixel in this 17 x 17 box shows the fixed model stays
  // within its own cell.
  EXPECT_EQ(Count(pixels, Project(Vector3(5, 0, 0)), 8, Warm), 0) << "the cell beside the fixed model";
}

TEST_F(PlaySceneOnGl, BurstParticlesOnlyAddLight) {
  // Clearing first leaves only this burst live, and six updates advance it before the frame is
  // drawn.
  ClearBursts();
  StartBurst(Vector3(0, 0, 0));
  for (int tick = 0; tick < 6; ++tick) Manager::Get()->Update();
  const std::vector<std::uint32_t> lit = Frame();
  // The plain frame uses the same updated state, so per-pixel differences come only from what the
  // particle path adds.
  const std::vector<std::uint32_t> plain = Frame(false);
  int brighter = 0;
  for (std::size_t i = 0; i < lit.size(); ++i) {
    const int dr = Channel(lit[i], 16) - Channel(plain[i], 16);
    const int dg = Channel(lit[i], 8) - Channel(plain[i], 8);
    const int db = Channel(lit[i], 0) - Channel(plain[i], 0);
    // Any channel darker in the lit frame fails at once, because particles may only add light.
    ASSERT_GE(dr, 0) << "pixel " << i;
    ASSERT_GE(dg, 0) << "pixel " << i;
    ASSERT_GE(db, 0) << "pixel " << i;
    // Only a summed increase above 24 counts, so small rounding differences are ignored.
    brighter += dr + dg + db > 24;
  }
  EXPECT_GT(brighter, 300) << "eighteen glowing stars";
  std::uint32_t zwrite = 0, lighting = 0;
  // After both frames, z-write and lighting must read 1, so drawing the particles left these
  // states on.
  device_->GetRenderState(D3DRS_ZWRITEENABLE, &zwrite);
  device_->GetRenderState(D3DRS_LIGHTING, &lighting);
  EXPECT_EQ(zwrite, 1u);
  EXPECT_EQ(lighting, 1u);
}

}  // namespace
