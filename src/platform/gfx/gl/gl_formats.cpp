// The texture format table. The device's formats are little-endian ARGB layouts: a compatibility
// or core context takes them as BGRA and reversed packed types, so CPU bytes go to OpenGL
// unchanged. OpenGL ES 3.0 (and WebGL2) has neither, so those levels are rearranged into RGBA
// orders first; a core context has no alpha or luminance formats, so one-channel textures are
// red ones read through a swizzle.
#include "platform/gfx/gl/gl_formats.h"

#include <cstring>

namespace platform::gfx {
namespace {

using C = GlConversion;
using S = GlSwizzle;

constexpr GlTextureFormat kFormats[] = {
    {D3DFMT_A8R8G8B8, 4, GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE,
     {GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4},
     {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, C::kSwapRedBlue}},
    // Three bytes and RGB8 on ES keep alpha reading 1, render targets included.
    {D3DFMT_X8R8G8B8, 4, GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE,
     {GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, 4},
     {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE, 3, C::kXrgb8ToRgb8}},
    {D3DFMT_R5G6B5, 2, GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
     {GL_RGB8, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
     {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2}},
    {D3DFMT_X1R5G5B5, 2, GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV,
     {GL_RGB5, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2},
     {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2, C::kXrgb1555ToRgba5551}},
    {D3DFMT_A1R5G5B5, 2, GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV,
     {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2},
     {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2, C::kArgb1555ToRgba5551}},
    {D3DFMT_A4R4G4B4, 2, GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV,
     {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2},
     {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2, C::kArgb4444ToRgba4444}},
    // ES 3.0 keeps the unsized alpha and luminance formats; WebGL2 has no swizzle to do without.
    {D3DFMT_A8, 1, GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE,
     {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, C::kNone, S::kAlpha},
     {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 1}},
    {D3DFMT_L8, 1, GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE,
     {GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, C::kNone, S::kLuminance},
     {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1}},
};

std::uint16_t Load16(const std::uint8_t* at) {
  std::uint16_t value = 0;
  std::memcpy(&value, at, sizeof(value));
  return value;
}

void Store16(std::uint8_t* at, std::uint16_t value) { std::memcpy(at, &value, sizeof(value)); }

// One pixel; `from` and `to` may be the same pixel.
void ConvertPixel(GlConversion conversion, const std::uint8_t* from, std::uint8_t* to) {
  switch (conversion) {
    case C::kSwapRedBlue: {
      const std::uint8_t p[4] = {from[2], from[1], from[0], from[3]};
      std::memcpy(to, p, sizeof(p));
      return;
    }
    case C::kXrgb8ToRgb8: {
      const std::uint8_t p[3] = {from[2], from[1], from[0]};
      std::memcpy(to, p, sizeof(p));
      return;
    }
    case C::kArgb1555ToRgba5551: {
      const std::uint16_t v = Load16(from);
      Store16(to, static_cast<std::uint16_t>((v & 0x7FFF) << 1 | v >> 15));
      return;
    }
    case C::kXrgb1555ToRgba5551: Store16(to, static_cast<std::uint16_t>((Load16(from) & 0x7FFF) << 1 | 1)); return;
    case C::kArgb4444ToRgba4444: {
      const std::uint16_t v = Load16(from);
      Store16(to, static_cast<std::uint16_t>(v << 4 | v >> 12));
      return;
    }
    case C::kNone: return;
  }
}

std::uint32_t SourceBytes(GlConversion conversion) {
  return conversion == C::kSwapRedBlue || conversion == C::kXrgb8ToRgb8 ? 4 : 2;
}

std::uint32_t TargetBytes(GlConversion conversion) {
  if (conversion == C::kSwapRedBlue) return 4;
  return conversion == C::kXrgb8ToRgb8 ? 3 : 2;
}

}  // namespace

GlTextureUpload GlTextureFormat::UploadOn(GlProfile profile) const {
  switch (profile) {
    case GlProfile::kCore: return core;
    case GlProfile::kEs: return es;
    default: return {internalFormat, pixelFormat, pixelType, bytesPerPixel};
  }
}

const GlTextureFormat* FindTextureFormat(D3DFORMAT format) {
  for (const GlTextureFormat& f : kFormats) {
    if (f.format == format) return &f;
  }
  return nullptr;
}

void ConvertPixels(GlConversion conversion, const std::uint8_t* from, std::uint32_t fromPitch, std::uint8_t* to,
                   std::uint32_t toPitch, std::uint32_t width, std::uint32_t height) {
  if (conversion == C::kNone) return;
  const std::uint32_t fromBytes = SourceBytes(conversion);
  const std::uint32_t toBytes = TargetBytes(conversion);
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* source = from + static_cast<std::size_t>(y) * fromPitch;
    std::uint8_t* target = to + static_cast<std::size_t>(y) * toPitch;
    for (std::uint32_t x = 0; x < width; ++x) ConvertPixel(conversion, source + x * fromBytes, target + x * toBytes);
  }
}

}  // namespace platform::gfx
