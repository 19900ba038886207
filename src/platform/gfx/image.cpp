// Image files for textures: DDS through our own reader, the other formats through SDL2_image,
// each size checked from the file's header before the decoder may allocate for it.
#include "platform/gfx/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <span>

#include "platform/gfx/dds.h"
#include "platform/file_bytes.h"

namespace platform::gfx {
namespace {

// Files above 256 MiB are not read.
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

std::uint32_t Be16(const std::uint8_t* p) { return std::uint32_t{p[0]} << 8 | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }
std::uint32_t Le16(const std::uint8_t* p) { return std::uint32_t{p[1]} << 8 | p[0]; }
// The word is built unsigned and then cast, so a BMP's negative height comes through as negative.
std::int32_t Le32(const std::uint8_t* p) { return static_cast<std::int32_t>(Le16(p + 2) << 16 | Le16(p)); }

// The size a file declares and the decoder name SDL2_image needs for it (TGA has no signature,
// so it must be named; the others are recognised by content).
struct Declared {
  const char* type = nullptr;
  std::uint32_t width = 0, height = 0;
};

// The scan starts just past the FF D8 start marker and walks the segments. A frame header holds
// FF, the marker, a 2-byte length, a precision byte, then the height at +5 and the width at +7.
// The excluded markers C4, C8 and CC fall in that range but are not frame headers. A byte other
// than FF where a segment should start ends the scan with false.
bool JpegSize(std::span<const std::uint8_t> f, Declared* d) {
  std::size_t pos = 2;
  while (pos + 4 <= f.size()) {
    if (f[pos] != 0xFF) return false;
    const std::uint8_t marker = f[pos + 1];
    if (marker == 0xFF) { ++pos; continue; }  // fill byte
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (pos + 9 > f.size()) return false;
      d->height = Be16(&f[pos + 5]);
      d->width = Be16(&f[pos + 7]);
      return true;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { pos += 2; continue; }  // no length field
    // The length field counts its own two bytes, so the next marker is 2 + length on.
    pos += 2 + Be16(&f[pos + 2]);
  }
  return false;
}

// SDL2_image's TGA decoder does not notice missing pixel data, so the data is measured here:
// raw images by size, run-length images by walking their packets.
bool TgaDataComplete(std::span<const std::uint8_t> f, std::uint32_t width, std::uint32_t height) {
  // Bits per pixel round up to bytes: 15 bits gives 2 and 24 gives 3. Pixel data follows the
  // 18-byte header, the ID field (length in byte 0) and any colour map. The caller has already
  // checked that the header's 18 bytes are present.
  const std::uint32_t type = f[2], bytesPerPixel = (f[16] + 7u) / 8;
  const std::size_t colorMapBytes = f[1] ? std::size_t{Le16(&f[5])} * ((f[7] + 7u) / 8) : 0;
  std::size_t pos = 18 + std::size_t{f[0]} + colorMapBytes;
  const std::size_t pixels = std::size_t{width} * height;
  if (bytesPerPixel == 0) return false;
  // Types 1 to 3 are uncompressed. Dividing the bytes left by the pixel size avoids multiplying
  // the pixel count by it.
  if (type == 1 || type == 2 || type == 3) return pos <= f.size() && (f.size() - pos) / bytesPerPixel >= pixels;
  if (type != 9 && type != 10 && type != 11) return false;
  for (std::size_t done = 0; done < pixels;) {
    if (pos >= f.size()) return false;
    // A packet byte's low seven bits plus one give 1 to 128 pixels. With the top bit set, one
    // pixel value follows; otherwise count pixels follow. For example, 0x83 at 3 bytes per pixel
    // is 4 pixels in 4 bytes.
    const std::size_t count = (f[pos] & 127u) + 1;
    pos += 1 + ((f[pos] & 128u) ? bytesPerPixel : count * bytesPerPixel);
    done += count;
  }
  return pos <= f.size();
}

bool DeclaredSize(std::span<const std::uint8_t> f, Declared* d) {
  static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (f.size() >= 24 && std::memcmp(f.data(), kPng, 8) == 0) {
    *d = {"PNG", Be32(&f[16]), Be32(&f[20])};
    return true;
  }
  if (f.size() >= 4 && f[0] == 0xFF && f[1] == 0xD8) {
    d->type = "JPG";
    return JpegSize(f, d);
  }
  if (f.size() >= 26 && f[0] == 'B' && f[1] == 'M') {
    // The header size at 14 picks the layout. A 12-byte header has 16-bit sides at 18 and 20; the
    // others have 32-bit sides at 18 and 22.
    const bool core = Le32(&f[14]) == 12;  // the oldest header stores 16-bit sizes
    const std::int64_t width = core ? Le16(&f[18]) : Le32(&f[18]);
    const std::int64_t height = core ? Le16(&f[20]) : Le32(&f[22]);
    if (width < 0) return false;
    *d = {"BMP", static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height < 0 ? -height : height)};
    return true;
  }
  // With no signature matched, the file is taken as TGA, whose 18-byte header holds the width at
  // 12 and the height at 14.
  if (f.size() < 18) return false;
  *d = {"TGA", Le16(&f[12]), Le16(&f[14])};
  return TgaDataComplete(f, d->width, d->height);
}

bool AcceptableSize(std::uint32_t width, std::uint32_t height) {
  // Zero sides are refused as well as sides beyond kMaxImageSide.
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

HRESULT DecodeWithSdl(std::span<const std::uint8_t> file, const char* type, ImageLevel* level) {
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!stream) return E_FAIL;
  // The 1 makes SDL2_image close the stream, on failure as well as success.
  SDL_Surface* decoded = IMG_LoadTyped_RW(stream, 1, type);
  if (!decoded) return E_FAIL;
  // Converting to ARGB8888 gives formats without alpha an opaque alpha channel.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (!argb) return E_FAIL;
  HRESULT result = E_FAIL;
  const auto width = static_cast<std::uint32_t>(argb->w), height = static_cast<std::uint32_t>(argb->h);
  // The decoded size is checked again. Rows are copied one by one because the surface's pitch may
  // exceed width x 4.
  if (AcceptableSize(width, height) && SDL_LockSurface(argb) == 0) {
    level->width = width;
    level->height = height;
    level->pixels.resize(std::size_t{width} * height);
    const auto* rows = static_cast<const std::uint8_t*>(argb->pixels);
    for (std::uint32_t y = 0; y < height; ++y)
      std::memcpy(&level->pixels[std::size_t{y} * width], rows + std::size_t{y} * argb->pitch, width * 4);
    SDL_UnlockSurface(argb);
    result = S_OK;
  }
  SDL_FreeSurface(argb);
  return result;
}

std::uint32_t Average4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const std::uint32_t sum = ((a >> shift) & 255) + ((b >> shift) & 255) + ((c >> shift) & 255) + ((d >> shift) & 255);
    // Each 8-bit channel is averaged with rounding: 10, 11, 11 and 11 sum to 43, and (43 + 2) / 4
    // gives 11.
    out |= ((sum + 2) / 4) << shift;
  }
  return out;
}

ImageLevel HalfLevel(const ImageLevel& src) {
  ImageLevel dst;
  dst.width = std::max<std::uint32_t>(1, src.width / 2);
  dst.height = std::max<std::uint32_t>(1, src.height / 2);
  dst.pixels.resize(std::size_t{dst.width} * dst.height);
  auto at = [&src](std::uint32_t x, std::uint32_t y) {
    // Coordinates are clamped, so a side of 1 reads its only row or column twice: 1x4 halves to
    // 1x2, reading column 0 for both x and x + 1.
    return src.pixels[std::size_t{std::min(y, src.height - 1)} * src.width + std::min(x, src.width - 1)];
  };
  for (std::uint32_t y = 0; y < dst.height; ++y)
    for (std::uint32_t x = 0; x < dst.width; ++x)
      dst.pixels[std::size_t{y} * dst.width + x] =
          Average4(at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1), at(2 * x + 1, 2 * y + 1));
  return dst;
}

}  // namespace

void CompleteMipChain(Image* image) {
  // Halves the last level until it is 1x1, so 8x2 gains 4x1, 2x1 and 1x1. A chain that already
  // ends at 1x1 is left as it is, and an empty one stays empty.
  while (!image->levels.empty() && (image->levels.back().width > 1 || image->levels.back().height > 1))
    image->levels.push_back(HalfLevel(image->levels.back()));
}

HRESULT LoadImageFile(const char* path, Image* out) {
  // On any failure `out` is left empty; it is replaced only when the whole load succeeds.
  out->levels.clear();
  std::vector<std::uint8_t> bytes;
  if (!platform::ReadFileBytes(path, kMaxFileBytes, &bytes)) return E_FAIL;
  Image image;
  if (IsDds(bytes)) {
    if (FAILED(DecodeDds(bytes, &image))) return E_FAIL;
  } else {
    Declared declared;
    // The header's size must pass before SDL2_image decodes anything.
    if (!DeclaredSize(bytes, &declared) || !AcceptableSize(declared.width, declared.height)) return E_FAIL;
    image.levels.emplace_back();
    if (FAILED(DecodeWithSdl(bytes, declared.type, &image.levels[0]))) return E_FAIL;
  }
  CompleteMipChain(&image);
  *out = std::move(image);
  return S_OK;
}

}  // namespace platform::gfx
