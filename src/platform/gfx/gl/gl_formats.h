// How each texture format is stored in CPU memory and handed to OpenGL.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"
#include "platform/gfx/gl/gl_api.h"

namespace platform::gfx {

struct GlTextureFormat {
  D3DFORMAT format;
  std::uint32_t bytesPerPixel;
  GLint internalFormat;  // formats without alpha read alpha 1
  GLenum pixelFormat;    // layout of the CPU bytes
  GLenum pixelType;
};

// Null for a format the device cannot make textures of.
const GlTextureFormat* FindTextureFormat(D3DFORMAT format);

}  // namespace platform::gfx
