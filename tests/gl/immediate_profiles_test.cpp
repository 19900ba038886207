// The OpenGL back-end on each kind of context: the OpenGL test scene (its OBJ figure under the
// scene's view) and a lit figure drawn with the fixed-function calls give the same picture on a
// compatibility, a core and an ES context, without an OpenGL error on any of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "gl/gl_fixture.h"
#include "model/opengl/obj_model.h"
#include "platform/gfx/device_kind.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_context.h"
#include "render/render_system.h"
#include "render/texture_registry.h"
#include "scene/gl_test/scene_sample.h"

namespace {

using platform::gfx::DeviceKind;
using ProfilePicture = std::vector<GLubyte>;

constexpr int kViewWidth = 640;
constexpr int kViewHeight = 360;
constexpr GLubyte kGreyLevel = 192;

// The back-end's renderer on a context of the kind, with the OpenGL texture source, for one
// series of pictures.
class BackEnd {
 public:
  explicit BackEnd(DeviceKind kind) : before_(platform::gfx::ChosenDeviceKind()) {
    platform::gfx::ChooseDeviceKind(kind);
    TextureSource openGl = DefaultTextureSource();
    openGl.rendererKind = [] { return kRendererOpenGL; };
    SetTextureSource(openGl);
    system_ = RenderSystem::Create(kRendererOpenGL);
    system_->CreateRenderer();
    system_->GetRenderer()->Init(gltest::TestWindow(kViewWidth, kViewHeight), true);
    EXPECT_EQ(platform::gfx::CurrentGlProfile(), platform::gfx::GlProfileOf(kind));
  }
  ~BackEnd() {
    // The registry's textures belong to this context: they go before it does.
    ReleaseAllTextures();
    SetTextureSource(DefaultTextureSource());
    system_->Release();
    delete system_;
    platform::gfx::ChooseDeviceKind(before_);
  }

  ProfilePicture Frame(const std::function<void()>& draw) {
    system_->GetRenderer()->BeginDraw();
    draw();
    ProfilePicture rgba(static_cast<std::size_t>(kViewWidth) * kViewHeight * 4);
    glReadPixels(0, 0, kViewWidth, kViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return rgba;
  }

 private:
  DeviceKind before_;
  RenderSystem* system_ = nullptr;
};

struct ProfileDifference {
  int worst = 0;           // the largest difference of one channel
  std::size_t beyondOne;   // pixels with a channel more than one level off
};

ProfileDifference Compare(const ProfilePicture& a, const ProfilePicture& b) {
  ProfileDifference d{0, 0};
  for (std::size_t pixel = 0; pixel < a.size(); pixel += 4) {
    int largest = 0;
    for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int{a[pixel + c]} - int{b[pixel + c]}));
    d.worst = std::max(d.worst, largest);
    d.beyondOne += largest > 1;
  }
  return d;
}

std::size_t Drawn(const ProfilePicture& p) {
  std::size_t count = 0;
  for (std::size_t pixel = 0; pixel < p.size(); pixel += 4) {
    count += p[pixel] != kGreyLevel || p[pixel + 1] != kGreyLevel || p[pixel + 2] != kGreyLevel;
  }
  return count;
}

// Same within a level on 99.9 % of the pixels, and nowhere more than 8 levels apart.
void ExpectSamePicture(const ProfilePicture& reference, const ProfilePicture& other, const std::string& what) {
  ASSERT_EQ(reference.size(), other.size());
  const ProfileDifference d = Compare(reference, other);
  const std::size_t pixels = reference.size() / 4;
  std::printf("%s: worst difference %d, %zu of %zu pixels more than one level off\n", what.c_str(), d.worst,
              d.beyondOne, pixels);
  EXPECT_LE(d.beyondOne * 1000, pixels) << what;
  EXPECT_LE(d.worst, 8) << what;
}

constexpr int kSceneAngles[] = {0, 45, 200};

// The test scene at each angle of the shared spin.
std::vector<ProfilePicture> ScenePictures(DeviceKind kind) {
  BackEnd backEnd(kind);
  Scene* scene = CSceneSample::Create();
  scene->Init();
  CObjModel* spinner = CObjModel::Create();  // holds no data: its draws only turn the spin
  std::vector<ProfilePicture> pictures;
  for (int angle : kSceneAngles) {
    while (CObjModel::GetSpinAngle() != angle) spinner->Draw();
    pictures.push_back(backEnd.Frame([scene] { scene->Draw(); }));
  }
  delete spinner;
  scene->Uninit();
  delete scene;
  return pictures;
}

// A cube of unit half-size with a normal per face, as quads.
void Cube() {
  static constexpr float kFaces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  glBegin(GL_QUADS);
  for (const auto& n : kFaces) {
    // Two axes across the face, chosen so that the corners turn counter-clockwise seen from outside.
    const float u[3] = {n[1] + n[2] != 0 ? 1.0f : 0.0f, n[0] != 0 ? 1.0f : 0.0f, 0};
    float v[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
    glNormal3f(n[0], n[1], n[2]);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
      glVertex3f(n[0] + c[0] * u[0] + c[1] * v[0], n[1] + c[0] * u[1] + c[1] * v[1], n[2] + c[0] * u[2] + c[1] * v[2]);
    }
  }
  glEnd();
}

// A checked floor texture from luminance bytes, built by gluBuild2DMipmaps.
GLuint FloorTexture() {
  GLubyte checks[8 * 8];
  for (int i = 0; i < 64; ++i) checks[i] = ((i % 8) / 2 + (i / 8) / 2) % 2 ? 240 : 60;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  EXPECT_EQ(gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, 8, 8, GL_LUMINANCE, GL_UNSIGNED_BYTE, checks), 0);
  return name;
}

// Three lights (the renderer's directional white one, a red point light fading with distance and
// a blue spotlight), a shiny scaled cube, colour-tracked polygon and quad strip, a textured floor.
void LitFigure(GLuint floor) {
  static constexpr GLfloat kRed[4] = {1, 0.2f, 0.2f, 1}, kBlue[4] = {0.3f, 0.3f, 1, 1};
  static constexpr GLfloat kRedAt[4] = {-2, 1, 2, 1}, kBlueAt[4] = {1, 3, 0, 1}, kDown[3] = {0, -1, 0};
  static constexpr GLfloat kWhite[4] = {1, 1, 1, 1}, kGreenish[4] = {0.3f, 0.8f, 0.4f, 1}, kGlow[4] = {0.05f, 0, 0.1f, 1};
  static constexpr GLfloat kShine = 24, kFade = 0.15f, kCutoff = 35, kFocus = 6;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(50.0, 16.0 / 9.0, 0.5, 50.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(0.0, 2.5, 6.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, kRed);
  glLightfv(GL_LIGHT1, GL_POSITION, kRedAt);
  glLightfv(GL_LIGHT1, GL_LINEAR_ATTENUATION, &kFade);
  glLightfv(GL_LIGHT2, GL_DIFFUSE, kBlue);
  glLightfv(GL_LIGHT2, GL_SPECULAR, kBlue);
  glLightfv(GL_LIGHT2, GL_POSITION, kBlueAt);
  glLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, kDown);
  glLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, &kCutoff);
  glLightfv(GL_LIGHT2, GL_SPOT_EXPONENT, &kFocus);
  glEnable(GL_LIGHT1);
  glEnable(GL_LIGHT2);
  glEnable(GL_NORMALIZE);
  glDisable(GL_TEXTURE_2D);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kWhite);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, &kShine);
  glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, kGreenish);
  glMaterialfv(GL_FRONT, GL_EMISSION, kGlow);

  glPushMatrix();
  glTranslatef(-1.6f, 0.3f, 0.0f);
  glRotatef(35.0f, 1.0f, 1.0f, 0.0f);
  glScalef(0.6f, 0.9f, 0.6f);
  Cube();
  glPopMatrix();

  glPushMatrix();
  glTranslatef(1.4f, 0.2f, 0.5f);
  glRotatef(-20.0f, 0.0f, 1.0f, 0.0f);
  glEnable(GL_COLOR_MATERIAL);
  glNormal3f(0.0f, 0.0f, 1.0f);
  glBegin(GL_POLYGON);
  for (int i = 0; i < 6; ++i) {
    glColor3f(i % 2 ? 1.0f : 0.2f, i / 3 ? 0.9f : 0.3f, 0.6f);
    glVertex3f(0.8f * static_cast<float>(std::cos(i * 1.0472)), 0.8f * static_cast<float>(std::sin(i * 1.0472)), 0);
  }
  glEnd();
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i < 5; ++i) {
    glColor4f(0.9f, 0.2f * i, 0.1f, 1.0f);
    glNormal3f(0.0f, 0.3f, 1.0f);
    glVertex3f(-1.0f + 0.5f * i, -1.2f, 0.2f);
    glVertex3f(-1.0f + 0.5f * i, -1.6f, 0.4f);
  }
  glEnd();
  glDisable(GL_COLOR_MATERIAL);
  glPopMatrix();

  // The floor keeps the colour the strip left in the material, and modulates its texture.
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, floor);
  glNormal3f(0.0f, 1.0f, 0.0f);
  glBegin(GL_TRIANGLE_FAN);
  const float corners[4][2] = {{-4, 3}, {4, 3}, {4, -4}, {-4, -4}};
  for (const auto& c : corners) {
    glTexCoord2f(c[0], c[1]);
    glVertex3f(c[0], -1.0f, c[1]);
  }
  glEnd();
  glBindTexture(GL_TEXTURE_2D, 0);
}

ProfilePicture LitFigurePicture(DeviceKind kind) {
  BackEnd backEnd(kind);
  const GLuint floor = FloorTexture();
  ProfilePicture picture = backEnd.Frame([floor] { LitFigure(floor); });
  glDeleteTextures(1, &floor);
  return picture;
}

class ImmediateProfiles : public ::testing::TestWithParam<DeviceKind> {};

TEST_P(ImmediateProfiles, TestSceneLooksAsOnACompatibilityContext) {
  const std::vector<ProfilePicture> reference = ScenePictures(DeviceKind::kFixed);
  const std::vector<ProfilePicture> pictures = ScenePictures(GetParam());
  ASSERT_EQ(pictures.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const std::string what = std::string("test scene at ") + std::to_string(kSceneAngles[i]) + " degrees on " +
                             platform::gfx::DeviceKindName(GetParam());
    EXPECT_GT(Drawn(reference[i]), 2000u) << "the figure is drawn";
    ExpectSamePicture(reference[i], pictures[i], what);
  }
}

TEST_P(ImmediateProfiles, LitFigureLooksAsOnACompatibilityContext) {
  const ProfilePicture reference = LitFigurePicture(DeviceKind::kFixed);
  EXPECT_GT(Drawn(reference), 50000u);
  ExpectSamePicture(reference, LitFigurePicture(GetParam()),
                    std::string("lit figure on ") + platform::gfx::DeviceKindName(GetParam()));
}

// The layer's state belongs to its context: a context made after another was let go starts
// from OpenGL's initial state, even where it takes the old one's place.
TEST_P(ImmediateProfiles, NewContextStartsFromInitialState) {
  for (int round = 0; round < 3; ++round) {
    BackEnd backEnd(GetParam());
    EXPECT_FALSE(glIsEnabled(GL_NORMALIZE)) << "round " << round;
    EXPECT_FALSE(glIsEnabled(GL_LIGHT3)) << "round " << round;
    glEnable(GL_NORMALIZE);
    glEnable(GL_LIGHT3);
    EXPECT_TRUE(glIsEnabled(GL_NORMALIZE));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImmediateProfiles, ::testing::Values(DeviceKind::kCore, DeviceKind::kEs),
                         [](const auto& info) { return std::string(platform::gfx::DeviceKindName(info.param)); });

}  // namespace
