// DDS decoding: the 128-byte header, the level layout, the DXT block formats and the masked,
// luminance, alpha, 8-bit palette and one-channel float formats, all checked against the file's
// length before any pixel memory is taken.
#include "platform/image/dds.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/image/image_decoders.h"

namespace platform::gfx {
namespace {

constexpr std::size_t kDdsHeaderBytes = 128;  // "DDS " + the 124-byte surface description
constexpr std::uint32_t kFlagMipMapCount = 0x20000;
constexpr std::uint32_t kPixelAlpha = 0x1;
constexpr std::uint32_t kPixelAlphaOnly = 0x2;
constexpr std::uint32_t kPixelLuminance = 0x20000;
constexpr std::uint32_t kFormatR16F = 111, kFormatR32F = 114;  // Direct3D format numbers in the four-character code
constexpr std::uint32_t kPixelFourCC = 0x4;
constexpr std::uint32_t kPixelPalette8 = 0x20;
constexpr std::uint32_t kPixelRgb = 0x40;
constexpr std::uint32_t kCaps2CubeMap = 0x200;
constexpr std::uint32_t kCaps2AllFaces = 0xFC00;  // +X, -X, +Y, -Y, +Z, -Z
constexpr std::uint32_t kCaps2Volume = 0x200000;
constexpr std::size_t kPaletteEntries = 256, kPaletteBytes = kPaletteEntries * 4;

constexpr std::uint32_t FourCC(char a, char b, char c, char d) {
  return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 |
         static_cast<std::uint32_t>(c) << 16 | static_cast<std::uint32_t>(d) << 24;
}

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
  return {r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2};
}

Rgb Mix(const Rgb& x, std::uint32_t wx, const Rgb& y, std::uint32_t wy) {
  const std::uint32_t sum = wx + wy;
  return {(x.r * wx + y.r * wy) / sum, (x.g * wx + y.g * wy) / sum, (x.b * wx + y.b * wy) / sum};
}

// The colour half of every DXT block. DXT1 blocks whose first colour is not greater than the
// second use three colours and transparent black; DXT3/DXT5 always use four colours.
void DecodeColorBlock(const std::uint8_t* block, bool threeColorMode, std::uint32_t out[16]) {
  const std::uint32_t c0 = block[0] | block[1] << 8;
  const std::uint32_t c1 = block[2] | block[3] << 8;
  const Rgb e0 = Expand565(c0), e1 = Expand565(c1);
  std::uint32_t palette[4] = {Argb(255, e0.r, e0.g, e0.b), Argb(255, e1.r, e1.g, e1.b), 0, 0};
  if (threeColorMode && c0 <= c1) {
    const Rgb half = Mix(e0, 1, e1, 1);
    palette[2] = Argb(255, half.r, half.g, half.b);
  } else {
    const Rgb third = Mix(e0, 2, e1, 1), twoThirds = Mix(e0, 1, e1, 2);
    palette[2] = Argb(255, third.r, third.g, third.b);
    palette[3] = Argb(255, twoThirds.r, twoThirds.g, twoThirds.b);
  }
  const std::uint32_t indices = ReadU32(block + 4);
  for (int i = 0; i < 16; ++i) out[i] = palette[(indices >> (2 * i)) & 3];
}

void SetAlpha(std::uint32_t& pixel, std::uint32_t alpha) { pixel = (pixel & 0x00FFFFFFu) | alpha << 24; }

// DXT2 and DXT4 store colours multiplied by alpha; textures here hold them unmultiplied.
void Unpremultiply(std::uint32_t out[16]) {
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t a = out[i] >> 24;
    const auto undo = [a](std::uint32_t c) { return a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
    out[i] = Argb(a, undo((out[i] >> 16) & 255), undo((out[i] >> 8) & 255), undo(out[i] & 255));
  }
}

enum class Kind { Dxt1, Dxt3, Dxt5, Masked, Palette8, R16F, R32F };

struct DdsLayout {
  Kind kind = Kind::Masked;
  bool premultiplied = false;
  std::uint32_t bytesPerPixel = 0;
  std::uint32_t masks[4] = {};  // red, green, blue, alpha (alpha 0 = opaque); Masked only
  std::uint32_t palette[kPaletteEntries] = {};  // ARGB; Palette8 only
};

std::string FourCCName(std::uint32_t code) {
  std::string name;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(code >> (8 * i));
    if (c < 32 || c > 126) return std::to_string(code);
    name += c;
  }
  return name;
}

std::string ChooseCompressed(std::uint32_t fourCC, DdsLayout* layout) {
  struct Known {
    std::uint32_t code;
    Kind kind;
    bool premultiplied;
    std::uint32_t bytesPerPixel;
  } static constexpr kKnown[] = {
      {FourCC('D', 'X', 'T', '1'), Kind::Dxt1, false, 0}, {FourCC('D', 'X', 'T', '2'), Kind::Dxt3, true, 0},
      {FourCC('D', 'X', 'T', '3'), Kind::Dxt3, false, 0}, {FourCC('D', 'X', 'T', '4'), Kind::Dxt5, true, 0},
      {FourCC('D', 'X', 'T', '5'), Kind::Dxt5, false, 0}, {kFormatR16F, Kind::R16F, false, 2},
      {kFormatR32F, Kind::R32F, false, 4},
  };
  for (const Known& k : kKnown) {
    if (k.code != fourCC) continue;
    layout->kind = k.kind, layout->premultiplied = k.premultiplied, layout->bytesPerPixel = k.bytesPerPixel;
    return {};
  }
  return "unsupported DDS kind: format " + FourCCName(fourCC);
}

// Uncompressed pixels: RGB, luminance or alpha alone, each channel under its own bit mask.
std::string ChooseMasked(const std::uint8_t* header, std::uint32_t flags, DdsLayout* layout) {
  const std::uint32_t bits = ReadU32(header + 88);
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return "unsupported DDS kind: " + std::to_string(bits) + "-bit pixels";
  layout->bytesPerPixel = bits / 8;
  const std::uint32_t first = ReadU32(header + 92);
  if (flags & kPixelRgb) {
    for (int c = 0; c < 3; ++c) layout->masks[c] = ReadU32(header + 92 + 4 * c);
  } else if (flags & kPixelLuminance) {
    layout->masks[0] = layout->masks[1] = layout->masks[2] = first;
  } else if (!(flags & kPixelAlphaOnly)) {
    return "unsupported DDS kind: pixel format flags " + std::to_string(flags);
  }
  layout->masks[3] = (flags & (kPixelAlpha | kPixelAlphaOnly)) ? ReadU32(header + 104) : 0;
  const std::uint64_t usable = (std::uint64_t{1} << bits) - 1;
  const bool anyMask = layout->masks[0] | layout->masks[1] | layout->masks[2] | layout->masks[3];
  for (const std::uint32_t mask : layout->masks)
    if (mask & ~usable) return "corrupt DDS: a channel mask exceeds " + std::to_string(bits) + " bits";
  return anyMask ? "" : "corrupt DDS: no channel masks";
}

// Palette images keep 256 entries of red, green, blue and alpha bytes (the palette entry's flags
// byte is its alpha) between the header and the first level, and store one index per pixel.
std::string ChoosePalette(std::span<const std::uint8_t> file, DdsLayout* layout) {
  if (file.size() - kDdsHeaderBytes < kPaletteBytes) return "truncated DDS: palette cut short";
  layout->kind = Kind::Palette8;
  layout->bytesPerPixel = 1;
  for (std::size_t i = 0; i < kPaletteEntries; ++i) {
    const std::uint8_t* entry = &file[kDdsHeaderBytes + 4 * i];
    layout->palette[i] = Argb(entry[3], entry[0], entry[1], entry[2]);
  }
  return {};
}

std::string ChooseLayout(std::span<const std::uint8_t> file, DdsLayout* layout) {
  const std::uint8_t* header = file.data();
  const std::uint32_t flags = ReadU32(header + 80);
  if (flags & kPixelFourCC) return ChooseCompressed(ReadU32(header + 84), layout);
  // The palette flag decides, as the extension library reads it, whatever the bit count says:
  // imaging tools write 24 there for a palette image, whose indices are one byte all the same.
  if (flags & kPixelPalette8) return ChoosePalette(file, layout);
  layout->kind = Kind::Masked;
  return ChooseMasked(header, flags, layout);
}

// Where the first level's data begins: after the header, and after the palette of a palette image.
std::size_t DataStart(const DdsLayout& layout) { return kDdsHeaderBytes + (layout.kind == Kind::Palette8 ? kPaletteBytes : 0); }

bool IsBlocks(Kind kind) { return kind == Kind::Dxt1 || kind == Kind::Dxt3 || kind == Kind::Dxt5; }

std::size_t BlockBytes(Kind kind) { return kind == Kind::Dxt1 ? 8 : 16; }

std::size_t LevelBytes(const DdsLayout& layout, std::uint32_t width, std::uint32_t height) {
  if (!IsBlocks(layout.kind)) return std::size_t{width} * height * layout.bytesPerPixel;
  return std::size_t{(width + 3) / 4} * ((height + 3) / 4) * BlockBytes(layout.kind);
}

float HalfToFloat(std::uint32_t h) {
  const std::uint32_t exponent = (h >> 10) & 31, mantissa = h & 1023;
  const float sign = (h & 0x8000) ? -1.0f : 1.0f;
  if (exponent == 31) return mantissa ? 0.0f : sign * 65504.0f;  // NaN reads as 0, infinity clamps
  if (exponent == 0) return sign * std::ldexp(static_cast<float>(mantissa), -24);
  return sign * std::ldexp(static_cast<float>(mantissa | 1024), static_cast<int>(exponent) - 25);
}

float FloatFromBits(std::uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// A one-channel float texture samples as (r, 1, 1, 1).
std::uint32_t FromRed(float r) {
  const float clamped = std::isnan(r) ? 0.0f : std::clamp(r, 0.0f, 1.0f);
  return Argb(255, static_cast<std::uint32_t>(clamped * 255.0f + 0.5f), 255, 255);
}

std::uint32_t DecodePixel(const DdsLayout& layout, const std::uint8_t* p) {
  std::uint32_t value = 0;
  for (std::uint32_t i = 0; i < layout.bytesPerPixel; ++i) value |= std::uint32_t{p[i]} << (8 * i);
  if (layout.kind == Kind::R16F) return FromRed(HalfToFloat(value));
  if (layout.kind == Kind::R32F) return FromRed(FloatFromBits(value));
  if (layout.kind == Kind::Palette8) return layout.palette[value];
  const std::uint32_t alpha = layout.masks[3] ? MaskedChannel(value, layout.masks[3]) : 255;
  return Argb(alpha, MaskedChannel(value, layout.masks[0]), MaskedChannel(value, layout.masks[1]),
              MaskedChannel(value, layout.masks[2]));
}

void DecodeUncompressed(const DdsLayout& layout, const std::uint8_t* data, ImageLevel* level) {
  for (std::size_t i = 0; i < level->pixels.size(); ++i) level->pixels[i] = DecodePixel(layout, data + i * layout.bytesPerPixel);
}

void DecodeBlocks(const DdsLayout& layout, const std::uint8_t* data, ImageLevel* level) {
  const std::uint32_t blocksWide = (level->width + 3) / 4, blocksHigh = (level->height + 3) / 4;
  std::uint32_t block[16];
  for (std::uint32_t by = 0; by < blocksHigh; ++by) {
    for (std::uint32_t bx = 0; bx < blocksWide; ++bx, data += BlockBytes(layout.kind)) {
      if (layout.kind == Kind::Dxt1) DecodeDxt1Block(data, block);
      else if (layout.kind == Kind::Dxt3) DecodeDxt3Block(data, block);
      else DecodeDxt5Block(data, block);
      if (layout.premultiplied) Unpremultiply(block);
      // Blocks overhanging the right or bottom edge keep only their pixels inside the image.
      for (std::uint32_t y = 0; y < 4 && by * 4 + y < level->height; ++y)
        for (std::uint32_t x = 0; x < 4 && bx * 4 + x < level->width; ++x)
          level->pixels[std::size_t{by * 4 + y} * level->width + bx * 4 + x] = block[y * 4 + x];
    }
  }
}

std::uint32_t FullChainLength(std::uint32_t width, std::uint32_t height) {
  return std::bit_width(std::max(width, height));
}

// A cube map loads as its first face, which is stored first with its levels; one missing some of
// its six faces is refused, as the extension library's own loader refuses it. A volume texture
// loads as its first slice: each of its levels stores its slices one after another.
std::string ReadShape(const std::uint8_t* header, std::uint32_t* slices, std::string* note) {
  const std::uint32_t caps2 = ReadU32(header + 112);
  const bool cube = caps2 & kCaps2CubeMap, volume = caps2 & kCaps2Volume;
  *slices = 1;
  if (cube && volume) return "corrupt DDS: both a cube map and a volume texture";
  if (cube && (caps2 & kCaps2AllFaces) != kCaps2AllFaces)
    return "unsupported DDS kind: cube map with " + std::to_string(std::popcount(caps2 & kCaps2AllFaces)) +
           " of its six faces";
  if (cube) *note = "a cube map, loaded as its first face only";
  if (!volume) return {};
  *slices = std::max<std::uint32_t>(1, ReadU32(header + 24));
  if (*slices > kMaxImageSide)
    return "too large: a volume of " + std::to_string(*slices) + " slices (at most " + std::to_string(kMaxImageSide) + ")";
  *note = "a volume texture of " + std::to_string(*slices) + " slices, loaded as its first slice only";
  return {};
}

}  // namespace

bool IsDds(std::span<const std::uint8_t> file) {
  return file.size() >= 4 && file[0] == 'D' && file[1] == 'D' && file[2] == 'S' && file[3] == ' ';
}

void DecodeDxt1Block(const std::uint8_t* block, std::uint32_t out[16]) { DecodeColorBlock(block, true, out); }

void DecodeDxt3Block(const std::uint8_t* block, std::uint32_t out[16]) {
  DecodeColorBlock(block + 8, false, out);
  for (int i = 0; i < 16; ++i) SetAlpha(out[i], ((block[i / 2] >> (4 * (i % 2))) & 15) * 17);
}

void DecodeDxt5Block(const std::uint8_t* block, std::uint32_t out[16]) {
  DecodeColorBlock(block + 8, false, out);
  const std::uint32_t a0 = block[0], a1 = block[1];
  std::uint32_t alphas[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
  if (a0 > a1) {
    for (std::uint32_t i = 2; i < 8; ++i) alphas[i] = ((8 - i) * a0 + (i - 1) * a1) / 7;
  } else {
    for (std::uint32_t i = 2; i < 6; ++i) alphas[i] = ((6 - i) * a0 + (i - 1) * a1) / 5;
  }
  std::uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= std::uint64_t{block[2 + i]} << (8 * i);
  for (int i = 0; i < 16; ++i) SetAlpha(out[i], alphas[(bits >> (3 * i)) & 7]);
}

std::string DecodeDds(std::span<const std::uint8_t> file, Image* out, std::string* note) {
  out->levels.clear();
  if (file.size() < kDdsHeaderBytes || !IsDds(file)) return "truncated DDS: header cut short";
  const std::uint8_t* header = file.data();
  if (ReadU32(header + 4) != 124 || ReadU32(header + 76) != 32) return "corrupt DDS: wrong header sizes";
  std::uint32_t slices = 1;
  std::string shapeNote;
  if (std::string why = ReadShape(header, &slices, &shapeNote); !why.empty()) return why;
  const std::uint32_t height = ReadU32(header + 12), width = ReadU32(header + 16);
  if (std::string why = SizeRefusal(width, height); !why.empty()) return why;
  DdsLayout layout;
  if (std::string why = ChooseLayout(file, &layout); !why.empty()) return why;

  const std::uint32_t declared = (ReadU32(header + 8) & kFlagMipMapCount) ? ReadU32(header + 28) : 1;
  const std::uint32_t levelCount = std::clamp<std::uint32_t>(declared, 1, FullChainLength(width, height));
  std::size_t offset = DataStart(layout);
  Image image;
  for (std::uint32_t i = 0; i < levelCount; ++i) {
    ImageLevel level;
    level.width = std::max<std::uint32_t>(1, width >> i);
    level.height = std::max<std::uint32_t>(1, height >> i);
    const std::size_t bytes = LevelBytes(layout, level.width, level.height);
    const std::uint64_t levelSlices = std::max<std::uint32_t>(1, slices >> i);
    if (bytes * levelSlices > file.size() - offset) return "truncated DDS: level " + std::to_string(i) + " cut short";
    level.pixels.resize(std::size_t{level.width} * level.height);
    if (IsBlocks(layout.kind)) DecodeBlocks(layout, file.data() + offset, &level);
    else DecodeUncompressed(layout, file.data() + offset, &level);
    offset += bytes * levelSlices;
    image.levels.push_back(std::move(level));
  }
  *out = std::move(image);
  if (note) *note = shapeNote;
  return {};
}

}  // namespace platform::gfx
