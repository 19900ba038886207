// The title world's ground and smoke drawn by the manager's real OpenGL device on a 1280 x 720
// offscreen frame: every block of the strip faces up under the renderer's culling, and the
// smoke darkens a round area where its particle lies, half a turn about y from where it was
// emitted, and nothing elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/manager.h"
#include "effects/smoke.h"
#include "gl/gl_fixture.h"
#include "platform/gfx/d3dx_math.h"
#include "render/device/renderer_dx9.h"
#include "scene/null_scene.h"
#include "scene/scene_manager.h"
#include "world/field.h"

namespace {

using gltest::kWidth;
using gltest::kHeight;
using gltest::kGrey;

using gltest::Pixel;

class TitleWorldPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = Manager::Create();
    manager_->Init(gltest::TestWindow(kWidth, kHeight), true);
    SceneManager::ChangeScene(NullScene::Create());
    device_ = GetDeviceDX9();
    ASSERT_NE(device_, nullptr);
  }
  void TearDown() override { manager_.reset(); }

  // A perspective camera at eye looking at a point, with the given up direction.
  void Look(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const D3DXVECTOR3& up) {
    D3DXMATRIX view, projection;
    D3DXMatrixLookAtLH(&view, &eye, &at, &up);
    D3DXMatrixPerspectiveFovLH(&projection, 3.14159265f / 4, static_cast<float>(kWidth) / kHeight, 1.0f, 2000.0f);
    device_->SetTransform(D3DTS_VIEW, &view);
    device_->SetTransform(D3DTS_PROJECTION, &projection);
  }
  // One frame on the renderer's grey, drawn by draw; its pixels before the frame ends.
  std::vector<std::uint32_t> Frame(const std::function<void()>& draw) {
    EXPECT_TRUE(Manager::GetRenderer()->BeginDraw());
    draw();
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = gltest::ReadTarget(device_, &width, &height);
    Manager::GetRenderer()->EndDraw();
    Manager::GetRenderer()->Present();
    return pixels;
  }
  // Where the current camera puts a world point on the screen.
  Pixel Project(const D3DXVECTOR3& point) const { return gltest::Project(device_, point, kWidth, kHeight); }
  static std::uint32_t At(const std::vector<std::uint32_t>& pixels, Pixel p) { return pixels[p.y * kWidth + p.x]; }

  platform::gfx::Device* device_ = nullptr;
  std::unique_ptr<Manager> manager_;
};

TEST_F(TitleWorldPictureTest, FieldShowsBothTrianglesOfEveryBlockFromAbove) {
  CField field;
  ASSERT_EQ(field.Init(), S_OK);
  const Vector3 corner = *field.GetCorner();
  // From above with x to the right and z up the screen, over the field's centre.
  const D3DXVECTOR3 centre{corner.x + 250, 0, corner.z - 250};
  Look({centre.x, 700, centre.z}, centre, {0, 0, 1});
  const std::vector<std::uint32_t> pixels = Frame([&] {
    device_->SetRenderState(D3DRS_LIGHTING, 0);  // the texture as it is
    field.Draw();
  });
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) {
      // One point in each triangle: on either side of the far-left to near-right diagonal.
      for (const auto& at : {std::array{0.3f, 0.7f}, std::array{0.7f, 0.3f}}) {
        const D3DXVECTOR3 point{corner.x + (column + at[0]) * 50, 0, corner.z - (row + at[1]) * 50};
        const std::uint32_t pixel = At(pixels, Project(point));
        EXPECT_FALSE(gltest::Near(pixel, kGrey, 12)) << "block " << row << "," << column << ": " << std::hex << pixel;
      }
    }
  }
  EXPECT_TRUE(gltest::Near(At(pixels, Project({corner.x + 530, 0, centre.z})), kGrey, 0)) << "beyond the field";
  field.Uninit();
}

// A seed whose first particle is small (5 to 7 units) and of clear colour (each channel 0.4 or
// more), taking its random numbers in the emission's order.
unsigned SmallClearParticleSeed() {
  for (unsigned seed = 1;; ++seed) {
    std::srand(seed);
    int r[9];
    for (int& value : r) value = std::rand();
    if (r[8] % 100 + 5 <= 7 && r[5] % 50 >= 20 && r[6] % 50 >= 20 && r[7] % 50 >= 20) return seed;
  }
}

TEST_F(TitleWorldPictureTest, SmokeDarkensARoundAreaHalfATurnAboutY) {
  auto smoke = std::make_unique<CSmoke>();
  smoke->Init();
  std::srand(SmallClearParticleSeed());
  smoke->Emit(Vector3(0, 0, 15));
  smoke->Update();
  const SmokeParticle& p = smoke->GetParticle(0);
  const float s = p.size;
  ASSERT_LE(s, 7.0f);
  // The square lies one size nearer than the centre, z - s, and turns to (-x, y, -z).
  const D3DXVECTOR3 drawn{-p.position.x, p.position.y, -(p.position.z - s)};
  const D3DXVECTOR3 unturned{p.position.x, p.position.y, p.position.z - s};
  const D3DXVECTOR3 squareCorner{drawn.x - 0.95f * s, drawn.y + 0.95f * s, drawn.z};
  // From the side the square faces, at a slant, so the drawn and the unturned places differ.
  Look({100, 0, -60}, {0, 0, 0}, {0, 1, 0});
  const std::vector<std::uint32_t> pixels = Frame([&] { smoke->Draw(); });

  // Reverse subtract: grey minus texel (white at the centre) times colour times alpha.
  const std::uint32_t centre = At(pixels, Project(drawn));
  const float channels[3] = {p.colour.r, p.colour.g, p.colour.b};
  std::uint32_t expected = 0;
  for (float c : channels) {
    expected = expected << 8 | static_cast<std::uint32_t>(std::max(0L, 192 - std::lround(255 * c * p.colour.a)));
  }
  EXPECT_TRUE(gltest::Near(centre, expected, 6)) << std::hex << centre << " for " << expected;
  EXPECT_TRUE(gltest::Near(At(pixels, Project(squareCorner)), kGrey, 1)) << "the blob is round";
  EXPECT_TRUE(gltest::Near(At(pixels, Project(unturned)), kGrey, 1)) << "not where it was emitted";
  EXPECT_TRUE(gltest::Near(At(pixels, {20, 20}), kGrey, 0)) << "far from the particle";
  smoke->Uninit();
}

}  // namespace
