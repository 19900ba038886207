// The renderer interface every back-end implements, and the selector of the back-end.
#pragma once
#include <cstdint>

#include "platform/window.h"

// 0 and 1: Direct3D 9; 2: OpenGL.
using RendererKind = std::int32_t;

class Renderer {
 public:
  virtual ~Renderer() = default;  // releases nothing: Uninit does

  virtual void Init(platform::WindowHandle window, bool windowed) = 0;
  // Must be harmless when called a second time.
  virtual void Uninit() = 0;
  // Clears and begins the frame; false when nothing may be drawn this frame.
  virtual bool BeginDraw() { return true; }
  virtual void EndDraw() {}
  virtual void Present() {}
};
