// PNG decoding through libpng, for both texture paths: the OpenGL path takes 8-bit RGBA without
// transforms, the image-file texture any PNG converted to ARGB. Rows go straight into the
// caller's buffer, so the decoded picture exists once.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "platform/image/image_decoders.h"
#include "platform/image/rgba_image.h"

namespace platform::gfx {
namespace {

constexpr int kSignatureBytes = 8;
constexpr std::size_t kIhdrBytes = 25;  // length, type, 13 bytes of fields, CRC
constexpr std::size_t kPixelBytes = 4;
// Deflate cannot expand data by more than about 1032 to 1, which bounds the filtered rows the
// image data chunks of a file can hold.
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
std::string ReadIhdr(std::FILE* file, Ihdr* ihdr) {
  std::uint8_t bytes[kIhdrBytes];
  if (std::fread(bytes, 1, kIhdrBytes, file) != kIhdrBytes || std::memcmp(bytes + 4, "IHDR", 4) != 0)
    return "corrupt PNG: no header chunk";
  *ihdr = {Be32(bytes + 8), Be32(bytes + 12), bytes[16], bytes[17]};
  return SizeRefusal(ihdr->width, ihdr->height);
}

// Every chunk's declared length must fit in what the file holds. libpng trusts the length of a
// chunk after the image data (a damaged text chunk made it take and clear 800 MB), so the lengths
// are walked here first, up to the end chunk, adding up the image data on the way.
std::string WalkChunks(std::FILE* file, long fileSize, std::uint64_t* imageDataBytes) {
  long at = kSignatureBytes;
  std::uint8_t head[8];
  *imageDataBytes = 0;
  while (std::fseek(file, at, SEEK_SET) == 0 && std::fread(head, 1, sizeof head, file) == sizeof head) {
    const std::uint64_t length = Be32(head);
    const std::string type(reinterpret_cast<const char*>(head + 4), 4);
    if (static_cast<std::uint64_t>(at) + 12 + length > static_cast<std::uint64_t>(fileSize))
      return "truncated PNG: chunk " + type + " at byte " + std::to_string(at) + " declares " +
             std::to_string(length) + " bytes past the end of the file";
    if (type == "IEND") break;
    if (type == "IDAT") *imageDataBytes += length;
    at += static_cast<long>(12 + length);
  }
  return std::fseek(file, kSignatureBytes, SEEK_SET) == 0 ? std::string() : "corrupt PNG: cannot re-read the file";
}

// The filtered rows of a non-interlaced image are the fewest bytes any encoding of it inflates to
// (interlacing only adds filter bytes), so image data too short to inflate to them cannot hold the
// picture, whatever else the file carries.
std::string InflationRefusal(const Ihdr& ihdr, std::uint64_t imageDataBytes) {
  const std::uint64_t rowBytes = (std::uint64_t{ihdr.width} * Channels(ihdr.colorType) * ihdr.depth + 7) / 8 + 1;
  if (rowBytes * ihdr.height <= imageDataBytes * kMaxInflation) return {};
  return "truncated PNG: declares " + std::to_string(ihdr.width) + " x " + std::to_string(ihdr.height) + " pixels in " +
         std::to_string(imageDataBytes) + " bytes of image data";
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

// Palette and grey expand to RGB with a colour key becoming alpha, 16-bit samples scale to 8,
// missing alpha is filled opaque, and BGRA byte order makes each pixel a 0xAARRGGBB word.
void PrepareArgb(png_structp png) {
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
}

// libpng reports errors by jumping back into these two frames, so no C++ object lives in them.
bool ReadHeader(png_structp png, png_infop info, std::FILE* file, long fileSize, PngOutput output) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, kSignatureBytes);
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  // No chunk can hold more than the file does; without this cap a damaged length makes libpng
  // allocate and clear gigabytes for one chunk.
  png_set_chunk_malloc_max(png, static_cast<png_alloc_size_t>(fileSize));
  png_read_info(png, info);
  if (output == PngOutput::kArgb) PrepareArgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return true;
}

bool ReadImage(png_structp png, png_infop endInfo, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  png_read_end(png, endInfo);
  return true;
}

std::string ReadInto(png_structp png, png_infop info, png_infop endInfo, std::FILE* file, long fileSize,
                     PngOutput output, const PixelBufferFor& bufferFor) {
  const auto& state = *static_cast<ReadState*>(png_get_error_ptr(png));
  if (!ReadHeader(png, info, file, fileSize, output)) return std::string("corrupt PNG: ") + state.message;
  const std::uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  const std::size_t rowBytes = std::size_t{width} * kPixelBytes;
  if (png_get_rowbytes(png, info) != rowBytes) return "corrupt PNG: rows not of four-byte pixels after conversion";
  std::uint8_t* pixels = bufferFor(width, height);
  std::vector<png_bytep> rows(height);
  for (std::uint32_t y = 0; y < height; ++y) rows[y] = pixels + y * rowBytes;
  if (!ReadImage(png, endInfo, rows.data())) return std::string("corrupt PNG: ") + state.message;
  return {};
}

std::string Decode(std::FILE* file, long fileSize, PngOutput output, const PixelBufferFor& bufferFor) {
  ReadState state{};
  png_structp png = png_create_read_struct("1.6.29", &state, OnError, OnWarning);
  if (!png) return "cannot start libpng";
  png_infop info = png_create_info_struct(png);
  png_infop endInfo = png_create_info_struct(png);
  const std::string why =
      info && endInfo ? ReadInto(png, info, endInfo, file, fileSize, output, bufferFor) : "cannot start libpng";
  png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
  return why;
}

}  // namespace

std::string DecodePngFile(std::FILE* file, PngOutput output, const PixelBufferFor& bufferFor) {
  const long size = FileSize(file);
  png_byte signature[kSignatureBytes];
  if (size < 0 || std::fread(signature, 1, kSignatureBytes, file) != kSignatureBytes ||
      png_sig_cmp(signature, 0, kSignatureBytes) != 0)
    return "not a PNG file";
  Ihdr ihdr{};
  std::uint64_t imageDataBytes = 0;
  if (std::string why = ReadIhdr(file, &ihdr); !why.empty()) return why;
  if (std::string why = WalkChunks(file, size, &imageDataBytes); !why.empty()) return why;
  if (std::string why = InflationRefusal(ihdr, imageDataBytes); !why.empty()) return why;
  if (output == PngOutput::kRgba8Only && (ihdr.depth != 8 || ihdr.colorType != PNG_COLOR_TYPE_RGB_ALPHA))
    return "unsupported PNG kind for the OpenGL reader: colour type " + std::to_string(ihdr.colorType) + " at " +
           std::to_string(ihdr.depth) + " bits (8-bit RGBA only)";
  return Decode(file, size, output, bufferFor);
}

std::string DecodePng(FileBytes file, ImageLevel* out) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(
      fmemopen(const_cast<std::uint8_t*>(file.data()), file.size(), "rb"), std::fclose);
  if (!stream) return "not a PNG file";
  return DecodePngFile(stream.get(), PngOutput::kArgb, [out](std::uint32_t width, std::uint32_t height) {
    *out = {width, height, std::vector<std::uint32_t>(std::size_t{width} * height)};
    return reinterpret_cast<std::uint8_t*>(out->pixels.data());
  });
}

std::string DecodePngRgba(std::FILE* file, RgbaImage* out) {
  RgbaImage decoded;
  const std::string why = DecodePngFile(file, PngOutput::kRgba8Only, [&decoded](std::uint32_t width, std::uint32_t height) {
    decoded = {width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    return decoded.pixels.data();
  });
  if (why.empty()) *out = std::move(decoded);
  return why;
}

}  // namespace platform::gfx
