// Both renderer back-ends on a real offscreen 1280 x 720 window: the manager's Direct3D 9
// renderer clears to grey 192 every frame, the OpenGL renderer clears to the same grey, and a
// second Uninit of either releases nothing more.
#include <gtest/gtest.h>

#include <memory>

#include "app/manager.h"
#include "gl/gl_fixture.h"
#include "platform/gl/gl_api.h"
#include "render/render_system.h"
#include "render/device/renderer_dx9.h"

namespace {

using gltest::kWidth;
using gltest::kHeight;

}  // namespace

TEST(RendererDX9OnGl, ManagerFramesAreClearedToGrey) {
  std::unique_ptr<Manager> manager = Manager::Create();
  manager->Init(gltest::TestWindow(kWidth, kHeight), true);
  platform::gfx::Device* device = GetDeviceDX9();
  ASSERT_NE(device, nullptr);
  for (int frame = 0; frame < 2; ++frame) {
    // Paint the back buffer first so the next frame's clear shows.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    ASSERT_TRUE(Manager::GetRenderer()->BeginDraw());
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = gltest::ReadTarget(device, &width, &height);
    ASSERT_EQ(width, kWidth);
    ASSERT_EQ(height, kHeight);
    for (std::size_t at : {std::size_t{0}, pixels.size() / 2 + kWidth / 2, pixels.size() - 1}) {
      EXPECT_TRUE(gltest::Near(pixels[at], 0xC0C0C0, 0)) << std::hex << pixels[at];
    }
    Manager::GetRenderer()->EndDraw();
    Manager::GetRenderer()->Present();
  }
  manager->Draw();
  manager.reset();  // uninitialises the renderer twice
  EXPECT_EQ(Manager::GetRenderer(), nullptr);
}

TEST(RendererOpenGL, ClearsToGreyAndUninitsTwice) {
  RenderSystem* system = RenderSystem::Create(kRendererOpenGL);
  system->CreateRenderer();
  Renderer* renderer = system->GetRenderer();
  renderer->Init(gltest::TestWindow(kWidth, kHeight), true);
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(renderer->BeginDraw());
  GLubyte pixel[4] = {};
  glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 192);
  EXPECT_EQ(pixel[1], 192);
  EXPECT_EQ(pixel[2], 192);
  GLboolean lighting = GL_FALSE, light0 = GL_FALSE, blend = GL_FALSE;
  glGetBooleanv(GL_LIGHTING, &lighting);
  glGetBooleanv(GL_LIGHT0, &light0);
  glGetBooleanv(GL_BLEND, &blend);
  EXPECT_TRUE(lighting && light0 && blend);
  GLint depthFunction = 0;
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
  EXPECT_EQ(depthFunction, GL_LEQUAL);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  renderer->EndDraw();
  renderer->Present();
  renderer->Uninit();
  EXPECT_TRUE(renderer->BeginDraw()) << "true even without a context";
  system->Release();  // the second Uninit
  delete system;
}
