// The OpenGL back-end: a fixed-function context on the main window with one white light,
// cleared to the same grey as the Direct3D 9 back-end.
#pragma once
#include "platform/gl/gl_context.h"
#include "render/renderer.h"

class RendererOpenGL : public Renderer {
 public:
  static Renderer* Create();

  // The windowed flag is ignored: the context always draws into the window.
  void Init(platform::WindowHandle window, bool windowed) override;
  void Uninit() override;
  bool BeginDraw() override;
  void EndDraw() override {}
  void Present() override;

 private:
  platform::WindowHandle window_ = nullptr;
  platform::gfx::GlContext* context_ = nullptr;  // the window's rendering context
};
