// OBJ models drawn on the OpenGL back-end under the test scene's view, read back: a one-triangle
// model covers what the projection says, untextured in the current colour or in its texture's
// colour, and the shared spin turns it one degree per draw of any model.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "gl/gl_fixture.h"
#include "model/opengl/obj_model.h"
#include "platform/gl/gl_api.h"
#include "render/render_system.h"
#include "render/texture_factory.h"
#include "render/texture_registry.h"
#include "scene/gl_test/sample_object.h"
#include "support/test_files.h"

namespace {

using gltest::kWidth;
using gltest::kHeight;
constexpr const char* kTriangle = "v -1 -1 0\nv 1 -1 0\nv 0 1 0\nvt 0.5 0.5\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n";
constexpr std::array<GLubyte, 3> kGreyRgb = {192, 192, 192};
constexpr std::array<GLubyte, 3> kWhite = {255, 255, 255};
constexpr std::array<GLubyte, 3> kRed = {255, 0, 0};

struct Point {
  double x, y, z;
};

class ObjModelPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    system_ = RenderSystem::Create(kRendererOpenGL);
    system_->CreateRenderer();
    system_->GetRenderer()->Init(gltest::TestWindow(kWidth, kHeight), true);
    view_ = CSampleObject::Create();
    view_->Init();
    model_ = CObjModel::Create();
  }
  void TearDown() override {
    model_->Uninit();
    delete model_;
    view_->Uninit();
    delete view_;
    ReleaseAllTextures();
    SetTextureSource(DefaultTextureSource());
    system_->Release();
    delete system_;
  }

  // Draws until the next draw uses this spin angle, then starts a clean frame in the view.
  void Frame(int angle) {
    while (CObjModel::GetSpinAngle() != angle) model_->Draw();
    system_->GetRenderer()->BeginDraw();
    view_->Draw();
  }

  // Where the view puts a point of the model (drawn unturned), in window pixels from the bottom.
  static Point Project(Point p) {
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    Point window{};
    gluProject(p.x, p.y, p.z, modelview, projection, viewport, &window.x, &window.y, &window.z);
    return window;
  }

  static std::array<GLubyte, 3> PixelAt(Point window) {
    GLubyte pixel[4] = {};
    glReadPixels(static_cast<GLint>(window.x), static_cast<GLint>(window.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
  }

  static int WhiteInRow(GLint row) {
    std::vector<GLubyte> pixels(kWidth * 4);
    glReadPixels(0, row, kWidth, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int count = 0;
    for (int x = 0; x < kWidth; ++x) count += pixels[x * 4] == 255 && pixels[x * 4 + 1] == 255 && pixels[x * 4 + 2] == 255;
    return count;
  }

  // A 2 x 2 red texture that the OpenGL back-end loads.
  static std::string RedTexture() {
    TextureSource openGl = DefaultTextureSource();
    openGl.rendererKind = [] { return kRendererOpenGL; };
    SetTextureSource(openGl);
    std::vector<std::uint8_t> tga(18, 0);
    tga[2] = 2, tga[12] = 2, tga[14] = 2, tga[16] = 32;
    for (int i = 0; i < 4; ++i) tga.insert(tga.end(), {0, 0, 255, 255});  // red, as B G R A
    return test_files::Write("gl/red.tga", tga);
  }

  // The triangle's corners moved toward (inside) or away from (outside) its centre by a fifth.
  static std::vector<Point> Around(double scale) {
    const Point corners[3] = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    const Point centre{0, -1.0 / 3, 0};
    std::vector<Point> points = {centre};
    for (const Point& c : corners) {
      points.push_back({centre.x + (c.x - centre.x) * scale, centre.y + (c.y - centre.y) * scale, 0});
    }
    return points;
  }

  RenderSystem* system_ = nullptr;
  CSampleObject* view_ = nullptr;
  CObjModel* model_ = nullptr;
};

TEST_F(ObjModelPixelsTest, UntexturedTriangleCoversWhatTheProjectionSays) {
  model_->Load(test_files::Write("gl/triangle.obj", kTriangle).c_str(), "data\\no_such.tga");
  ASSERT_EQ(model_->GetTexture(), nullptr);
  Frame(0);
  std::vector<Point> inside, outside;
  for (const Point& p : Around(0.8)) inside.push_back(Project(p));
  for (const Point& p : Around(1.2)) outside.push_back(Project(p));
  model_->Draw();
  for (const Point& p : inside) EXPECT_EQ(PixelAt(p), kWhite) << "inside at " << p.x << ", " << p.y;
  for (std::size_t i = 1; i < outside.size(); ++i) EXPECT_EQ(PixelAt(outside[i]), kGreyRgb) << "outside corner " << i;
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting is on again after the draw";
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "texturing is as it was before the draw";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ObjModelPixelsTest, TexturedTriangleShowsItsTexture) {
  model_->Load(test_files::Write("gl/textured.obj", kTriangle).c_str(), RedTexture().c_str());
  ASSERT_NE(model_->GetTexture(), nullptr);
  Frame(0);
  const Point centre = Project({0, -1.0 / 3, 0});
  model_->Draw();
  EXPECT_EQ(PixelAt(centre), kRed);
}

TEST_F(ObjModelPixelsTest, CornersWithPositionsOnlyDrawWithTheStandInTextureCoordinateAndNormal) {
  const char* positionsOnly = "v -1 -1 0\nv 1 -1 0\nv 0 1 0\nf 1 2 3\n";
  model_->Load(test_files::Write("gl/positions_only.obj", positionsOnly).c_str(), RedTexture().c_str());
  ASSERT_NE(model_->GetTexture(), nullptr);
  Frame(0);
  const Point centre = Project({0, -1.0 / 3, 0});
  model_->Draw();
  EXPECT_EQ(PixelAt(centre), kRed);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ObjModelPixelsTest, SpinTurnsOneDegreePerDrawOfAnyModel) {
  const std::string path = test_files::Write("gl/spin.obj", kTriangle);
  model_->Load(path.c_str(), "data\\no_such.tga");
  CObjModel* other = CObjModel::Create();
  other->Load(path.c_str(), "data\\no_such.tga");
  Frame(0);
  const GLint row = static_cast<GLint>(Project({0, -1.0 / 3, 0}).y);
  model_->Draw();
  const int facing = WhiteInRow(row);
  Frame(59);
  model_->Draw();
  EXPECT_EQ(CObjModel::GetSpinAngle(), 60);
  system_->GetRenderer()->BeginDraw();
  view_->Draw();
  other->Draw();
  EXPECT_EQ(CObjModel::GetSpinAngle(), 61) << "the other model drew at 60 and moved the shared angle on";
  // Turned by 60 degrees the triangle shows about half its width (cos 60), give or take perspective.
  const double ratio = static_cast<double>(WhiteInRow(row)) / facing;
  EXPECT_GT(facing, 100);
  EXPECT_NEAR(ratio, 0.5, 0.06);
  other->Uninit();
  delete other;
}

}  // namespace
