// The renderer interface every back-end implements, and the selector of the back-end.
#pragma once
#include <cstdint>

#include "platform/window/window.h"

// Selects the back-end. No other kind is valid.
using RendererKind = std::int32_t;
inline constexpr RendererKind kRendererDX9 = 0;
// Also Direct3D 9, but no buffer or texture factory serves it.
inline constexpr RendererKind kRendererDX9Unserved = 1;
inline constexpr RendererKind kRendererOpenGL = 2;
// What a reader of the kind sees when no manager has published one.
inline constexpr RendererKind kNoRenderer = -1;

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
