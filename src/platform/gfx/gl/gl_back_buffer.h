// The device's back buffer, stored bottom row first like a window's. Where the window's own
// framebuffer can serve (the window has the back buffer's size, the picture may be lost at each
// present), the device draws straight into it and presenting copies nothing. Otherwise it is an
// offscreen framebuffer of the size the device was created with, which presenting stretches
// over the window's drawable, so the window may take any size without changing what is drawn
// or read back; a window back buffer moves offscreen once the window changes size.
#pragma once
#include <cstdint>

#include "platform/gl/gl_api.h"

namespace platform::gfx {

// Reads the bound read framebuffer's pixels as 32-bit ARGB rows `pitch` bytes apart, top row
// first: rows stored bottom up, as windows and the back buffer store them, are turned over.
void ReadGlFramebuffer(int width, int height, std::uint8_t* bits, std::uint32_t pitch, bool bottomUp);

class GlBackBuffer {
 public:
  // With the device's context current. `depthFormat` 0: no depth buffer. `inWindow`: the
  // window's framebuffer may serve. False (and nothing left behind) when OpenGL cannot make
  // the framebuffer.
  bool Create(int width, int height, GLenum depthFormat, bool inWindow);
  // With the device's context current.
  void Destroy();
  // 0 while the back buffer is the window's own.
  GLuint Framebuffer() const { return framebuffer_; }
  // Makes the picture the window's, whose drawable is width x height: an offscreen picture is
  // copied over all of it, scaled with linear filtering, as a present without rectangles does.
  // Leaves the window's framebuffer bound.
  void Show(int width, int height);

 private:
  bool CreateOffscreen();

  GLenum depthFormat_ = 0;
  int width_ = 0;
  int height_ = 0;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
};

}  // namespace platform::gfx
