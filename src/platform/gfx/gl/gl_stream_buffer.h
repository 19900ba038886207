// A buffer object refilled for each draw whose vertices or indices come from memory, where the
// context takes no client arrays (core and ES contexts).
#pragma once
#include <cstddef>

#include "platform/gl/gl_api.h"

namespace platform::gfx {

class GlStreamBuffer {
 public:
  explicit GlStreamBuffer(GLenum target) : target_(target) {}
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  // Binds the buffer with `bytes` of `data` in it (the old storage is let go, so draws still
  // reading it are not waited for); returns its name.
  GLuint Fill(const void* data, std::size_t bytes);
  // With the context current.
  void Destroy();

 private:
  GLenum target_;
  GLuint name_ = 0;
};

}  // namespace platform::gfx
