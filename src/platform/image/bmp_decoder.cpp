// BMP decoding: uncompressed 1/4/8-bit palette, 16/24/32-bit and bit-field images with any of the
// info header versions, bottom-up or top-down (negative height), and run-length coded 8- and 4-bit
// palette images.
#include <algorithm>
#include <cstdlib>

#include "platform/image/image_decoders.h"

namespace platform::gfx {
namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kCoreHeader = 12, kInfoHeader = 40;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
// A run code, two bytes, fills at most 255 pixels: the most run-length data can expand. A stream
// too short to fill its picture with runs leaves most of it to line ends, deltas or an early end,
// which cost a few bytes for a whole picture; it is refused before the image is sized.
constexpr std::size_t kRunCodeBytes = 2, kBmpMaxRunPixels = 255;

struct BmpLayout {
  std::uint32_t width = 0, height = 0, bits = 0;
  bool topRowFirst = false;
  bool runLength = false;
  std::uint32_t masks[4] = {};  // red, green, blue, alpha; 16/32-bit only
  std::vector<std::uint32_t> palette;
  std::size_t dataOffset = 0;
};

std::string ReadMasks(FileBytes f, std::uint32_t headerSize, std::uint32_t compression, BmpLayout* l) {
  if (compression == kRgb) {
    const bool sixteen = l->bits == 16;
    l->masks[0] = sixteen ? 0x7C00 : 0xFF0000, l->masks[1] = sixteen ? 0x03E0 : 0xFF00;
    l->masks[2] = sixteen ? 0x001F : 0xFF;  // 32-bit BI_RGB keeps its fourth byte unused: opaque
    return {};
  }
  if ((compression != kBitFields && compression != kAlphaBitFields) || (l->bits != 16 && l->bits != 32))
    return "unsupported BMP kind: compression " + std::to_string(compression) + " at " + std::to_string(l->bits) + " bits";
  // An info header is followed by the masks; later versions hold them (and alpha) inside.
  const std::size_t count = headerSize > kInfoHeader ? (headerSize >= 56 ? 4 : 3) : (compression == kAlphaBitFields ? 4 : 3);
  const std::size_t at = kFileHeaderBytes + kInfoHeader;
  if (at + 4 * count > f.size()) return "truncated BMP: bit masks cut short";
  for (std::size_t i = 0; i < count; ++i) l->masks[i] = Le32(&f[at + 4 * i]);
  if (headerSize == kInfoHeader) l->dataOffset = std::max(l->dataOffset, at + 4 * count);
  return {};
}

std::string ReadPalette(FileBytes f, std::uint32_t headerSize, std::uint32_t colorsUsed, BmpLayout* l) {
  const std::size_t entryBytes = headerSize == kCoreHeader ? 3 : 4;
  const std::size_t count = colorsUsed ? colorsUsed : std::size_t{1} << l->bits;
  if (count > (std::size_t{1} << l->bits)) return "corrupt BMP: " + std::to_string(count) + " palette entries";
  const std::size_t at = kFileHeaderBytes + headerSize;
  if (at + count * entryBytes > f.size()) return "truncated BMP: palette cut short";
  l->palette.resize(std::size_t{1} << l->bits, PackArgb(255, 0, 0, 0));
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = &f[at + i * entryBytes];
    l->palette[i] = PackArgb(255, p[2], p[1], p[0]);
  }
  return {};
}

// Palette images are stored raw, or run-length coded at their own depth: RLE8 at 8 bits, RLE4 at
// 4. Run-length data always starts at the bottom row; a top-down one is malformed.
std::string PaletteCompression(std::uint32_t compression, BmpLayout* l) {
  if (compression == kRgb) return {};
  if ((compression != kRle8 || l->bits != 8) && (compression != kRle4 || l->bits != 4))
    return "unsupported BMP kind: compression " + std::to_string(compression) + " at " + std::to_string(l->bits) + " bits";
  if (l->topRowFirst) return "corrupt BMP: run-length data stored top-down";
  l->runLength = true;
  return {};
}

std::string ReadLayout(FileBytes f, BmpLayout* l) {
  if (f.size() < kFileHeaderBytes + 4) return "truncated BMP: header cut short";
  const std::uint32_t headerSize = Le32(&f[14]);
  const bool core = headerSize == kCoreHeader;
  if (!core && (headerSize < kInfoHeader || headerSize > 124)) return "unsupported BMP header of " + std::to_string(headerSize) + " bytes";
  if (f.size() < kFileHeaderBytes + headerSize) return "truncated BMP: header cut short";
  // The oldest header stores unsigned 16-bit sizes; the others signed 32-bit, a negative height
  // meaning the rows run from the top. Both are widened before any comparison.
  const std::int64_t width = core ? std::int64_t{Le16(&f[18])} : std::int64_t{static_cast<std::int32_t>(Le32(&f[18]))};
  const std::int64_t height = core ? std::int64_t{Le16(&f[20])} : std::int64_t{static_cast<std::int32_t>(Le32(&f[22]))};
  l->bits = core ? Le16(&f[24]) : Le16(&f[28]);
  const std::uint32_t compression = core ? kRgb : Le32(&f[30]);
  if (width < 0) return "corrupt BMP: negative width";
  if (std::string why = SizeRefusal(width, std::llabs(height)); !why.empty()) return why;
  l->width = static_cast<std::uint32_t>(width);
  l->height = static_cast<std::uint32_t>(std::llabs(height));
  l->topRowFirst = height < 0;
  l->dataOffset = Le32(&f[10]);
  if (l->bits != 1 && l->bits != 4 && l->bits != 8 && l->bits != 16 && l->bits != 24 && l->bits != 32)
    return "unsupported BMP kind: " + std::to_string(l->bits) + " bits per pixel";
  if (l->bits <= 8) {
    if (std::string why = PaletteCompression(compression, l); !why.empty()) return why;
    return ReadPalette(f, headerSize, core ? 0 : Le32(&f[46]), l);
  }
  if (l->bits == 24) return compression == kRgb ? "" : "unsupported BMP kind: compression " + std::to_string(compression);
  return ReadMasks(f, headerSize, compression, l);
}

std::uint32_t Pixel(const BmpLayout& l, const std::uint8_t* row, std::uint32_t x) {
  switch (l.bits) {
    case 1: case 4: case 8: {
      const std::uint32_t bitPos = x * l.bits;
      const std::uint32_t index = (row[bitPos / 8] >> (8 - l.bits - bitPos % 8)) & ((1u << l.bits) - 1);
      return l.palette[index];
    }
    case 24: return PackArgb(255, row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default: {
      const std::uint32_t v = l.bits == 16 ? Le16(row + 2 * x) : Le32(row + 4 * x);
      const std::uint32_t alpha = l.masks[3] ? MaskedChannel(v, l.masks[3]) : 255;
      return PackArgb(alpha, MaskedChannel(v, l.masks[0]), MaskedChannel(v, l.masks[1]), MaskedChannel(v, l.masks[2]));
    }
  }
}

// The read position in a run-length stream and the pixel it writes next: x along the row, y
// counting rows from the bottom. x never passes the row's end; y == height only at x == 0, after
// the last row ended.
struct RleCursor {
  FileBytes data;
  std::size_t dataOffset;  // of data in the file, for messages
  const BmpLayout& l;
  ImageLevel* out;
  std::size_t pos = 0;
  std::size_t code = 0;  // where the code being decoded begins
  std::uint32_t x = 0, y = 0;

  std::string At() const { return " at byte " + std::to_string(dataOffset + code); }
  std::size_t Remaining() const { return data.size() - pos; }
};

std::uint32_t Nibble(std::uint8_t byte, std::uint32_t i) { return i % 2 ? byte & 15u : byte >> 4; }

// Writes count pixels, the i-th of palette index indexAt(i), refusing a run that leaves its row.
template <typename IndexAt>
std::string PutPixels(RleCursor& c, std::uint32_t count, IndexAt indexAt) {
  if (c.y >= c.l.height || count > c.l.width - c.x)
    return "corrupt BMP: run of " + std::to_string(count) + " pixels from (" + std::to_string(c.x) + ", " +
           std::to_string(c.y) + ") runs past its row" + c.At();
  std::uint32_t* row = &c.out->pixels[std::size_t{c.l.height - 1 - c.y} * c.l.width];
  for (std::uint32_t i = 0; i < count; ++i) row[c.x + i] = c.l.palette[indexAt(i)];
  c.x += count;
  return {};
}

std::string MoveTo(RleCursor& c, std::uint32_t x, std::uint32_t y) {
  const bool inside = y < c.l.height ? x <= c.l.width : y == c.l.height && x == 0;
  if (!inside)
    return "corrupt BMP: run-length move to (" + std::to_string(x) + ", " + std::to_string(y) + ") leaves the " +
           std::to_string(c.l.width) + " x " + std::to_string(c.l.height) + " image" + c.At();
  c.x = x, c.y = y;
  return {};
}

std::string Delta(RleCursor& c) {
  if (c.Remaining() < 2) return "truncated BMP: run-length delta cut short" + c.At();
  const std::uint32_t dx = c.data[c.pos], dy = c.data[c.pos + 1];
  c.pos += 2;
  return MoveTo(c, c.x + dx, c.y + dy);
}

// count literal indices, one per byte (RLE8) or two per byte, high nibble first (RLE4), padded to
// an even number of bytes.
std::string Absolute(RleCursor& c, std::uint32_t count) {
  const bool four = c.l.bits == 4;
  const std::size_t bytes = four ? (count + 1) / 2 : count;
  if ((bytes + 1) / 2 * 2 > c.Remaining()) return "truncated BMP: run-length absolute run cut short" + c.At();
  const std::uint8_t* p = &c.data[c.pos];
  c.pos += (bytes + 1) / 2 * 2;
  return PutPixels(c, count, [p, four](std::uint32_t i) { return four ? Nibble(p[i / 2], i) : p[i]; });
}

// Pairs of a count and a value: a run of count pixels of the value's index (RLE4: its two nibbles
// in turn), or after a zero count an escape: 0 end of line, 1 end of bitmap, 2 delta, else an
// absolute run of that many pixels.
std::string DecodeRunLength(RleCursor& c) {
  for (c.code = c.pos; c.Remaining() >= 2; c.code = c.pos) {
    const std::uint8_t count = c.data[c.pos], value = c.data[c.pos + 1];
    c.pos += 2;
    std::string why;
    if (count > 0) why = PutPixels(c, count, [&c, value](std::uint32_t i) { return c.l.bits == 4 ? Nibble(value, i) : value; });
    else if (value == 0) why = MoveTo(c, 0, c.y + 1);
    else if (value == 1) return {};
    else if (value == 2) why = Delta(c);
    else why = Absolute(c, value);
    if (!why.empty()) return why;
  }
  return "truncated BMP: run-length data ends before its end-of-bitmap" + c.At();
}

std::string DecodeRunLengthImage(FileBytes file, const BmpLayout& l, ImageLevel* out) {
  const FileBytes data = file.subspan(std::min(l.dataOffset, file.size()));
  if (std::size_t{l.width} * l.height > data.size() / kRunCodeBytes * kBmpMaxRunPixels)
    return "truncated BMP: declares " + std::to_string(l.width) + " x " + std::to_string(l.height) +
           " pixels, too many for its run-length data";
  // Pixels the stream skips (deltas, ended lines, an early end) take palette entry 0, as the
  // system's own decoder leaves them: drawn in that colour rather than as holes.
  out->pixels.assign(std::size_t{l.width} * l.height, l.palette[0]);
  RleCursor c{data, l.dataOffset, l, out};
  return DecodeRunLength(c);
}

std::string DecodeRows(FileBytes file, const BmpLayout& l, ImageLevel* out) {
  const std::size_t rowBytes = (std::size_t{l.width} * l.bits + 31) / 32 * 4;
  if (l.dataOffset > file.size() || (file.size() - l.dataOffset) / rowBytes < l.height)
    return "truncated BMP: declares " + std::to_string(l.height) + " rows, too many for its data";
  out->pixels.resize(std::size_t{l.width} * l.height);
  for (std::uint32_t y = 0; y < l.height; ++y) {
    const std::uint32_t stored = l.topRowFirst ? y : l.height - 1 - y;
    const std::uint8_t* row = &file[l.dataOffset + stored * rowBytes];
    for (std::uint32_t x = 0; x < l.width; ++x) out->pixels[std::size_t{y} * l.width + x] = Pixel(l, row, x);
  }
  return {};
}

}  // namespace

std::string DecodeBmp(FileBytes file, ImageLevel* out) {
  if (file.size() < 2 || file[0] != 'B' || file[1] != 'M') return "not a BMP file";
  BmpLayout l;
  if (std::string why = ReadLayout(file, &l); !why.empty()) return why;
  out->width = l.width;
  out->height = l.height;
  return l.runLength ? DecodeRunLengthImage(file, l, out) : DecodeRows(file, l, out);
}

}  // namespace platform::gfx
