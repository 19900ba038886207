// Image-file decoding for textures: each format's decoder, our DDS reader and its DXT block
// formats, the box-filtered mip chain, and files that must be refused.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/image/dds.h"
#include "platform/image/image.h"
#include "support/jpeg_writer.h"
#include "support/png_writer.h"
#include "support/test_files.h"

using platform::gfx::Image;
using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;

namespace {

// Writes v at byte offset at, lowest byte first, overwriting four bytes already present. std::copy
// does not grow the vector, so the caller must have sized b to hold at + 4 bytes.
void PutU32(Bytes& b, std::size_t at, std::uint32_t v) {
  const std::uint8_t le[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                              static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  std::copy(le, le + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

// kMipMapCount and kLuminance share the value 0x20000 but go into different fields. The first goes
// into the header flags at offset 8, the second into the pixel-format flags at offset 80.
constexpr std::uint32_t kFourCC = 0x4, kRgb = 0x40, kAlphaPixels = 0x1, kMipMapCount = 0x20000;
constexpr std::uint32_t kLuminance = 0x20000, kAlphaOnly = 0x2, kPalette8 = 0x20;
constexpr std::uint32_t kCubeAllFaces = 0xFE00, kVolume = 0x200000;

// A DDS file: the 128-byte header, then the level data as given.
Bytes Dds(std::uint32_t width, std::uint32_t height, std::uint32_t mipCount, std::uint32_t pixelFlags,
          const char* fourCC, std::uint32_t bits, std::uint32_t alphaMask, const Bytes& data,
          std::uint32_t redMask = 0x00FF0000, std::uint32_t greenMask = 0x0000FF00, std::uint32_t blueMask = 0x000000FF) {
  // Zero-filled, so every field not set below, such as depth and caps2, reads as 0 unless
  // WithShape overwrites it.
  Bytes file(128, 0);
  std::memcpy(file.data(), "DDS ", 4);
  PutU32(file, 4, 124);
  // The mip-count flag is set only for a nonzero mipCount. The cases that pass 0 expect a single
  // level back.
  PutU32(file, 8, 0x1007 | (mipCount ? kMipMapCount : 0));
  PutU32(file, 12, height);
  PutU32(file, 16, width);
  PutU32(file, 28, mipCount);
  PutU32(file, 76, 32);
  PutU32(file, 80, pixelFlags);
  // A null fourCC leaves these four bytes zero, as the uncompressed and palette cases use.
  if (fourCC) std::memcpy(&file[84], fourCC, 4);
  PutU32(file, 88, bits);
  // Luminance callers pass their luminance mask as redMask, for example 0xFF for L8, with green
  // and blue 0.
  PutU32(file, 92, redMask);
  PutU32(file, 96, greenMask);
  PutU32(file, 100, blueMask);
  PutU32(file, 104, alphaMask);
  // Level data follows the header directly, and nothing checks its length against the declared
  // size. This lets the refusal cases supply short data.
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// The same file marked as a cube map or volume (caps2) of the given depth.
Bytes WithShape(Bytes dds, std::uint32_t caps2, std::uint32_t depth = 0) {
  // caps2 at offset 112 and depth at offset 24 are overwritten in place. The default depth of 0
  // leaves those bytes as Dds wrote them.
  PutU32(dds, 112, caps2);
  PutU32(dds, 24, depth);
  return dds;
}

// A palette image's 256 entries of red, green, blue and alpha, the first few given, then its indices.
Bytes PaletteAndIndices(const Bytes& firstEntries, const Bytes& indices) {
  // 256 entries of four bytes make the 1024-byte palette. Entries past firstEntries stay zero
  // (transparent black), and the indices follow directly.
  Bytes data(1024, 0);
  std::copy(firstEntries.begin(), firstEntries.end(), data.begin());
  data.insert(data.end(), indices.begin(), indices.end());
  return data;
}

// Red then blue endpoints; pixels 0..3 use indices 0..3, the rest index 0.
const Bytes kRedBlueBlock = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0, 0, 0};
// Endpoints are the little-endian 565 words 0xF800 (red) and 0x001F (blue). Index byte 0xE4 is 11
// 10 01 00, giving pixels 0..3 the indices 0, 1, 2, 3. In kRedBlueBlock the first endpoint is
// larger, which selects four colours. Swapping the endpoints here makes it smaller, which for DXT1
// selects three colours plus transparent.
const Bytes kBlueRedBlock = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0};

// Concatenates times copies of block; a count of 0 yields an empty vector.
Bytes Repeat(const Bytes& block, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), block.begin(), block.end());
  return out;
}

std::string SaveBmp(const std::string& name, int width, int height, Uint32 format, const Pixels& argb) {
  SDL_Surface* argbSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Surface rows may be padded, so each row is copied to offset y * pitch rather than as one
  // block.
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<std::uint8_t*>(argbSurface->pixels) + y * argbSurface->pitch, &argb[y * width], width * 4);
  // The BMP is then written from a surface in the requested format, such as SDL_PIXELFORMAT_RGB24,
  // rather than from the ARGB source.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(argbSurface, format, 0);
  const std::string path = test_files::ScratchDir() / name;
  SDL_SaveBMP(surface, path.c_str());
  SDL_FreeSurface(surface);
  SDL_FreeSurface(argbSurface);
  return path;
}

}  // namespace

// In four-colour mode, index 2 is two thirds of the first endpoint plus one third of the second.
// For kRedBlueBlock that gives red 170 = 0xAA and blue 85 = 0x55, so 0xFFAA0055. In three-colour
// mode index 2 is the average, 127 = 0x7F each, and index 3 is transparent black.
TEST(DxtBlocks, DecodeToHandComputedColours) {
  struct Case {
    const char* name;
    void (*decode)(const std::uint8_t*, std::uint32_t*);
    // In the 565 case, word 0x8410 holds red 0x10, green 0x20 and blue 0x10. Copying each field's
    // top bits into its low bits gives 0x84, 0x82 and 0x84. Index byte 0x04 gives pixel 1 the
    // black second endpoint.
    Bytes block;
    // For DXT3, alpha nibbles are read low first, so 0xF0, 0x78 give alphas 0, 0xFF, 0x88, 0x77.
    // Its colour half uses four colours even though the first endpoint, blue, is smaller.
    Pixels firstFour;
  } cases[] = {
      {"DXT1 four colours", platform::gfx::DecodeDxt1Block, kRedBlueBlock,
       {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
      {"DXT1 three colours and transparent", platform::gfx::DecodeDxt1Block, kBlueRedBlock,
       {0xFF0000FF, 0xFFFF0000, 0xFF7F007F, 0x00000000}},
      {"DXT1 565 expansion", platform::gfx::DecodeDxt1Block, {0x10, 0x84, 0x00, 0x00, 0x04, 0, 0, 0},
       {0xFF848284, 0xFF000000, 0xFF848284, 0xFF848284}},
      {"DXT3 explicit alpha, always four colours", platform::gfx::DecodeDxt3Block,
       {0xF0, 0x78, 0, 0, 0, 0, 0, 0, 0x1F, 0x00, 0x00, 0xF8, 0xE4, 0, 0, 0},
       {0x000000FF, 0xFFFF0000, 0x885500AA, 0x77AA0055}},
      {"DXT5 eight alphas", platform::gfx::DecodeDxt5Block,
       {200, 100, 0x88, 0x0E, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
       {0xC8FFFFFF, 0x64FFFFFF, 0xB9FFFFFF, 0x72FFFFFF}},
      {"DXT5 six alphas with 0 and 255", platform::gfx::DecodeDxt5Block,
       {100, 200, 0x88, 0x0E, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0},
       {0x64FFFFFF, 0xC8FFFFFF, 0x78FFFFFF, 0xFFFFFFFF}},
  };
  // For DXT5, alpha endpoints 200 and 100 with 3-bit indices packed low first from 0x0E88 give
  // indices 0, 1, 2, 7. Index 2 is (6*200+100)/7 = 185 = 0xB9 and index 7 is (200+6*100)/7 = 114 =
  // 0x72. With 100 < 200 only six alphas are interpolated: index 2 is (4*100+200)/5 = 120 and
  // index 7 is 255.
  for (const Case& c : cases) {
    std::uint32_t out[16];
    c.decode(c.block.data(), out);
    EXPECT_EQ(Pixels(out, out + 4), c.firstFour) << c.name;
    EXPECT_EQ(out[15], out[4]) << c.name;  // the remaining pixels all use index 0
  }
}

TEST(DecodeDds, ReadsLevelsAndFormats) {
  // Six DXT1 blocks, one 4x4 block per face of a single-level cube map; only the first face
  // appears in the image.
  const Bytes cubeMap = WithShape(Dds(4, 4, 0, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 6)), kCubeAllFaces);
  // Entry 1 is half-transparent green, so index 1 at pixel 3 reads 0x8000FF00.
  const Bytes p8 = Dds(2, 2, 0, kPalette8, nullptr, 8, 0, PaletteAndIndices({255, 0, 0, 255, 0, 255, 0, 128}, {0, 0, 0, 1}));
  struct Case {
    const char* name;
    Bytes file;
    std::uint32_t width, height;
    // DecodeDds returns only the levels stored in the file, without completing the chain.
    std::size_t fileLevels;
    std::size_t probe;  // index of a level-0 pixel to check
    std::uint32_t expected;
  } cases[] = {
      {"DXT1 8x8 with two levels", Dds(8, 8, 2, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 5)), 8, 8, 2, 4 + 1,
       0xFF0000FF},
      {"DXT1 5x3, blocks cut at the edges", Dds(5, 3, 0, kFourCC, "DXT1", 0, 0, Repeat(kBlueRedBlock, 2)), 5, 3, 1, 1,
       0xFFFF0000},
      {"A8R8G8B8", Dds(2, 1, 0, kRgb | kAlphaPixels, nullptr, 32, 0xFF000000, {1, 2, 3, 4, 5, 6, 7, 8}), 2, 1, 1, 1,
       0x08070605},
      {"X8R8G8B8 reads alpha 255", Dds(2, 1, 0, kRgb, nullptr, 32, 0, {1, 2, 3, 4, 5, 6, 7, 8}), 2, 1, 1, 0,
       0xFF030201},
      {"R8G8B8", Dds(1, 1, 1, kRgb, nullptr, 24, 0, {0x30, 0x20, 0x10}), 1, 1, 1, 0, 0xFF102030},
      {"cube map: its first face", cubeMap, 4, 4, 1, 1, 0xFF0000FF},
      {"P8: the palette entry's fourth byte is alpha", p8, 2, 2, 1, 3, 0x8000FF00},
      {"L8", Dds(2, 1, 0, kLuminance, nullptr, 8, 0, {0x10, 0x80}, 0xFF, 0, 0), 2, 1, 1, 1, 0xFF808080},
      {"A8L8", Dds(1, 1, 0, kLuminance | kAlphaPixels, nullptr, 16, 0xFF00, {0x40, 0x80}, 0xFF, 0, 0), 1, 1, 1, 0,
       0x80404040},
      {"A8", Dds(1, 1, 0, kAlphaOnly, nullptr, 8, 0xFF, {0x7F}, 0, 0, 0), 1, 1, 1, 0, 0x7F000000},
      {"R5G6B5", Dds(1, 1, 0, kRgb, nullptr, 16, 0, {0x10, 0x84}, 0xF800, 0x07E0, 0x001F), 1, 1, 1, 0, 0xFF848284},
      {"X1R5G5B5 ignores its top bit", Dds(1, 1, 0, kRgb, nullptr, 16, 0, {0x00, 0xFC}, 0x7C00, 0x03E0, 0x001F), 1, 1,
       1, 0, 0xFFFF0000},
      {"A1R5G5B5", Dds(1, 1, 0, kRgb | kAlphaPixels, nullptr, 16, 0x8000, {0xE0, 0x03}, 0x7C00, 0x03E0, 0x001F), 1, 1,
       1, 0, 0x0000FF00},
      {"A4R4G4B4", Dds(1, 1, 0, kRgb | kAlphaPixels, nullptr, 16, 0xF000, {0x40, 0x8F}, 0x0F00, 0x00F0, 0x000F), 1, 1,
       1, 0, 0x88FF4400},
      {"DXT4 colours unmultiplied by alpha",
       Dds(4, 4, 0, kFourCC, "DXT4", 0, 0, {128, 128, 0, 0, 0, 0, 0, 0, 0x00, 0x40, 0x00, 0x40, 0, 0, 0, 0}), 4, 4,
       1, 5, 0x80830000},
      {"R16F reads (r, 1, 1, 1)", Dds(1, 1, 0, kFourCC, "\x6F\0\0", 0, 0, {0x00, 0x38}), 1, 1, 1, 0, 0xFF80FFFF},
      {"R32F reads (r, 1, 1, 1)", Dds(1, 1, 0, kFourCC, "\x72\0\0", 0, 0, {0, 0, 0x80, 0x3E}), 1, 1, 1, 0,
       0xFF40FFFF},
  };
  // In the 8x8 file, level 0 takes four blocks and the 4x4 level one more, five in all. Pixel 5
  // lies in the second block at index 1, so it is blue. The 5x3 image still needs two whole
  // blocks. A4R4G4B4 0x8F40 splits into nibbles 8, F, 4, 0, each doubled to 0x88FF4400. DXT4
  // colour is stored premultiplied, so red 0x42 at alpha 128 becomes 0x42*255/128 = 131 = 0x83.
  for (const Case& c : cases) {
    Image image;
    // An empty string means success. The float cases rest on half 0x3800 being 0.5 and float
    // 0x3E800000 being 0.25, which read as red 0x80 and 0x40.
    ASSERT_EQ(platform::gfx::DecodeDds(c.file, &image), "") << c.name;
    ASSERT_EQ(image.levels.size(), c.fileLevels) << c.name;
    EXPECT_EQ(image.levels[0].width, c.width) << c.name;
    EXPECT_EQ(image.levels[0].height, c.height) << c.name;
    // at() throws on a probe beyond the level, which the test framework reports as a failure
    // rather than reading out of range.
    EXPECT_EQ(image.levels[0].pixels.at(c.probe), c.expected) << c.name;
  }
}

TEST(DecodeDds, RefusesDamagedAndUnsupportedFiles) {
  // An 8x8 level needs exactly four blocks. Dropping one byte, or declaring a second level or
  // volume slice, therefore leaves the data short.
  const Bytes dxt1 = Dds(8, 8, 0, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 4));
  Bytes badSize = dxt1;
  // Offset 4 holds the header size, which Dds writes as 124.
  badSize[4] = 100;
  struct Case {
    const char* name;
    // 0xF600 differs from kCubeAllFaces by one bit, so one face flag is absent.
    Bytes file;
  } cases[] = {
      {"header cut", Bytes(dxt1.begin(), dxt1.begin() + 100)},
      {"level data cut", Bytes(dxt1.begin(), dxt1.end() - 1)},
      {"second level missing", Dds(8, 8, 2, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 4))},
      {"absurd mip count, no data for it", Dds(8, 8, 1000, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 4))},
      {"wrong header size", badSize},
      {"cube map missing a face", WithShape(Dds(4, 4, 0, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 6)), 0xF600)},
      {"cube map without faces", WithShape(Dds(4, 4, 0, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 6)), 0x200)},
      {"volume without its second slice", WithShape(dxt1, kVolume, 2)},
      {"volume of more slices than a side may have", WithShape(dxt1, kVolume, 100000)},
      {"P8 palette cut short", Dds(1, 1, 0, kPalette8, nullptr, 8, 0, Bytes(1000, 0))},
      {"P8 indices cut short", Dds(2, 1, 0, kPalette8, nullptr, 8, 0, PaletteAndIndices({}, {0}))},
      {"extended header", Dds(8, 8, 0, kFourCC, "DX10", 0, 0, Repeat(kRedBlueBlock, 8))},
      {"zero width", Dds(0, 8, 0, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 4))},
      {"4 billion wide", Dds(0xFFFFFFFF, 8, 0, kFourCC, "DXT1", 0, 0, Repeat(kRedBlueBlock, 4))},
      {"other compression", Dds(8, 8, 0, kFourCC, "ATI2", 0, 0, Repeat(kRedBlueBlock, 8))},
      {"masks wider than a 16-bit pixel", Dds(2, 1, 0, kRgb, nullptr, 16, 0, {1, 2, 3, 4})},
  };
  // Each refusal must return a non-empty reason and leave image.levels empty, so no partial level
  // survives.
  for (const Case& c : cases) {
    Image image;
    EXPECT_NE(platform::gfx::DecodeDds(c.file, &image), "") << c.name;
    EXPECT_TRUE(image.levels.empty()) << c.name;
  }
}

// A palette image is known by its flag alone: imaging tools write 24 in the bit count (some set
// the RGB flag beside it), and still store one index byte a pixel after the 256-entry palette.
TEST(DecodeDds, APaletteImageLoadsByItsFlagWhateverItsBitCount) {
  // 2 x 2 and its 1 x 1 level; entries 0 to 2: red, half-transparent green, transparent blue.
  const Bytes data = PaletteAndIndices({255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0}, {0, 1, 2, 1, 2});
  // Five indices follow the palette: four for the 2x2 level and one for its 1x1 level. Bit count
  // 24 would suggest three bytes a pixel, yet every case reads one byte each.
  const struct Case {
    const char* name;
    std::uint32_t flags, bits;
  } cases[] = {
      {"bit count 8", kPalette8, 8},
      {"bit count 24", kPalette8, 24},
      {"bit count 24 beside the RGB flag", kPalette8 | kRgb, 24},
  };
  for (const Case& c : cases) {
    Image image;
    ASSERT_EQ(platform::gfx::DecodeDds(Dds(2, 2, 2, c.flags, nullptr, c.bits, 0, data), &image), "") << c.name;
    ASSERT_EQ(image.levels.size(), 2u) << c.name;
    EXPECT_EQ(image.levels[0].pixels, (Pixels{0xFFFF0000, 0x8000FF00, 0x000000FF, 0x8000FF00})) << c.name;
    EXPECT_EQ(image.levels[1].pixels, Pixels{0x000000FF}) << c.name;
  }
}

TEST(DecodeDds, APaletteImageCutShortIsRefusedWithItsReason) {
  // 128 header bytes, then a 1024-byte palette, four index bytes for level 0 and one for level 1:
  // 1157 bytes in all.
  const Bytes whole = Dds(2, 2, 2, kPalette8, nullptr, 24, 0, PaletteAndIndices({}, {0, 1, 2, 1, 2}));
  const struct Case {
    std::size_t kept;
    const char* reason;
  } cases[] = {
      {128, "truncated DDS: palette cut short"},
      {128 + 1023, "truncated DDS: palette cut short"},
      {128 + 1024 + 3, "truncated DDS: level 0 cut short"},
      {128 + 1024 + 4, "truncated DDS: level 1 cut short"},
  };
  // At 1151 bytes the palette lacks one byte, and at 1155 level 0 has three of its four indices.
  // At 1156 level 0 is whole but level 1 is missing. The reason names the first part that ran out.
  for (const Case& c : cases) {
    Image image;
    EXPECT_EQ(platform::gfx::DecodeDds(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.kept)), &image),
              c.reason)
        << c.kept << " bytes";
    EXPECT_TRUE(image.levels.empty()) << c.kept << " bytes";
  }
}

// Each level stores its slices one after another, the slice count halving with the level.
TEST(DecodeDds, AVolumeLoadsTheFirstSliceOfEachLevel) {
  // An 8x8 DXT1 volume of depth 4 stores four slices of four blocks at level 0. Level 1 halves
  // side and depth, giving two 4x4 slices of one block each.
  Bytes levels = Repeat(kRedBlueBlock, 4);              // 8 x 8, slice 0
  Bytes other = Repeat(kBlueRedBlock, 12);              // 8 x 8, slices 1 to 3
  levels.insert(levels.end(), other.begin(), other.end());
  levels.insert(levels.end(), kRedBlueBlock.begin(), kRedBlueBlock.end());  // 4 x 4, slice 0
  levels.insert(levels.end(), kBlueRedBlock.begin(), kBlueRedBlock.end());  // 4 x 4, slice 1
  Image image;
  std::string note;
  // The third argument receives a note; only its mention of the first slice is checked.
  ASSERT_EQ(platform::gfx::DecodeDds(WithShape(Dds(8, 8, 2, kFourCC, "DXT1", 0, 0, levels), kVolume, 4), &image, &note), "");
  ASSERT_EQ(image.levels.size(), 2u);
  // Slices 1 to 3 would give pixel 0 blue, so red shows slice 0 was read.
  EXPECT_EQ(image.levels[0].pixels[0], 0xFFFF0000u);
  EXPECT_EQ(image.levels[1].pixels[0], 0xFFFF0000u);
  EXPECT_EQ(image.levels[1].pixels[1], 0xFF0000FFu);
  EXPECT_NE(note.find("first slice"), std::string::npos) << note;
}

TEST(CompleteMipChain, BoxFiltersDownToOnePixel) {
  Image image;
  image.levels.push_back({2, 2, {0x00000000, 0xFFFFFFFF, 0x10203040, 0x30405060}});
  platform::gfx::CompleteMipChain(&image);
  ASSERT_EQ(image.levels.size(), 2u);
  // Each channel of the four pixels is averaged. Alpha (0+255+16+48)/4 = 79.75 comes out as 0x50,
  // red 87.75 as 0x58, green 95.75 as 0x60 and blue 103.75 as 0x68.
  EXPECT_EQ(image.levels[1].pixels, Pixels{0x50586068});

  Image strip;
  // Widths halve rounding down, 5 to 2 to 1, while the height stays 1. A uniform colour must pass
  // through unchanged.
  strip.levels.push_back({5, 1, Pixels(5, 0xFF204060)});
  platform::gfx::CompleteMipChain(&strip);
  ASSERT_EQ(strip.levels.size(), 3u);  // 5x1, 2x1, 1x1
  EXPECT_EQ(strip.levels[1].width, 2u);
  EXPECT_EQ(strip.levels[2].pixels, Pixels{0xFF204060});
}

// LoadImageFile completes the mip chain. The 2x2 and 1x2 images get two levels, and the 4x4 DDS
// with one stored level gets 4, 2, 1.
TEST(LoadImageFile, DecodesEveryFormatTopRowFirst) {
  const Pixels twoByTwo = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  const std::string rgbPng = test_files::ScratchDir() / "rgb.png";
  test_files::WritePng(rgbPng, 2, 2, PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
  const std::string rgbaPng = test_files::ScratchDir() / "rgba.png";
  // RGBA bytes 1, 2, 3, 4 come back as ARGB 0x04010203.
  test_files::WritePng(rgbaPng, 1, 2, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8});
  // A TGA stored bottom row first (the format's default origin): blue row, then red row.
  Bytes tga(18, 0);
  // Header bytes give image type 2, width 1, height 2 and 24 bits a pixel.
  tga[2] = 2, tga[12] = 1, tga[14] = 2, tga[16] = 24;
  // Pixels are stored blue, green, red, so 255, 0, 0 is blue and 0, 0, 255 is red.
  tga.insert(tga.end(), {255, 0, 0, 0, 0, 255});
  struct Case {
    std::string path;
    std::uint32_t width, height;
    Pixels level0;
    std::size_t levels;
  } cases[] = {
      {rgbPng, 2, 2, twoByTwo, 2},
      {rgbaPng, 1, 2, {0x04010203, 0x08050607}, 2},
      {SaveBmp("rgb.bmp", 2, 2, SDL_PIXELFORMAT_RGB24, twoByTwo), 2, 2, twoByTwo, 2},
      {test_files::Write("rows.tga", tga), 1, 2, {0xFFFF0000, 0xFF0000FF}, 2},
      {test_files::Write("tex.dds", Dds(4, 4, 1, kFourCC, "DXT1", 0, 0, kRedBlueBlock)), 4, 4, {}, 3},
  };
  for (const Case& c : cases) {
    Image image;
    ASSERT_EQ(platform::gfx::LoadImageFile(c.path.c_str(), &image), S_OK) << c.path;
    EXPECT_EQ(image.levels[0].width, c.width) << c.path;
    EXPECT_EQ(image.levels[0].height, c.height) << c.path;
    // The DDS case leaves level0 empty, which skips the pixel comparison.
    if (!c.level0.empty()) {
      EXPECT_EQ(image.levels[0].pixels, c.level0) << c.path;
    }
    EXPECT_EQ(image.levels.size(), c.levels) << c.path;
    EXPECT_EQ(image.levels.back().width * image.levels.back().height, 1u) << c.path;
  }

  // JPEG is lossy: a flat colour comes back within a few steps, opaque.
  Bytes flat;
  // 128 pixels fill 16 x 8, whose chain runs 16, 8, 4, 2, 1 wide: five levels.
  for (int i = 0; i < 128; ++i) flat.insert(flat.end(), {0x40, 0x80, 0xC0});
  const std::string jpeg = test_files::Write("flat.jpg", test_files::JpegBytes(16, 8, JCS_RGB, flat));
  Image image;
  ASSERT_EQ(platform::gfx::LoadImageFile(jpeg.c_str(), &image), S_OK);
  EXPECT_EQ(image.levels.size(), 5u);
  // Pixel 37 is row 2, column 5; any pixel serves, since the colour is flat.
  const std::uint32_t p = image.levels[0].pixels[37];
  EXPECT_EQ(p >> 24, 255u);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 255), 0x40, 3);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 255), 0x80, 3);
  EXPECT_NEAR(static_cast<int>(p & 255), 0xC0, 3);
}

TEST(LoadImageFile, RefusesMissingDamagedAndOversizedFiles) {
  const std::string pngPath = test_files::ScratchDir() / "source.png";
  test_files::WritePng(pngPath, 4, 4, PNG_COLOR_TYPE_RGBA, 8, Bytes(64, 7));
  const Bytes png = test_files::Read(pngPath);
  Bytes hugePng = png;
  // The PNG width is a big-endian word at offset 16, so byte 18 is its third byte.
  hugePng[18] = 0x7F;  // width 0x7F0004
  const Bytes jpeg = test_files::JpegBytes(16, 16, JCS_GRAYSCALE, Bytes(256, 0x80));
  Bytes hugeJpeg = jpeg;
  // After the 0xFF 0xC0 marker come a two-byte length and a precision byte, so bytes i+5 to i+8
  // are height and width, both set to 65535. The bound i + 9 < size keeps i+8 inside the buffer.
  for (std::size_t i = 2; i + 9 < hugeJpeg.size(); ++i) {
    if (hugeJpeg[i] == 0xFF && hugeJpeg[i + 1] == 0xC0) {  // baseline frame header: height, width
      hugeJpeg[i + 5] = hugeJpeg[i + 6] = hugeJpeg[i + 7] = hugeJpeg[i + 8] = 0xFF;
      break;
    }
  }
  Bytes bmp(54, 0);
  // Bytes 18 to 20 set the width to 0xFFFFFF, with height 1 and no pixel data after the 54-byte
  // headers.
  bmp[0] = 'B', bmp[1] = 'M', bmp[14] = 40, bmp[18] = 0xFF, bmp[19] = 0xFF, bmp[20] = 0xFF, bmp[22] = 1;
  Bytes tga(18, 0);
  // A 4x4, 32-bit uncompressed header with no pixel bytes after it.
  tga[2] = 2, tga[12] = 4, tga[14] = 4, tga[16] = 32;
  Bytes rleTga = tga;
  rleTga[2] = 10;
  rleTga.insert(rleTga.end(), {0x8F, 1, 2, 3, 4});  // one run of 16 pixels would fill it; cut after 15
  // A run header's low seven bits plus one give its length: 0x8F covers 16 pixels and 0x8E covers
  // 15, one short of the 4x4 image.
  rleTga[18] = 0x8E;
  // A valid 8x8 BMP, whose last ten bytes are cut for the short case.
  const std::string bmpPath = SaveBmp("source.bmp", 8, 8, SDL_PIXELFORMAT_RGB24, Pixels(64, 0xFF808080));
  const Bytes fullBmp = test_files::Read(bmpPath);
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"PNG cut short", Bytes(png.begin(), png.begin() + png.size() - 20)},
      {"PNG declaring 8 million wide", hugePng},
      {"JPEG declaring 65535 x 65535", hugeJpeg},
      {"JPEG header only", Bytes(jpeg.begin(), jpeg.begin() + 4)},
      {"BMP declaring 16 million wide", bmp},
      {"TGA without its pixels", tga},
      {"run-length TGA one pixel short", rleTga},
      {"BMP cut short", Bytes(fullBmp.begin(), fullBmp.end() - 10)},
      {"noise", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"DDS signature only", Bytes{'D', 'D', 'S', ' '}},
  };
  // Each case overwrites the same file name, must load as E_FAIL and must leave no levels.
  for (const Case& c : cases) {
    const std::string path = test_files::Write("bad_image", c.file);
    Image image;
    EXPECT_EQ(platform::gfx::LoadImageFile(path.c_str(), &image), E_FAIL) << c.name;
    EXPECT_TRUE(image.levels.empty()) << c.name;
  }
  Image image;
  // A path never written fails the same way.
  EXPECT_EQ(platform::gfx::LoadImageFile((test_files::ScratchDir() / "missing.png").c_str(), &image), E_FAIL);
}
