// DDS decoding: the 128-byte header, the level layout and the DXT block formats, all checked
// against the file's length before any pixel is read.
#include "platform/gfx/dds.h"

#include <algorithm>
#include <bit>

namespace platform::gfx {
namespace {

constexpr std::size_t kHeaderBytes = 128;  // "DDS " + the 124-byte surface description
// This bit of the header flags word (offset 8) says the mip-map count at offset 28 is present.
constexpr std::uint32_t kFlagMipMapCount = 0x20000;
// These are bits of the pixel-format flags word at offset 80.
constexpr std::uint32_t kPixelAlpha = 0x1;
constexpr std::uint32_t kPixelFourCC = 0x4;
constexpr std::uint32_t kPixelRgb = 0x40;
// These are bits of the word at offset 112; a file with either one set is rejected.
constexpr std::uint32_t kCaps2CubeMap = 0x200;
constexpr std::uint32_t kCaps2Volume = 0x200000;

// The first character goes into the low byte, matching ReadU32 over the same four file bytes, so
// the two can be compared directly.
constexpr std::uint32_t FourCC(char a, char b, char c, char d) {
  return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 |
         static_cast<std::uint32_t>(c) << 16 | static_cast<std::uint32_t>(d) << 24;
}

// Reads little-endian whatever the host's byte order.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

struct Rgb {
  std::uint32_t r, g, b;
};

Rgb Expand565(std::uint32_t c) {
  const std::uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  // Copying the top bits into the empty low bits makes the full scale 255: a red of 31 gives 248 |
  // 7 = 255, and a green of 63 gives 252 | 3 = 255.
  return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

Rgb Mix(const Rgb& x, std::uint32_t wx, const Rgb& y, std::uint32_t wy) {
  // The weighted average truncates. sum must be nonzero; the callers pass 1+1, 2+1 or 1+2.
  const std::uint32_t sum = wx + wy;
  return {(x.r * wx + y.r * wy) / sum, (x.g * wx + y.g * wy) / sum, (x.b * wx + y.b * wy) / sum};
}

// The colour half of every DXT block. DXT1 blocks whose first colour is not greater than the
// second use three colours and transparent black; DXT3/DXT5 always use four colours.
void DecodeColorBlock(const std::uint8_t* block, bool threeColorMode, std::uint32_t out[16]) {
  const std::uint32_t c0 = block[0] | block[1] << 8;
  const std::uint32_t c1 = block[2] | block[3] << 8;
  const Rgb e0 = Expand565(c0), e1 = Expand565(c1);
  // palette[3] stays 0 (alpha 0), which is the transparent black of three-colour mode.
  std::uint32_t palette[4] = {Argb(255, e0.r, e0.g, e0.b), Argb(255, e1.r, e1.g, e1.b), 0, 0};
  // Equal endpoints also select three-colour mode.
  if (threeColorMode && c0 <= c1) {
    const Rgb half = Mix(e0, 1, e1, 1);
    palette[2] = Argb(255, half.r, half.g, half.b);
  } else {
    const Rgb third = Mix(e0, 2, e1, 1), twoThirds = Mix(e0, 1, e1, 2);
    palette[2] = Argb(255, third.r, third.g, third.b);
    palette[3] = Argb(255, twoThirds.r, twoThirds.g, twoThirds.b);
  }
  // Two bits per pixel, pixel 0 in the lowest bits, row by row across the 4 x 4 block.
  const std::uint32_t indices = ReadU32(block + 4);
  for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

void SetAlpha(std::uint32_t& pixel, std::uint32_t alpha) { pixel = (pixel & 0x00FFFFFFu) | alpha << 24; }

enum class Kind { Dxt1, Dxt3, Dxt5, Rgb24, Rgb32 };

struct Layout {
  Kind kind;
  std::uint32_t masks[4];  // red, green, blue, alpha (alpha 0 = opaque); uncompressed only
};

bool ChooseLayout(const std::uint8_t* header, Layout* layout) {
  // The header offsets are: 80 pixel flags, 84 FourCC, 88 bit count, 92 to 100 the red, green and
  // blue masks, and 104 the alpha mask.
  const std::uint32_t flags = ReadU32(header + 80);
  if (flags & kPixelFourCC) {
    const std::uint32_t fourCC = ReadU32(header + 84);
    if (fourCC == FourCC('D', 'X', 'T', '1')) layout->kind = Kind::Dxt1;
    else if (fourCC == FourCC('D', 'X', 'T', '3')) layout->kind = Kind::Dxt3;
    else if (fourCC == FourCC('D', 'X', 'T', '5')) layout->kind = Kind::Dxt5;
    else return false;
    return true;
  }
  if (!(flags & kPixelRgb)) return false;
  const std::uint32_t bits = ReadU32(header + 88);
  if (bits != 24 && bits != 32) return false;
  layout->kind = bits == 24 ? Kind::Rgb24 : Kind::Rgb32;
  for (int c = 0; c < 3; ++c) layout->masks[c] = ReadU32(header + 92 + 4 * c);
  layout->masks[3] = (flags & kPixelAlpha) ? ReadU32(header + 104) : 0;
  // Masks must lie within the pixel's bytes. A zero colour mask is refused because Channel would
  // shift by countr_zero(0) = 32; a zero alpha mask is allowed and never reaches Channel.
  const std::uint32_t usable = bits == 24 ? 0xFFFFFFu : 0xFFFFFFFFu;
  for (int c = 0; c < 3; ++c)
    if (layout->masks[c] == 0 || (layout->masks[c] & ~usable)) return false;
  return (layout->masks[3] & ~usable) == 0;
}

// DXT1 blocks hold colour only; DXT3 and DXT5 add 8 bytes of alpha in front.
std::size_t BlockBytes(Kind kind) { return kind == Kind::Dxt1 ? 8 : 16; }

std::size_t LevelBytes(const Layout& layout, std::uint32_t width, std::uint32_t height) {
  switch (layout.kind) {
    case Kind::Rgb24: return std::size_t{width} * height * 3;
    case Kind::Rgb32: return std::size_t{width} * height * 4;
    // Sizes round up to whole 4 x 4 blocks: a 5 x 3 DXT1 level is 2 x 1 blocks, or 16 bytes.
    // std::size_t keeps large products from overflowing 32 bits.
    default: return std::size_t{(width + 3) / 4} * ((height + 3) / 4) * BlockBytes(layout.kind);
  }
}

// A channel under an arbitrary bit mask, scaled to 0..255.
std::uint32_t Channel(std::uint32_t value, std::uint32_t mask) {
  const std::uint32_t shifted = (value & mask) >> std::countr_zero(mask);
  const std::uint32_t max = mask >> std::countr_zero(mask);
  // A 5-bit mask such as 0x7C00 gives max 31, and 31 maps to (7905 + 15) / 31 = 255.
  return max == 255 ? shifted : (shifted * 255 + max / 2) / max;
}

void DecodeUncompressed(const Layout& layout, const std::uint8_t* data, ImageLevel* level) {
  const std::size_t bytesPerPixel = layout.kind == Kind::Rgb24 ? 3 : 4;
  for (std::size_t i = 0; i < level->pixels.size(); ++i) {
    const std::uint8_t* p = data + i * bytesPerPixel;
    // The pixel bytes are little-endian; a 24-bit pixel leaves the top byte 0.
    const std::uint32_t value = p[0] | p[1] << 8 | p[2] << 16 | (bytesPerPixel == 4 ? std::uint32_t{p[3]} << 24 : 0);
    const std::uint32_t alpha = layout.masks[3] ? Channel(value, layout.masks[3]) : 255;
    level->pixels[i] = Argb(alpha, Channel(value, layout.masks[0]), Channel(value, layout.masks[1]),
                            Channel(value, layout.masks[2]));
  }
}

void DecodeBlocks(const Layout& layout, const std::uint8_t* data, ImageLevel* level) {
  const std::uint32_t blocksWide = (level->width + 3) / 4, blocksHigh = (level->height + 3) / 4;
  std::uint32_t block[16];
  for (std::uint32_t by = 0; by < blocksHigh; ++by) {
    for (std::uint32_t bx = 0; bx < blocksWide; ++bx, data += BlockBytes(layout.kind)) {
      if (layout.kind == Kind::Dxt1) DecodeDxt1Block(data, block);
      else if (layout.kind == Kind::Dxt3) DecodeDxt3Block(data, block);
      else DecodeDxt5Block(data, block);
      // Blocks overhanging the right or bottom edge keep only their pixels inside the image.
      for (std::uint32_t y = 0; y < 4 && by * 4 + y < level->height; ++y)
        for (std::uint32_t x = 0; x < 4 && bx * 4 + x < level->width; ++x)
          level->pixels[std::size_t{by * 4 + y} * level->width + bx * 4 + x] = block[y * 4 + x];
    }
  }
}

std::uint32_t FullChainLength(std::uint32_t width, std::uint32_t height) {
  // This is the level count down to 1 x 1: 256 gives 9, and 300 also gives 9 (300, 150, 75, 37,
  // 18, 9, 4, 2, 1).
  return std::bit_width(std::max(width, height));
}

}  // namespace

bool IsDds(std::span<const std::uint8_t> file) {
  // Checks the magic only; DecodeDds checks the rest.
  return file.size() >= 4 && file[0] == 'D' && file[1] == 'D' && file[2] == 'S' && file[3] == ' ';
}

void DecodeDxt1Block(const std::uint8_t* block, std::uint32_t out[16]) { DecodeColorBlock(block, true, out); }

void DecodeDxt3Block(const std::uint8_t* block, std::uint32_t out[16]) {
  DecodeColorBlock(block + 8, false, out);
  // Four bits of alpha per pixel, low nibble first; multiplying by 17 maps 15 to 255.
  for (int i = 0; i < 16; ++i) SetAlpha(out[i], ((block[i / 2] >> (4 * (i % 2))) & 15) * 17);
}

void DecodeDxt5Block(const std::uint8_t* block, std::uint32_t out[16]) {
  DecodeColorBlock(block + 8, false, out);
  const std::uint32_t a0 = block[0], a1 = block[1];
  // Entries 6 and 7 (0 and 255) are kept only in six-value mode; eight-value mode overwrites them.
  std::uint32_t alphas[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
  if (a0 > a1) {
    // With a0 = 255 and a1 = 0, entry 2 is 6 × 255 / 7 = 218.
    for (std::uint32_t i = 2; i < 8; ++i) alphas[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
  } else {
    for (std::uint32_t i = 2; i < 6; ++i) alphas[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
  }
  std::uint64_t bits = 0;
  // Sixteen 3-bit indices fill 48 bits, packed little-endian in bytes 2 to 7.
  for (int i = 0; i < 6; ++i) bits |= std::uint64_t{block[2 + i]} << (8 * i);
  for (int i = 0; i < 16; ++i) SetAlpha(out[i], alphas[(bits >> (3 * i)) & 7]);
}

HRESULT DecodeDds(std::span<const std::uint8_t> file, Image* out) {
  // Cleared first, so every failure leaves out with no levels.
  out->levels.clear();
  if (file.size() < kHeaderBytes || !IsDds(file)) return E_FAIL;
  const std::uint8_t* header = file.data();
  // Both recorded structure sizes must match: 124 for the surface description and 32 for the pixel
  // format.
  if (ReadU32(header + 4) != 124 || ReadU32(header + 76) != 32) return E_FAIL;
  if (ReadU32(header + 112) & (kCaps2CubeMap | kCaps2Volume)) return E_FAIL;
  // Height comes before width in the header.
  const std::uint32_t height = ReadU32(header + 12), width = ReadU32(header + 16);
  if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return E_FAIL;
  Layout layout{};
  if (!ChooseLayout(header, &layout)) return E_FAIL;

  const std::uint32_t declared = (ReadU32(header + 8) & kFlagMipMapCount) ? ReadU32(header + 28) : 1;
  // The declared count is forced into 1 to the full chain length: a declared 0 becomes 1, and an
  // excessive count stops at the 1 x 1 level.
  const std::uint32_t levelCount = std::clamp<std::uint32_t>(declared, 1, FullChainLength(width, height));
  std::size_t offset = kHeaderBytes;
  Image image;
  for (std::uint32_t i = 0; i < levelCount; ++i) {
    ImageLevel level;
    level.width = std::max<std::uint32_t>(1, width >> i);
    level.height = std::max<std::uint32_t>(1, height >> i);
    const std::size_t bytes = LevelBytes(layout, level.width, level.height);
    // offset never passes file.size(), because it only grows by byte counts already checked, so
    // the subtraction cannot wrap.
    if (bytes > file.size() - offset) return E_FAIL;
    level.pixels.resize(std::size_t{level.width} * level.height);
    if (layout.kind == Kind::Rgb24 || layout.kind == Kind::Rgb32) DecodeUncompressed(layout, file.data() + offset, &level);
    else DecodeBlocks(layout, file.data() + offset, &level);
    offset += bytes;
    image.levels.push_back(std::move(level));
  }
  *out = std::move(image);
  return S_OK;
}

}  // namespace platform::gfx
