// PNG decoding through libpng's whole-image read, for both texture paths: the OpenGL path's
// reader takes 8-bit RGBA without transforms, the image-file texture any PNG converted to ARGB.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "platform/gfx/image_decoders.h"

namespace platform::gfx {
namespace {

constexpr int kSignatureBytes = 8;
constexpr std::size_t kIhdrBytes = 25;  // length, type, 13 bytes of fields, CRC
// Deflate cannot expand data by more than about 1032 to 1, which bounds the pixel data a file
// of a given length can hold.
constexpr std::uint64_t kMaxInflation = 1032;

struct Ihdr {
  std::uint32_t width, height, depth, colorType;
};

std::uint32_t Channels(std::uint32_t colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;
  }
}

// The header chunk comes first in every PNG; reading it here bounds the image before libpng
// allocates anything for it (libpng re-reads and fully checks it).
std::string ReadIhdr(std::FILE* file, long fileSize, Ihdr* ihdr) {
  std::uint8_t bytes[kIhdrBytes];
  if (std::fread(bytes, 1, kIhdrBytes, file) != kIhdrBytes || std::memcmp(bytes + 4, "IHDR", 4) != 0)
    return "corrupt PNG: no header chunk";
  if (std::fseek(file, kSignatureBytes, SEEK_SET) != 0) return "corrupt PNG: cannot re-read the header";
  *ihdr = {Be32(bytes + 8), Be32(bytes + 12), bytes[16], bytes[17]};
  if (std::string why = SizeRefusal(ihdr->width, ihdr->height); !why.empty()) return why;
  const std::uint64_t rowBytes = (std::uint64_t{ihdr->width} * Channels(ihdr->colorType) * ihdr->depth + 7) / 8 + 1;
  const std::uint64_t dataBytes = static_cast<std::uint64_t>(fileSize) - kSignatureBytes - kIhdrBytes;
  if (rowBytes * ihdr->height > dataBytes * kMaxInflation)
    return "truncated PNG: declares " + std::to_string(ihdr->width) + " x " + std::to_string(ihdr->height) +
           " pixels in " + std::to_string(fileSize) + " bytes";
  return {};
}

// Every chunk's declared length must fit in what the file holds. libpng trusts the length of a
// chunk after the image data (a damaged text chunk made it take and clear 800 MB), so the lengths
// are walked here first, up to the end chunk.
std::string ChunkRefusal(std::FILE* file, long fileSize) {
  long at = kSignatureBytes;
  std::uint8_t head[8];
  while (std::fseek(file, at, SEEK_SET) == 0 && std::fread(head, 1, sizeof head, file) == sizeof head) {
    const std::uint64_t length = Be32(head);
    const std::string type(reinterpret_cast<const char*>(head + 4), 4);
    if (static_cast<std::uint64_t>(at) + 12 + length > static_cast<std::uint64_t>(fileSize))
      return "truncated PNG: chunk " + type + " at byte " + std::to_string(at) + " declares " +
             std::to_string(length) + " bytes past the end of the file";
    if (type == "IEND") break;
    at += static_cast<long>(12 + length);
  }
  return std::fseek(file, kSignatureBytes, SEEK_SET) == 0 ? std::string() : "corrupt PNG: cannot re-read the file";
}

long FileSize(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  return std::fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

struct ReadState {
  char message[256];
};

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors by jumping back here, so no C++ object may live in this frame.
bool ReadWholePng(png_structp png, png_infop info, std::FILE* file, long fileSize, int transforms) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, kSignatureBytes);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  // No chunk can hold more than the file does; without this cap a damaged length makes libpng
  // allocate and clear gigabytes for one chunk.
  png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(fileSize));
  png_read_png(png, info, transforms, nullptr);
  return true;
}

// Palette and grey expand to RGB with a colour key becoming alpha, 16-bit samples scale to 8,
// missing alpha is filled opaque, and BGRA byte order makes each pixel a 0xAARRGGBB word.
int PrepareArgb(png_structp png) {
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  return PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_SCALE_16 | PNG_TRANSFORM_GRAY_TO_RGB | PNG_TRANSFORM_BGR;
}

void CopyRows(png_structp png, png_infop info, PngPixels* out) {
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  png_bytepp rows = png_get_rows(png, info);
  const std::size_t rowBytes = std::size_t{out->width} * 4;
  out->bytes.resize(rowBytes * out->height);
  for (std::uint32_t y = 0; y < out->height; ++y) std::memcpy(&out->bytes[y * rowBytes], rows[y], rowBytes);
}

std::string Decode(std::FILE* file, long fileSize, PngOutput output, PngPixels* out) {
  ReadState state{};
  png_structp png = png_create_read_struct("1.6.29", &state, OnError, OnWarning);
  if (!png) return "cannot start libpng";
  png_infop info = png_create_info_struct(png);
  png_infop endInfo = png_create_info_struct(png);
  const int transforms = output == PngOutput::kArgb ? PrepareArgb(png) : PNG_TRANSFORM_IDENTITY;
  const bool read = info && endInfo && ReadWholePng(png, info, file, fileSize, transforms);
  if (read) CopyRows(png, info, out);
  png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
  if (read) return {};
  return info && endInfo ? std::string("corrupt PNG: ") + state.message : "cannot start libpng";
}

}  // namespace

std::string DecodePngFile(std::FILE* file, PngOutput output, PngPixels* out) {
  const long size = FileSize(file);
  png_byte signature[kSignatureBytes];
  if (size < 0 || std::fread(signature, 1, kSignatureBytes, file) != kSignatureBytes ||
      png_sig_cmp(signature, 0, kSignatureBytes) != 0)
    return "not a PNG file";
  Ihdr ihdr{};
  if (std::string why = ReadIhdr(file, size, &ihdr); !why.empty()) return why;
  if (std::string why = ChunkRefusal(file, size); !why.empty()) return why;
  if (output == PngOutput::kRgba8Only && (ihdr.depth != 8 || ihdr.colorType != PNG_COLOR_TYPE_RGB_ALPHA))
    return "unsupported PNG kind for the OpenGL reader: colour type " + std::to_string(ihdr.colorType) + " at " +
           std::to_string(ihdr.depth) + " bits (8-bit RGBA only)";
  return Decode(file, size, output, out);
}

std::string DecodePng(FileBytes file, ImageLevel* out) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(
      fmemopen(const_cast<std::uint8_t*>(file.data()), file.size(), "rb"), std::fclose);
  if (!stream) return "not a PNG file";
  PngPixels decoded;
  if (std::string why = DecodePngFile(stream.get(), PngOutput::kArgb, &decoded); !why.empty()) return why;
  out->width = decoded.width;
  out->height = decoded.height;
  out->pixels.resize(std::size_t{decoded.width} * decoded.height);
  std::memcpy(out->pixels.data(), decoded.bytes.data(), decoded.bytes.size());
  return {};
}

}  // namespace platform::gfx
