// TGA reader for the OpenGL texture path: uncompressed 32-bit BGRA pixels after an 18-byte header.
#include "platform/gfx/rgba_image.h"

#include <cstdio>
#include <memory>

#include "platform/message_box.h"
#include "platform/path.h"

namespace platform::gfx {
namespace {

constexpr std::size_t kHeaderBytes = 18;
constexpr std::uint8_t kUncompressedTrueColor = 2;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The header fields that decide the layout: no image ID, no colour map, raw true colour, 32 bits.
bool IsPlain32Bit(const std::uint8_t* header) {
  return header[0] == 0 && header[1] == 0 && header[2] == kUncompressedTrueColor && header[16] == 32;
}

long RemainingBytes(std::FILE* file) {
  const long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  if (std::fseek(file, here, SEEK_SET) != 0) return -1;
  return end - here;
}

}  // namespace

bool DecodeTGA(const char* path, RgbaImage* out) {
  File file(OpenFile(path, "rb"), std::fclose);
  if (!file) {
    MessageBox("FILE_LOAD_ERROR", "ERROR!!", MB_OK);
    return false;
  }
  std::uint8_t header[kHeaderBytes];
  if (std::fread(header, 1, kHeaderBytes, file.get()) != kHeaderBytes || !IsPlain32Bit(header)) return false;
  const std::uint32_t width = header[12] | header[13] << 8;
  const std::uint32_t height = header[14] | header[15] << 8;
  const std::size_t bytes = std::size_t{width} * height * 4;
  // The pixel data must all be there before any memory is taken for it.
  if (bytes == 0 || RemainingBytes(file.get()) < static_cast<long>(bytes)) return false;
  std::vector<std::uint8_t> pixels(bytes);
  if (std::fread(pixels.data(), 1, bytes, file.get()) != bytes) return false;
  for (std::size_t i = 0; i < bytes; i += 4) std::swap(pixels[i], pixels[i + 2]);  // B G R A -> R G B A
  out->width = width;
  out->height = height;
  out->pixels = std::move(pixels);
  return true;
}

}  // namespace platform::gfx
