// Stream buffers: orphaned and refilled at every use.
#include "platform/gfx/gl/gl_stream_buffer.h"

namespace platform::gfx {

GLuint GlStreamBuffer::Fill(const void* data, std::size_t bytes) {
  if (name_ == 0) glGenBuffers(1, &name_);
  glBindBuffer(target_, name_);
  glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
  return name_;
}

void GlStreamBuffer::Destroy() {
  if (name_ != 0) glDeleteBuffers(1, &name_);
  name_ = 0;
}

}  // namespace platform::gfx
