// gluBuild2DMipmaps where GLU cannot work (a core or ES context has no luminance formats or
// GLU's pixel-store queries): the image converted to RGB or RGBA, uploaded, and its mip chain
// made by OpenGL.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gl/gl_api.h"

namespace platform::gfx::immediate {

// GLU's answer: 0, or GLU_INVALID_VALUE for an empty size, GLU_INVALID_ENUM for a pixel format
// or type other than unsigned bytes of RGBA, RGB, BGRA, BGR, luminance (with alpha) or alpha.
// The image keeps its size: these contexts take any size with a full mip chain, where GLU
// would first scale it to powers of two. Sizes of powers of two get the very levels GLU makes.
GLint BuildMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                   const void* data);

// The next mip level of tightly packed pixels of `channels` bytes: each one the mean of the
// 2 x 2 (or, along a side of one pixel, 2 x 1) pixels it covers, rounded as GLU rounds it.
std::vector<std::uint8_t> HalveImage(const std::vector<std::uint8_t>& pixels, int width, int height, int channels);

}  // namespace platform::gfx::immediate
