// .x meshes drawn through the rendering order on the manager's real OpenGL device, under the
// default camera and the default directional light: where they land, their texture and their
// lighting, read back from a 1280 x 720 offscreen frame.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/manager.h"
#include "gl/gl_fixture.h"
#include "platform/gfx/d3dx_math.h"
#include "render/camera.h"
#include "render/light.h"
#include "render/mesh3d_object.h"
#include "render/mesh_renderer.h"
#include "render/device/renderer_dx9.h"
#include "scene/null_scene.h"
#include "scene/scene_manager.h"
#include "support/png_writer.h"
#include "support/test_files.h"

namespace {

using gltest::kWidth;
using gltest::kHeight;
using gltest::kGrey;

// A 40 x 40 floor facing up, white, its texture red on the left half and blue on the right.
std::string FloorFile(const std::string& texture) {
  return R"(xof 0303txt 0032
Mesh Floor {
 4;
 -20.0;0.0;-20.0;, -20.0;0.0;20.0;, 20.0;0.0;20.0;, 20.0;0.0;-20.0;;
 1;
 4;0,1,2,3;;
 MeshNormals { 1; 0.0;1.0;0.0;; 1; 4;0,0,0,0;; }
 MeshTextureCoords { 4; 0.0;1.0;, 0.0;0.0;, 1.0;0.0;, 1.0;1.0;; }
 MeshMaterialList { 1; 1; 0;;
  Material { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { ")" +
         texture + R"("; } }
 }
}
)";
}

std::string HalvesTexture() {
  std::vector<std::uint8_t> texels;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const std::uint8_t red = x < 2 ? 255 : 0;
      texels.insert(texels.end(), {red, 0, std::uint8_t(255 - red), 255});
    }
  }
  const std::string path = test_files::Write("halves.png", std::string());
  test_files::WritePng(path, 4, 4, PNG_COLOR_TYPE_RGBA, 8, texels);
  return path;
}

using gltest::Pixel;

// Where the current camera puts a world point on the screen.
Pixel Project(platform::gfx::Device* device, const D3DXVECTOR3& point) {
  return gltest::Project(device, point, kWidth, kHeight);
}

// The manager on an offscreen window with the play scene's camera and light (and none of the
// play scene's objects).
class MeshPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = Manager::Create();
    manager_->Init(gltest::TestWindow(kWidth, kHeight), true);
    SceneManager::ChangeScene(NullScene::Create());
    device_ = GetDeviceDX9();
    ASSERT_NE(device_, nullptr);
    CreateCamera("mainCamera")->SetDefault();
    CreateDirectionalLight("Directional");
  }
  void TearDown() override {
    ReleaseAllCameras();
    ReleaseAllLights();
    manager_.reset();
  }
  // One frame with the mesh drawn by its renderer at world; the pixels before the frame ends.
  std::vector<std::uint32_t> Frame(Mesh3DObject* mesh, const Matrix& world) {
    EXPECT_TRUE(Manager::GetRenderer()->BeginDraw());
    FindCamera("mainCamera")->Set();
    MeshRenderer3D(&mesh, &world).Draw();
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = gltest::ReadTarget(device_, &width, &height);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    Manager::GetRenderer()->EndDraw();
    Manager::GetRenderer()->Present();
    return pixels;
  }
  std::uint32_t At(const std::vector<std::uint32_t>& pixels, Pixel p) const { return pixels[p.y * kWidth + p.x]; }

  platform::gfx::Device* device_ = nullptr;
  std::unique_ptr<Manager> manager_;
};

}  // namespace

TEST_F(MeshPictureTest, TexturedFloorIsLitByTheDirectionalLight) {
  const std::string path = test_files::Write("floor.x", FloorFile(HalvesTexture()));
  Mesh3DObject* mesh = Mesh3DObject::CreateMesh();
  ASSERT_TRUE(mesh->Load(path.c_str()));
  const std::vector<std::uint32_t> pixels = Frame(mesh, Matrix());
  // Texel times the light's diffuse (0.6, 0.4, 0.4) at N.L = 1/sqrt(3) on a white material with
  // no ambient: red (88, 0, 0) on the left, blue (0, 0, 59) on the right.
  struct Probe {
    D3DXVECTOR3 point;
    std::uint32_t rgb;
  } probes[] = {
      {{-10, 0, 0}, 0x580000}, {{-10, 0, 15}, 0x580000}, {{10, 0, 0}, 0x00003B},
      {{10, 0, -15}, 0x00003B}, {{-30, 0, 0}, kGrey},    {{0, 0, 30}, kGrey},
  };
  for (const Probe& probe : probes) {
    const Pixel p = Project(device_, probe.point);
    EXPECT_TRUE(gltest::Near(At(pixels, p), probe.rgb, 3))
        << probe.point.x << "," << probe.point.z << " at " << p.x << "," << p.y << ": " << std::hex << At(pixels, p);
  }
  mesh->Release();
  delete mesh;
}

TEST_F(MeshPictureTest, SampleModelAppearsWhereTheCameraPutsItTextured) {
  Mesh3DObject* mesh = Mesh3DObject::CreateMesh();
  ASSERT_TRUE(mesh->Load("data\\MODEL\\hotate.x"));
  Matrix world;
  world.Scale({4, 4, 4});
  world.Translate({25, 0, 10});
  const std::vector<std::uint32_t> pixels = Frame(mesh, world);
  int left = kWidth, right = -1, top = kHeight, bottom = -1;
  std::set<std::uint32_t> colors;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint32_t pixel = pixels[y * kWidth + x];
      if (gltest::Near(pixel, kGrey, 0)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
      colors.insert(pixel & 0xFFFFFF);
    }
  }
  ASSERT_GE(right, 0) << "nothing drawn";
  const Pixel centre = Project(device_, {25, 0, 10});
  EXPECT_LE(left, centre.x);
  EXPECT_GE(right, centre.x);
  EXPECT_LE(top, centre.y);
  EXPECT_GE(bottom, centre.y);
  // About 4 units across at scale 4, some 100 pixels from 103 units away.
  EXPECT_GT(right - left, 40);
  EXPECT_LT(right - left, 250);
  EXPECT_LT(bottom - top, 250);
  EXPECT_GT(colors.size(), 50u) << "a texture gives many shades";
  mesh->Release();
  delete mesh;
}
