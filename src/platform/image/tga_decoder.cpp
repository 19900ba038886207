// TGA decoding for both texture paths: raw and run-length true-colour (15/16/24/32-bit), grey
// (8-bit, and 16-bit with alpha) and 8-bit colour-mapped images, in the file's stored order. The
// OpenGL path takes only uncompressed 32-bit true colour, as R, G, B, A bytes.
#include <algorithm>

#include "platform/fs/file_bytes.h"
#include "platform/image/image_decoders.h"
#include "platform/image/rgba_image.h"

namespace platform::gfx {
namespace {

// The fixed TGA header. The image ID and the colour map follow it, and the pixel data comes after
// them.
constexpr std::size_t kTgaHeaderBytes = 18;
// The low three bits of the image type give the base kind, and bit value 8 marks run-length data.
// Type 10, for example, is run-length true colour.
constexpr std::uint32_t kColorMapped = 1, kTrueColor = 2, kGrey = 3, kRunLength = 8;
// A packet's count field has 7 bits and stores count − 1, so one packet covers 1 to 128 pixels.
constexpr std::size_t kTgaMaxRunPixels = 128;

struct TgaHeader {
  std::uint32_t idLength, mapType, imageType, mapFirst, mapLength, mapBits, width, height, depth, descriptor;
  std::uint32_t Base() const { return imageType & 7; }
  bool RunLength() const { return imageType & kRunLength; }
  // Under the TGA standard, the low four descriptor bits count the alpha bits per pixel.
  bool AlphaBit() const { return (descriptor & 15) != 0; }
};

// Header offsets follow the TGA layout; the origin fields at bytes 8 to 11 are not read.
TgaHeader ReadHeader(const std::uint8_t* h) {
  return {h[0], h[1], h[2], Le16(h + 3), Le16(h + 5), h[7], Le16(h + 12), Le16(h + 14), h[16], h[17]};
}

// 15- and 16-bit colours are X1R5G5B5; a 16-bit colour's top bit is alpha only when the header
// declares an alpha bit, since many writers leave it zero in opaque images.
std::uint32_t TrueColor(const std::uint8_t* p, std::uint32_t bits, bool alphaBit) {
  if (bits == 24) return PackArgb(255, p[2], p[1], p[0]);
  if (bits == 32) return PackArgb(p[3], p[2], p[1], p[0]);
  // For 16-bit colour with an alpha bit declared, 0x7FFF has its top bit clear and so reads as
  // fully transparent white. Without the alpha bit it is opaque.
  const std::uint32_t v = Le16(p);
  const std::uint32_t alpha = (bits == 16 && alphaBit && !(v & 0x8000)) ? 0 : 255;
  return PackArgb(alpha, MaskedChannel(v, 0x7C00), MaskedChannel(v, 0x03E0), MaskedChannel(v, 0x001F));
}

bool IsColorDepth(std::uint32_t bits) { return bits == 15 || bits == 16 || bits == 24 || bits == 32; }

// Checks run in order. A map type above 1 is refused. So is an image type with bits other than 8
// and 7, or a base outside 1..3. A colour map present in any kind of image must have entries of a
// colour depth, and a colour-mapped image needs a non-empty map with 8-bit indices.
std::string KindRefusal(const TgaHeader& h) {
  const std::uint32_t base = h.Base();
  if (h.mapType > 1) return "corrupt TGA header: colour map type " + std::to_string(h.mapType);
  if ((h.imageType & ~(kRunLength | 7u)) || base < kColorMapped || base > kGrey)
    return "not a TGA image (image type " + std::to_string(h.imageType) + ")";
  if (h.mapType == 1 && !IsColorDepth(h.mapBits)) return "corrupt TGA colour map: " + std::to_string(h.mapBits) + "-bit entries";
  if (base == kColorMapped && (h.mapType != 1 || h.mapLength == 0)) return "corrupt TGA: colour-mapped image without colour map";
  if (base == kColorMapped && h.depth != 8) return "unsupported TGA kind: " + std::to_string(h.depth) + "-bit colour indices";
  if (base == kTrueColor && !IsColorDepth(h.depth)) return "unsupported TGA kind: " + std::to_string(h.depth) + "-bit colour";
  if (base == kGrey && h.depth != 8 && h.depth != 16) return "unsupported TGA kind: " + std::to_string(h.depth) + "-bit grey";
  return {};
}

// Turns the stored pixel values into ARGB: through the colour map, as grey, or as colour.
class PixelReader {
 public:
  PixelReader(const TgaHeader& h, std::vector<std::uint32_t> map) : h_(h), map_(std::move(map)) {}
  // Bytes per stored pixel are rounded up, so 15-bit colour takes 2 bytes.
  std::size_t Bytes() const { return (h_.depth + 7) / 8; }
  bool Read(const std::uint8_t* p, std::uint32_t* out) const {
    if (h_.Base() == kColorMapped) {
      // Refuses any index outside mapFirst .. mapFirst + map size − 1. With mapFirst 16, index 5
      // is refused.
      if (p[0] < h_.mapFirst || p[0] - h_.mapFirst >= map_.size()) return false;
      *out = map_[p[0] - h_.mapFirst];
    } else if (h_.Base() == kGrey) {
      *out = PackArgb(h_.depth == 16 ? p[1] : 255, p[0], p[0], p[0]);
    } else {
      *out = TrueColor(p, h_.depth, h_.AlphaBit());
    }
    return true;
  }

 private:
  TgaHeader h_;
  std::vector<std::uint32_t> map_;
};

// Does no bounds checks of its own; it relies on DecodeTgaStored having checked that data holds at
// least size × step bytes.
std::string DecodeRaw(const PixelReader& reader, FileBytes data, std::vector<std::uint32_t>* argb) {
  const std::size_t step = reader.Bytes();
  for (std::size_t i = 0; i < argb->size(); ++i)
    if (!reader.Read(&data[i * step], &(*argb)[i])) return "corrupt TGA: colour index outside the colour map";
  return {};
}

// A packet's header byte with its top bit set is a run: one stored pixel repeated count times.
// Otherwise count literal pixels follow. For example, 0x83 is four copies of the next pixel and
// 0x03 is four pixels stored one after another.
std::string DecodeRunLength(const PixelReader& reader, FileBytes data, std::vector<std::uint32_t>* argb) {
  const std::size_t step = reader.Bytes();
  std::size_t pos = 0, done = 0;
  while (done < argb->size()) {
    if (pos >= data.size()) return "truncated TGA: pixel data ends early";
    // A packet reaching past the last pixel is cut to the pixels still missing, and only the bytes
    // for those pixels are consumed.
    const std::size_t count = std::min<std::size_t>((data[pos] & 127u) + 1, argb->size() - done);
    const bool run = data[pos++] & 128u;
    const std::size_t needed = (run ? 1 : count) * step;
    // Checked before any read, so a packet whose pixel bytes run off the end is refused.
    if (needed > data.size() - pos) return "truncated TGA: pixel data ends early";
    for (std::size_t i = 0; i < count; ++i)
      if (!reader.Read(&data[pos + (run ? 0 : i * step)], &(*argb)[done + i]))
        return "corrupt TGA: colour index outside the colour map";
    pos += needed;
    done += count;
  }
  return {};
}

constexpr std::size_t kMaxRgbaFileBytes = std::size_t{256} << 20;

// Checks for an ID length of 0, colour map type 0, image type 2 (uncompressed true colour) and
// depth 32. DecodeTgaStored still checks the full 18-byte header afterwards.
std::string PlainRefusal(const std::vector<std::uint8_t>& bytes) {
  const bool plain = bytes.size() >= 17 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 2 && bytes[16] == 32;
  return plain ? "" : "unsupported TGA kind for the OpenGL reader (uncompressed 32-bit without ID or colour map only)";
}

// Repacks each 0xAARRGGBB word into R, G, B, A bytes and keeps the stored row order and direction.
void ToRgbaBytes(const TgaPicture& picture, RgbaImage* out) {
  out->width = picture.width;
  out->height = picture.height;
  out->pixels.resize(picture.argb.size() * 4);
  for (std::size_t i = 0; i < picture.argb.size(); ++i) {
    const std::uint32_t p = picture.argb[i];
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                  static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
    std::copy(rgba, rgba + 4, &out->pixels[i * 4]);
  }
}

}  // namespace

std::string DecodeTgaStored(FileBytes file, TgaPicture* out) {
  if (file.size() < kTgaHeaderBytes) return "truncated TGA: header cut short";
  const TgaHeader h = ReadHeader(file.data());
  if (std::string why = KindRefusal(h); !why.empty()) return why;
  if (std::string why = SizeRefusal(h.width, h.height); !why.empty()) return why;
  // A map of 256 entries of 24 bits takes 768 bytes; it counts as zero bytes when no map is
  // present.
  const std::size_t mapEntryBytes = (h.mapBits + 7) / 8;
  const std::size_t mapBytes = h.mapType ? std::size_t{h.mapLength} * mapEntryBytes : 0;
  const std::size_t dataStart = kTgaHeaderBytes + h.idLength + mapBytes;
  if (dataStart > file.size()) return "truncated TGA: colour map cut short";
  const FileBytes data = file.subspan(dataStart);
  const std::size_t pixels = std::size_t{h.width} * h.height, step = (h.depth + 7) / 8;
  // Raw data holds every pixel; run-length data covers at most 128 pixels per packet.
  const std::size_t coverable = h.RunLength() ? data.size() / (1 + step) * kTgaMaxRunPixels + kTgaMaxRunPixels : data.size() / step;
  if (pixels > coverable) return "truncated TGA: declares " + std::to_string(pixels) + " pixels, too many for its data";

  std::vector<std::uint32_t> map;
  // Only a colour-mapped image decodes its map. Any other image's map is skipped, because
  // dataStart already lies past it.
  if (h.Base() == kColorMapped) {
    map.resize(h.mapLength);
    for (std::size_t i = 0; i < map.size(); ++i)
      map[i] = TrueColor(&file[kTgaHeaderBytes + h.idLength + i * mapEntryBytes], h.mapBits, h.AlphaBit());
  }
  const PixelReader reader(h, std::move(map));
  // Descriptor bit 0x10 marks rows stored right to left, and bit 0x20 marks the top row stored
  // first.
  TgaPicture picture{h.width, h.height, (h.descriptor & 0x10) != 0, (h.descriptor & 0x20) != 0, {}};
  picture.argb.resize(pixels);
  std::string why = h.RunLength() ? DecodeRunLength(reader, data, &picture.argb) : DecodeRaw(reader, data, &picture.argb);
  // out is written only when every pixel decoded.
  if (why.empty()) *out = std::move(picture);
  return why;
}

std::string DecodeTga(FileBytes file, ImageLevel* out) {
  TgaPicture stored;
  if (std::string why = DecodeTgaStored(file, &stored); !why.empty()) return why;
  // Turned top row first and left to right where it lies, so the picture is held once.
  const std::size_t width = stored.width;
  // row(y) is the start of row y, and row(height) is the end of the buffer.
  const auto row = [&stored, width](std::size_t y) { return stored.argb.begin() + static_cast<std::ptrdiff_t>(y * width); };
  if (stored.rightToLeft)
    for (std::size_t y = 0; y < stored.height; ++y) std::reverse(row(y), row(y + 1));
  if (!stored.topRowFirst)
    for (std::size_t y = 0; y < stored.height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(stored.height - 1 - y));
  *out = {stored.width, stored.height, std::move(stored.argb)};
  return {};
}

std::string DecodeTgaRgba(std::FILE* file, RgbaImage* out) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  // Reads from the file's current position to its end, within the 256 MiB limit.
  if (!ReadRestOfFile(file, kMaxRgbaFileBytes, &bytes, &why)) return why;
  if (why = PlainRefusal(bytes); !why.empty()) return why;
  TgaPicture picture;
  if (why = DecodeTgaStored(bytes, &picture); !why.empty()) return why;
  ToRgbaBytes(picture, out);
  return {};
}

}  // namespace platform::gfx
