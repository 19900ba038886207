// The OpenGL test scene's fixed view, set up straight through OpenGL.
#include "scene/gl_test/sample_object.h"

#include "math/screen_size.h"
#include "platform/gl/gl_api.h"

namespace {

constexpr GLfloat kAmbient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kEmission[4] = {0.0f, 0.0f, 0.0f, 0.0f};
constexpr GLfloat kShininess = 0.3f;

}  // namespace

CSampleObject* CSampleObject::Create() { return new CSampleObject(); }

void CSampleObject::Init() {
  texture_ = LoadPNG(kTexturePath);
  position_ = Vector3();
}

void CSampleObject::Uninit() {
  // The scene may be started again: its texture must not pile up in the context.
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  texture_ = 0;
}

void CSampleObject::Draw() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60.0, static_cast<double>(SCREEN_WIDTH) / SCREEN_HEIGHT, 0.1, 1000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kAmbient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kEmission);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, &kShininess);
  gluLookAt(0.0, 1.0, 5.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
  glEnable(GL_LIGHTING);
}
