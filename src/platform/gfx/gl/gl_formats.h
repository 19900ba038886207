// How each texture format is stored in CPU memory and handed to OpenGL on each context profile,
// and the byte rearrangements a profile without the device's layouts needs.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_context.h"

namespace platform::gfx {

// How CPU pixels are rearranged before OpenGL gets them.
enum class GlConversion {
  kNone,
  kSwapRedBlue,       // 32-bit ARGB <-> RGBA bytes (its own inverse)
  kXrgb8ToRgb8,       // 32-bit XRGB -> 24-bit RGB bytes
  kArgb1555ToRgba5551,
  kXrgb1555ToRgba5551,  // alpha bit set
  kArgb4444ToRgba4444,
};

// Which channels a one-channel (red) texture reads back as.
enum class GlSwizzle {
  kNone,
  kAlpha,      // (0, 0, 0, R)
  kLuminance,  // (R, R, R, 1)
};

struct GlTextureUpload {
  GLint internalFormat;  // formats without alpha read alpha 1
  GLenum pixelFormat;    // layout of the bytes OpenGL gets
  GLenum pixelType;
  std::uint32_t bytesPerPixel;  // of the bytes OpenGL gets
  GlConversion conversion = GlConversion::kNone;
  GlSwizzle swizzle = GlSwizzle::kNone;
};

struct GlTextureFormat {
  D3DFORMAT format;
  std::uint32_t bytesPerPixel;  // of the CPU copy
  // On a compatibility context the CPU bytes go to OpenGL unchanged, as these say.
  GLint internalFormat;
  GLenum pixelFormat;
  GLenum pixelType;
  GlTextureUpload core;
  GlTextureUpload es;

  GlTextureUpload UploadOn(GlProfile profile) const;
};

// Null for a format the device cannot make textures of.
const GlTextureFormat* FindTextureFormat(D3DFORMAT format);

// Rearranges `height` rows of `width` pixels from rows `fromPitch` bytes apart into rows `toPitch`
// bytes apart (kNone leaves `to` alone). `to` may be `from` when the conversion keeps the pixel
// size and the pitches match.
void ConvertPixels(GlConversion conversion, const std::uint8_t* from, std::uint32_t fromPitch, std::uint8_t* to,
                   std::uint32_t toPitch, std::uint32_t width, std::uint32_t height);

}  // namespace platform::gfx
