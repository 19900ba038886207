// The back buffer: the window's framebuffer, or one of its own with colour and depth
// renderbuffers; the copy that presents it; and reading a framebuffer back.
#include "platform/gfx/gl/gl_back_buffer.h"

#include <cstring>
#include <vector>

#include "platform/gfx/gl/gl_formats.h"
#include "platform/gl/gl_context.h"

namespace platform::gfx {
namespace {

GLuint Renderbuffer(GLenum format, int width, int height) {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  glBindRenderbuffer(GL_RENDERBUFFER, name);
  glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return name;
}

}  // namespace

bool GlBackBuffer::Create(int width, int height, GLenum depthFormat, bool inWindow) {
  width_ = width;
  height_ = height;
  depthFormat_ = depthFormat;
  return inWindow || CreateOffscreen();
}

bool GlBackBuffer::CreateOffscreen() {
  const int width = width_;
  const int height = height_;
  const GLenum depthFormat = depthFormat_;
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  // The back buffer's format has no alpha: blending reads a destination alpha of one.
  colour_ = Renderbuffer(GL_RGB8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  if (depthFormat != 0) {
    depth_ = Renderbuffer(depthFormat, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  Destroy();
  return false;
}

void GlBackBuffer::Destroy() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  framebuffer_ = colour_ = depth_ = 0;
}

void GlBackBuffer::Show(int width, int height) {
  if (framebuffer_ == 0) {
    // A minimised window keeps its framebuffer; one of another size needs the copy from now on.
    if ((width == width_ && height == height_) || width <= 0 || height <= 0) return;
    if (!CreateOffscreen()) return;  // drawing stays in the window, at the back buffer's size
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  if (width <= 0 || height <= 0) return;  // minimised
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

void ReadGlFramebuffer(int width, int height, std::uint8_t* bits, std::uint32_t pitch, bool bottomUp) {
  glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(pitch / 4));
  if (CurrentGlProfile() == GlProfile::kEs) {
    // ES reads no BGRA: RGBA, with red and blue exchanged in place.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bits);
    ConvertPixels(GlConversion::kSwapRedBlue, bits, pitch, bits, pitch, static_cast<std::uint32_t>(width),
                  static_cast<std::uint32_t>(height));
  } else {
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bits);
  }
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  if (!bottomUp) return;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = bits + static_cast<std::size_t>(top) * pitch;
    std::uint8_t* b = bits + static_cast<std::size_t>(bottom) * pitch;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

}  // namespace platform::gfx
