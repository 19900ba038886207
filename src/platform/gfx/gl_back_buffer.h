// The device's back buffer: an offscreen framebuffer of the size the device was created with,
// stored bottom row first like a window's. Presenting stretches it over the window's drawable,
// so the window may take any size without changing what is drawn or read back.
#pragma once
#include <cstdint>

#include "platform/gfx/gl_api.h"

namespace platform::gfx {

// Reads the bound read framebuffer's pixels as 32-bit ARGB rows `pitch` bytes apart, top row
// first: rows stored bottom up, as windows and the back buffer store them, are turned over.
void ReadGlFramebuffer(int width, int height, std::uint8_t* bits, std::uint32_t pitch, bool bottomUp);

class GlBackBuffer {
 public:
  // With the device's context current. `depthFormat` 0: no depth buffer. False (and nothing
  // left behind) when OpenGL cannot make the framebuffer.
  bool Create(int width, int height, GLenum depthFormat);
  // With the device's context current.
  void Destroy();
  GLuint Framebuffer() const { return framebuffer_; }
  // Copies the picture over the whole of a window drawable of width x height, scaled with linear
  // filtering, as a present without rectangles does. Leaves the window's framebuffer bound.
  void Stretch(int width, int height) const;

 private:
  int width_ = 0;
  int height_ = 0;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
};

}  // namespace platform::gfx
