// OpenGL back-end: context, fixed-function state and light 0, grey clear, buffer swap.
#include "render/opengl/renderer_opengl.h"

#include "platform/gl/gl_api.h"

namespace {

// 192 of 255 in each colour channel, about 0.753.
constexpr float kGrey = 192.0f / 255.0f;
constexpr GLfloat kLightDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kLightSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr GLfloat kLightAmbient[4] = {0.3f, 0.3f, 0.3f, 0.3f};
// Light 0 shines from (1, 1, 1) as a directional light (w = 0).
constexpr GLfloat kLightPosition[4] = {1.0f, 1.0f, 1.0f, 0.0f};

}  // namespace

// The new renderer is not yet initialised; Init must come before drawing.
Renderer* RendererOpenGL::Create() { return new RendererOpenGL(); }

void RendererOpenGL::Init(platform::WindowHandle window, bool) {
  window_ = window;
  // The profile follows the device kind the platform chose; any acceleration is accepted.
  context_ = platform::gfx::CreateGlContext(window, platform::gfx::GlAcceleration::kAny,
                                            platform::gfx::GlProfileOf(platform::gfx::ChosenDeviceKind()));
  // With no context every GL call below is skipped, BeginDraw still returns true and Present does
  // nothing.
  if (!context_) return;  // a renderer that draws nothing
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  // Standard alpha blending: the source weighted by its alpha, the destination by one minus it.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, kLightSpecular);
  glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient);
  // With w = 0 the position is a direction, transformed by the modelview matrix current at this
  // call.
  glLightfv(GL_LIGHT0, GL_POSITION, kLightPosition);
  glEnable(GL_LIGHT0);
  // LEQUAL lets a later pass at the same depth still pass the test.
  glDepthFunc(GL_LEQUAL);
}

bool RendererOpenGL::BeginDraw() {
  if (context_) {
    glClearColor(kGrey, kGrey, kGrey, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  return true;
}

void RendererOpenGL::Present() {
  if (context_) platform::gfx::SwapGlContext(context_);
}

void RendererOpenGL::Uninit() {
  // Both fields are reset, so later BeginDraw and Present calls do nothing.
  platform::gfx::DestroyGlContext(context_);
  context_ = nullptr;
  window_ = nullptr;
}
