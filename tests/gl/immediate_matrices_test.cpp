// The immediate layer's matrices against OpenGL's and GLU's own on a compatibility context: each
// transform from the identity, and a light's position and spot direction carried into eye space.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gl/gl_fixture.h"
#include "platform/gfx/device_kind.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/immediate/gl_matrix.h"
#include "render/render_system.h"

namespace {

using platform::gfx::immediate::GlMatrix;

// One row of the table: the transform applied to the identity modelview through OpenGL, and the
// layer's call that should build the same matrix, compared element by element.
struct Transform {
  std::string name;
  std::function<void()> openGl;  // applied to the identity through OpenGL
  std::function<GlMatrix()> layer;
};

// Lets gtest print a failing row by its name rather than as raw bytes.
void PrintTo(const Transform& t, std::ostream* out) { *out << t.name; }

class ImmediateMatrices : public ::testing::TestWithParam<Transform> {
 protected:
  // The fixed kind is chosen before the renderer is created, so the context Init makes is the
  // compatibility one whose glRotatef, gluPerspective and gluLookAt give the reference matrices;
  // the whole suite shares that one context.
  static void SetUpTestSuite() {
    platform::gfx::ChooseDeviceKind(platform::gfx::DeviceKind::kFixed);
    system_ = RenderSystem::Create(kRendererOpenGL);
    system_->CreateRenderer();
    system_->GetRenderer()->Init(gltest::TestWindow(64, 64), true);
  }
  // Release comes before delete, so the renderer's context goes while the system still exists.
  static void TearDownTestSuite() {
    system_->Release();
    delete system_;
  }
  static RenderSystem* system_;
};

RenderSystem* ImmediateMatrices::system_ = nullptr;

TEST_P(ImmediateMatrices, SameAsOpenGLs) {
  // Each row starts from the identity on the modelview stack, so nothing an earlier row left there
  // leaks into this one.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  GetParam().openGl();
  GLfloat expected[16];
  // Element i of OpenGL's matrix is compared with element i of the layer's, so m must hold
  // OpenGL's column-major order.
  glGetFloatv(GL_MODELVIEW_MATRIX, expected);
  const GlMatrix actual = GetParam().layer();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected[i], 1e-5f) << "element " << i;
}

namespace im = platform::gfx::immediate;

INSTANTIATE_TEST_SUITE_P(
    Table, ImmediateMatrices,
    ::testing::Values(
        Transform{"RotateAboutOddAxis", [] { glRotatef(37.0f, 1.0f, -2.0f, 3.0f); },
                  [] { return im::RotationMatrix(37.0f, 1.0f, -2.0f, 3.0f); }},
        Transform{"RotateAboutY", [] { glRotatef(-120.0f, 0.0f, 1.0f, 0.0f); },
                  [] { return im::RotationMatrix(-120.0f, 0.0f, 1.0f, 0.0f); }},
        Transform{"TranslateThenScale",
                  [] {
                    // OpenGL multiplies each call on the right, so this is T·S: the point (1, 1,
                    // 1) is scaled to (2, 0.5, -1) first, then moved to (3, -1.5, 2.5), hence
                    // Multiply(T, S) and not (S, T).
                    glTranslatef(1.0f, -2.0f, 3.5f);
                    glScalef(2.0f, 0.5f, -1.0f);
                  },
                  [] { return im::Multiply(im::TranslationMatrix(1.0f, -2.0f, 3.5f), im::ScaleMatrix(2.0f, 0.5f, -1.0f)); }},
        Transform{"MultiplyLoaded",
                  [] {
                    // The same sixteen values are read column-major by both sides; squaring a
                    // matrix with a translation column (5, 6, 7) and off-diagonal terms exercises
                    // every sum of the product.
                    const GLfloat a[16] = {1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 0, 5, 6, 7, 1};
                    glLoadMatrixf(a);
                    glMultMatrixf(a);
                  },
                  [] {
                    const GlMatrix a{{1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 0, 5, 6, 7, 1}};
                    return im::Multiply(a, a);
                  }},
        Transform{"Perspective", [] { gluPerspective(60.0, 16.0 / 9.0, 0.1, 1000.0); },
                  [] { return im::PerspectiveMatrix(60.0, 16.0 / 9.0, 0.1, 1000.0); }},
        Transform{"LookAtTheTestScene", [] { gluLookAt(0.0, 1.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0); },
                  [] { return im::LookAtMatrix(0.0, 1.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0); }},
        Transform{"LookAtWithZUp", [] { gluLookAt(3.0, -2.0, 4.0, 1.0, 1.0, -1.0, 0.0, 0.0, 1.0); },
                  [] { return im::LookAtMatrix(3.0, -2.0, 4.0, 1.0, 1.0, -1.0, 0.0, 0.0, 1.0); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ImmediateMatrices, LightPositionAndSpotDirectionGoToEyeSpace) {
  // A view that is neither axis-aligned nor a pure look-at, so no component of the carried light
  // vectors comes out trivially.
  const GlMatrix view = im::Multiply(im::LookAtMatrix(3.0, -2.0, 4.0, 1.0, 1.0, -1.0, 0.0, 0.0, 1.0),
                                     im::RotationMatrix(30.0f, 0.0f, 1.0f, 1.0f));
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(view.m);
  const GLfloat position[4] = {1.0f, 2.0f, -3.0f, 1.0f};
  const GLfloat direction[3] = {0.0f, -1.0f, 0.5f};
  // OpenGL carries the position and spot direction into eye space by the modelview current at this
  // call, which is why the view is loaded first.
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, direction);
  GLfloat expectedPosition[4], expectedDirection[3];
  // Reading the light back returns the eye-space values OpenGL stored, which are the reference.
  glGetLightfv(GL_LIGHT1, GL_POSITION, expectedPosition);
  glGetLightfv(GL_LIGHT1, GL_SPOT_DIRECTION, expectedDirection);
  float actualPosition[4], actualDirection[3];
  // The position has w = 1, so the view's translation applies to it; the three-component direction
  // is turned only by the upper 3×3, as OpenGL does for a spot direction.
  im::TransformPoint(view, position, actualPosition);
  im::TransformDirection(view, direction, actualDirection);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(actualPosition[i], expectedPosition[i], 1e-5f) << i;
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actualDirection[i], expectedDirection[i], 1e-5f) << i;
}

}  // namespace
