// The bytes OpenGL gets for each texture format's CPU pixels on an ES context, where the device's
// ARGB layouts are rearranged first; compatibility and core contexts take the CPU bytes as they are.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/gl/gl_formats.h"
#include "platform/gfx/gl/gl_texture.h"

using platform::gfx::ConvertPixels;
using platform::gfx::FindTextureFormat;
using platform::gfx::GlConversion;
using platform::gfx::GlProfile;
using platform::gfx::GlSampler;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The bytes OpenGL gets on `profile` for one row of CPU bytes.
Bytes Sent(D3DFORMAT format, GlProfile profile, const Bytes& cpu) {
  const platform::gfx::GlTextureFormat* f = FindTextureFormat(format);
  if (!f) return {};
  const platform::gfx::GlTextureUpload upload = f->UploadOn(profile);
  if (upload.conversion == GlConversion::kNone) return cpu;
  const auto width = static_cast<std::uint32_t>(cpu.size() / f->bytesPerPixel);
  Bytes sent(width * upload.bytesPerPixel, 0xEE);
  ConvertPixels(upload.conversion, cpu.data(), static_cast<std::uint32_t>(cpu.size()), sent.data(),
                static_cast<std::uint32_t>(sent.size()), width, 1);
  return sent;
}

TEST(TextureConversion, EsGetsRgbaOrders) {
  struct Case {
    const char* name;
    D3DFORMAT format;
    Bytes cpu;  // two little-endian pixels
    Bytes es;
  } cases[] = {
      // 0x80FF4020, 0xFF00FF00 -> R, G, B, A bytes
      {"A8R8G8B8", D3DFMT_A8R8G8B8, {0x20, 0x40, 0xFF, 0x80, 0x00, 0xFF, 0x00, 0xFF},
       {0xFF, 0x40, 0x20, 0x80, 0x00, 0xFF, 0x00, 0xFF}},
      // the unused byte is dropped: RGB8 reads alpha one
      {"X8R8G8B8", D3DFMT_X8R8G8B8, {0x20, 0x40, 0xFF, 0x00, 0x03, 0x02, 0x01, 0x7F},
       {0xFF, 0x40, 0x20, 0x01, 0x02, 0x03}},
      // 0x7C1F (red and blue, alpha 0) -> 0xF83E; 0x83E0 (green, alpha 1) -> 0x07C1
      {"A1R5G5B5", D3DFMT_A1R5G5B5, {0x1F, 0x7C, 0xE0, 0x83}, {0x3E, 0xF8, 0xC1, 0x07}},
      // the unused bit, set or not, becomes alpha 1
      {"X1R5G5B5", D3DFMT_X1R5G5B5, {0x00, 0x7C, 0xE0, 0x83}, {0x01, 0xF8, 0xC1, 0x07}},
      // 0x8F0F (alpha 8, red F, blue F) -> 0xF0F8; 0x1234 -> 0x2341
      {"A4R4G4B4", D3DFMT_A4R4G4B4, {0x0F, 0x8F, 0x34, 0x12}, {0xF8, 0xF0, 0x41, 0x23}},
      {"R5G6B5", D3DFMT_R5G6B5, {0x1F, 0xF8, 0xE0, 0x07}, {0x1F, 0xF8, 0xE0, 0x07}},
      {"A8", D3DFMT_A8, {0x80, 0x01}, {0x80, 0x01}},
      {"L8", D3DFMT_L8, {0x80, 0x01}, {0x80, 0x01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sent(c.format, GlProfile::kEs, c.cpu), c.es);
    EXPECT_EQ(Sent(c.format, GlProfile::kCore, c.cpu), c.cpu);
    EXPECT_EQ(Sent(c.format, GlProfile::kCompatibility, c.cpu), c.cpu);
  }
}

TEST(TextureConversion, RowsFollowTheirPitches) {
  // Two rows of one pixel, eight bytes apart, into packed three-byte rows.
  const Bytes cpu = {0x01, 0x02, 0x03, 0x00, 0xAA, 0xAA, 0xAA, 0xAA, 0x04, 0x05, 0x06, 0x00};
  Bytes packed(6, 0xEE);
  ConvertPixels(GlConversion::kXrgb8ToRgb8, cpu.data(), 8, packed.data(), 3, 1, 2);
  EXPECT_EQ(packed, (Bytes{0x03, 0x02, 0x01, 0x06, 0x05, 0x04}));
}

TEST(TextureConversion, RedAndBlueSwapInPlace) {
  // As a framebuffer read as RGBA is turned into ARGB rows, a pitch wider than the row kept.
  Bytes rows = {0x10, 0x20, 0x30, 0x40, 0xAA, 0xAA, 0xAA, 0xAA, 0x50, 0x60, 0x70, 0x80, 0xAA, 0xAA, 0xAA, 0xAA};
  ConvertPixels(GlConversion::kSwapRedBlue, rows.data(), 8, rows.data(), 8, 1, 2);
  EXPECT_EQ(rows, (Bytes{0x30, 0x20, 0x10, 0x40, 0xAA, 0xAA, 0xAA, 0xAA, 0x70, 0x60, 0x50, 0x80, 0xAA, 0xAA, 0xAA,
                         0xAA}));
}

TEST(TextureConversion, AddressModesEsAndCoreLack) {
  struct Case {
    std::uint32_t address;
    GLint compatibility, core, es;
  } cases[] = {
      {D3DTADDRESS_WRAP, GL_REPEAT, GL_REPEAT, GL_REPEAT},
      {D3DTADDRESS_MIRROR, GL_MIRRORED_REPEAT, GL_MIRRORED_REPEAT, GL_MIRRORED_REPEAT},
      {D3DTADDRESS_CLAMP, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
      {D3DTADDRESS_BORDER, GL_CLAMP_TO_BORDER, GL_CLAMP_TO_BORDER, GL_CLAMP_TO_EDGE},
      {D3DTADDRESS_MIRRORONCE, GL_MIRROR_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT, GL_MIRRORED_REPEAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(GlSampler::WrapMode(c.address, GlProfile::kCompatibility), c.compatibility);
    EXPECT_EQ(GlSampler::WrapMode(c.address, GlProfile::kCore), c.core);
    EXPECT_EQ(GlSampler::WrapMode(c.address, GlProfile::kEs), c.es);
  }
}

}  // namespace
