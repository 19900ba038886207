// Billboards and interface sprites on the real OpenGL device of an offscreen 1280 x 720 window:
// the billboard keeps its screen-aligned shape around its projected centre from any camera
// direction, and a sprite covers the same screen rectangle at any depth.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/manager.h"
#include "effects/billboard.h"
#include "effects/user_interface.h"
#include "gl/gl_fixture.h"
#include "render/camera.h"
#include "render/renderer.h"
#include "render/device/renderer_dx9.h"
#include "render/texture_registry.h"
#include "scene/scene_manager.h"
#include "support/png_writer.h"
#include "support/test_files.h"

namespace {

using gltest::kWidth;
using gltest::kHeight;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// Pixels that are not the blue the frame was cleared to.
struct Box {
  int left = kWidth, right = -1, top = kHeight, bottom = -1, count = 0;
  bool Empty() const { return count == 0; }
};

struct ScreenPoint {
  float x, y;
};

class ViewSpritesOnGl : public ::testing::Test {
 protected:
  void SetUp() override {
    Manager::SetFirstScene(kSceneKindNull);
    manager_ = Manager::Create();
    manager_->Init(gltest::TestWindow(kWidth, kHeight), true);
    Manager::SetFirstScene(std::nullopt);
    camera_ = CreateCamera("test");
    camera_->SetDefault();
  }
  void TearDown() override {
    CBillboard::ReleaseAll();
    CUserInterface::ReleaseAll();
    ReleaseAllCameras();
    manager_.reset();
    ReleaseAllTextures();
  }
  // One frame of the camera and every billboard and sprite on blue; the pixels drawn.
  std::vector<std::uint32_t> Frame() {
    Renderer* renderer = Manager::GetRenderer();
    EXPECT_TRUE(renderer->BeginDraw());
    GetDeviceDX9()->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlue, 1.0f, 0);
    camera_->Set();
    CBillboard::DrawAll();
    CUserInterface::DrawAll();
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = gltest::ReadTarget(GetDeviceDX9(), &width, &height);
    renderer->EndDraw();
    renderer->Present();
    return pixels;
  }
  static bool Covered(std::uint32_t p) { return !gltest::Near(p, kBlue & 0xFFFFFF, 8); }
  static Box Bounds(const std::vector<std::uint32_t>& pixels) {
    Box box;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (!Covered(pixels[static_cast<std::size_t>(y) * kWidth + x])) continue;
        box.left = std::min(box.left, x), box.right = std::max(box.right, x);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
    }
    return box;
  }
  // Where the current device transforms put a world point, in pixels.
  static ScreenPoint Project(const Vector3& p) {
    D3DMATRIX view{}, projection{};
    GetDeviceDX9()->GetTransform(D3DTS_VIEW, &view);
    GetDeviceDX9()->GetTransform(D3DTS_PROJECTION, &projection);
    const Matrix m = Matrix::FromDevice(view) * Matrix::FromDevice(projection);
    float clip[4];
    for (int c = 0; c < 4; ++c) clip[c] = p.x * m(0, c) + p.y * m(1, c) + p.z * m(2, c) + m(3, c);
    return {(clip[0] / clip[3] + 1.0f) * kWidth / 2, (1.0f - clip[1] / clip[3]) * kHeight / 2};
  }

  Camera* camera_ = nullptr;
  std::unique_ptr<Manager> manager_;
};

}  // namespace

TEST_F(ViewSpritesOnGl, ABillboardKeepsItsShapeAroundItsProjectedCentreFromEveryDirection) {
  Vector3 followed(6.0f, 3.0f, 4.0f);
  constexpr float kSize = 4.0f;
  ASSERT_EQ(CBillboard::Create("marker")->Init(&followed, kSize, kSize), S_OK);
  // Two directions at the same distance, each looking past the billboard so it stands off centre.
  struct View {
    const char* what;
    Vector3 eye, lookAt;
  } views[] = {
      {"from the front, above", {6.0f, 13.0f, -26.0f}, {1.0f, 0.0f, 4.0f}},
      {"from the side, level", {-25.6f, 3.0f, 4.0f + 5.0f}, {6.0f, 6.0f, 10.0f}},
  };
  std::vector<std::uint32_t> shapes[2];
  constexpr int half = 48;  // pixels each side of the centre: the quad is about 80 pixels wide
  for (int i = 0; i < 2; ++i) {
    camera_->SetView(views[i].eye, views[i].lookAt, Vector3(0.0f, 1.0f, 0.0f));
    const std::vector<std::uint32_t> pixels = Frame();
    const ScreenPoint centre = Project(followed);
    const float depth = (followed - views[i].eye).Dot((views[i].lookAt - views[i].eye).Normalize());
    const float side = kSize * (kHeight / 2.0f) / std::tan(0.5235988f) / depth;  // projected size in pixels
    const Box box = Bounds(pixels);
    ASSERT_FALSE(box.Empty()) << views[i].what;
    // The pin's outline, with its opaque parts inside the square of the quad around the centre.
    EXPECT_GE(box.left, centre.x - side / 2 - 1) << views[i].what;
    EXPECT_LE(box.right, centre.x + side / 2 + 1) << views[i].what;
    EXPECT_GE(box.top, centre.y - side / 2 - 1) << views[i].what;
    EXPECT_LE(box.bottom, centre.y + side / 2 + 1) << views[i].what;
    EXPECT_GT(box.bottom - box.top, side * 0.85f) << views[i].what << ": the pin is nearly as tall as the quad";
    EXPECT_NEAR((box.left + box.right) / 2.0f, centre.x, 2.0f) << views[i].what << ": and centred across";
    const auto at = [&](float dx, float dy) {
      return pixels[static_cast<std::size_t>(std::lround(centre.y + dy)) * kWidth + std::lround(centre.x + dx)];
    };
    EXPECT_TRUE(Covered(at(0, -side * 0.14f))) << views[i].what << ": the pin's head";
    for (float dx : {-side * 0.45f, side * 0.45f}) {
      EXPECT_FALSE(Covered(at(dx, side * 0.45f))) << views[i].what << ": a transparent corner of the quad";
    }
    // The covered pixels relative to the centre, for the comparison of the two views.
    const int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
    for (int y = cy - half; y <= cy + half; ++y) {
      for (int x = cx - half; x <= cx + half; ++x) shapes[i].push_back(Covered(pixels[y * kWidth + x]));
    }
  }
  int differing = 0, covered = 0;
  for (std::size_t k = 0; k < shapes[0].size(); ++k) {
    differing += shapes[0][k] != shapes[1][k];
    covered += shapes[0][k] != 0;
  }
  EXPECT_LT(differing, covered / 20) << "the same shape, up to its edge pixels";
}

TEST_F(ViewSpritesOnGl, ASpriteCoversTheSameScreenRectangleAtDepthOneAndAtDepthTen) {
  const std::string white = (test_files::ScratchDir() / "white.png").string();
  test_files::Write("white.png", std::string());
  test_files::WritePng(white, 2, 2, PNG_COLOR_TYPE_RGBA, 8, std::vector<std::uint8_t>(16, 255));
  // View-space -0.5..0.5 at depth 1 under 60 degrees vertically at 16:9.
  const float halfHeight = 0.5f / std::tan(0.5235988f) * (kHeight / 2.0f);
  const float halfWidth = halfHeight;  // square pixels: the aspect is the window's
  const float expected[4] = {kWidth / 2 - halfWidth, kWidth / 2 + halfWidth, kHeight / 2 - halfHeight,
                             kHeight / 2 + halfHeight};
  // A camera somewhere else entirely changes nothing on the screen.
  camera_->SetView(Vector3(40.0f, 25.0f, -10.0f), Vector3(-5.0f, 0.0f, 30.0f), Vector3(0.0f, 1.0f, 0.0f));
  for (float depth : {0.0f, 9.0f}) {
    const Vector3 place(0.0f, 0.0f, depth);
    CUserInterface* sprite = CUserInterface::Create("sprite");
    ASSERT_EQ(sprite->Init(&place, 1.0f, 1.0f, white.c_str()), S_OK);
    const Box box = Bounds(Frame());
    ASSERT_FALSE(box.Empty()) << depth;
    EXPECT_NEAR(box.left, expected[0], 1.5f) << depth;
    EXPECT_NEAR(box.right + 1, expected[1], 1.5f) << depth;
    EXPECT_NEAR(box.top, expected[2], 1.5f) << depth;
    EXPECT_NEAR(box.bottom + 1, expected[3], 1.5f) << depth;
    EXPECT_EQ(box.count, (box.right - box.left + 1) * (box.bottom - box.top + 1)) << depth << ": a full rectangle";
    CUserInterface::ReleaseAll();
  }
}
