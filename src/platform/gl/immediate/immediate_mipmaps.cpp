// Pixel conversion into the two layouts every context takes, then the mip chain level by level.
#include "platform/gl/immediate/immediate_mipmaps.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::gfx::immediate {

namespace {

// Where each of red, green, blue and alpha sits in a source pixel; -1 for luminance's copies
// and for a missing alpha (opaque).
struct SourceLayout {
  int bytes;
  int red, green, blue, alpha;
};

bool LayoutOf(GLenum format, SourceLayout* out) {
  switch (format) {
    case GL_RGBA: *out = {4, 0, 1, 2, 3}; return true;
    case GL_RGB: *out = {3, 0, 1, 2, -1}; return true;
    case GL_BGRA: *out = {4, 2, 1, 0, 3}; return true;
    case GL_BGR: *out = {3, 2, 1, 0, -1}; return true;
    case GL_LUMINANCE: *out = {1, 0, 0, 0, -1}; return true;
    case GL_LUMINANCE_ALPHA: *out = {2, 0, 0, 0, 1}; return true;
    case GL_ALPHA: *out = {1, -1, -1, -1, 0}; return true;
    default: return false;
  }
}

// Internal formats of three components keep no alpha; every other one is stored as RGBA.
bool KeepsAlpha(GLint internalFormat) {
  return !(internalFormat == 3 || internalFormat == GL_RGB || internalFormat == GL_RGB8);
}

std::uint8_t Channel(const std::uint8_t* pixel, int at, std::uint8_t missing) { return at < 0 ? missing : pixel[at]; }

// Tightly packed rows of RGBA or RGB from rows padded to the unpack alignment.
std::vector<std::uint8_t> Convert(const std::uint8_t* data, GLsizei width, GLsizei height, const SourceLayout& layout,
                                  GLint alignment, bool alpha) {
  const std::size_t packed = static_cast<std::size_t>(width) * layout.bytes;
  const std::size_t stride = (packed + alignment - 1) / alignment * alignment;
  const int outBytes = alpha ? 4 : 3;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * outBytes);
  std::uint8_t* to = out.data();
  for (GLsizei y = 0; y < height; ++y) {
    const std::uint8_t* row = data + y * stride;
    for (GLsizei x = 0; x < width; ++x) {
      const std::uint8_t* pixel = row + x * layout.bytes;
      // Alpha-only images are white, as OpenGL reads them.
      *to++ = Channel(pixel, layout.red, 255);
      *to++ = Channel(pixel, layout.green, 255);
      *to++ = Channel(pixel, layout.blue, 255);
      if (alpha) *to++ = Channel(pixel, layout.alpha, 255);
    }
  }
  return out;
}

bool PowerOfTwo(GLsizei n) { return (n & (n - 1)) == 0; }

// Sizes of powers of two get GLU's own chain, averaged and rounded as it does; OpenGL's
// glGenerateMipmap rounds differently and would shift the smaller levels by a few steps.
void UploadChain(GLenum target, GLenum stored, int channels, GLsizei width, GLsizei height,
                 std::vector<std::uint8_t> pixels) {
  glTexImage2D(target, 0, static_cast<GLint>(stored), width, height, 0, stored, GL_UNSIGNED_BYTE, pixels.data());
  if (!PowerOfTwo(width) || !PowerOfTwo(height)) return glGenerateMipmap(target);
  for (GLint level = 1; width > 1 || height > 1; ++level) {
    pixels = HalveImage(pixels, width, height, channels);
    width = std::max<GLsizei>(width / 2, 1);
    height = std::max<GLsizei>(height / 2, 1);
    glTexImage2D(target, level, static_cast<GLint>(stored), width, height, 0, stored, GL_UNSIGNED_BYTE, pixels.data());
  }
}

}  // namespace

std::vector<std::uint8_t> HalveImage(const std::vector<std::uint8_t>& pixels, int width, int height, int channels) {
  const int outWidth = std::max(width / 2, 1);
  const int outHeight = std::max(height / 2, 1);
  const int dx = width > 1 ? channels : 0;
  const int dy = height > 1 ? width * channels : 0;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(outWidth) * outHeight * channels);
  std::uint8_t* to = out.data();
  for (int y = 0; y < outHeight; ++y) {
    for (int x = 0; x < outWidth; ++x) {
      const std::uint8_t* from = pixels.data() + (static_cast<std::size_t>(y) * 2 * width + x * 2) * channels;
      for (int c = 0; c < channels; ++c) {
        // GLU rounds the mean of four to nearest and truncates the mean of two.
        const int sum = dx && dy ? from[c] + from[c + dx] + from[c + dy] + from[c + dx + dy] + 2
                                 : 2 * (from[c] + from[c + dx + dy]);
        *to++ = static_cast<std::uint8_t>(sum / 4);
      }
    }
  }
  return out;
}

GLint BuildMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   const void* data) {
  if (width < 1 || height < 1) return GLU_INVALID_VALUE;
  SourceLayout layout{};
  if (type != GL_UNSIGNED_BYTE || !LayoutOf(format, &layout)) return GLU_INVALID_ENUM;
  const bool alpha = KeepsAlpha(internalFormat);
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  std::vector<std::uint8_t> pixels =
      Convert(static_cast<const std::uint8_t*>(data), width, height, layout, alignment, alpha);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum stored = alpha ? GL_RGBA : GL_RGB;
  UploadChain(target, stored, alpha ? 4 : 3, width, height, std::move(pixels));
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  return 0;
}

}  // namespace platform::gfx::immediate
