// One decoder per image format, shared by both texture paths. Each decodes only the format whose
// header it checked, and bounds every declared size by the bytes present before it allocates.
// Each returns why it refused the input, or an empty string when it decoded it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace platform::gfx {

using FileBytes = std::span<const std::uint8_t>;

inline std::uint32_t Le16(const std::uint8_t* p) { return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8; }
inline std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }
inline std::uint32_t Be16(const std::uint8_t* p) { return std::uint32_t{p[0]} << 8 | p[1]; }
inline std::uint32_t Be32(const std::uint8_t* p) { return Be16(p) << 16 | Be16(p + 2); }

inline std::uint32_t PackArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// The bits of value under mask, scaled to 0..255; 0 for an empty mask.
std::uint32_t MaskedChannel(std::uint32_t value, std::uint32_t mask);

// Empty when width × height is a size a texture may have (1..kMaxImageSide on each side).
std::string SizeRefusal(std::uint64_t width, std::uint64_t height);

// PNG through libpng from an open file at its start. kRgba8Only: the OpenGL path's reader, whose
// files must be 8-bit RGBA and whose bytes stay R, G, B, A; kArgb: any PNG, converted so that each
// four bytes read as one 0xAARRGGBB pixel. Rows are decoded straight into the caller's buffer,
// which bufferFor sizes for width × height four-byte pixels once the header has been checked, so
// the picture is held once.
enum class PngOutput { kRgba8Only, kArgb };
using PixelBufferFor = std::function<std::uint8_t*(std::uint32_t width, std::uint32_t height)>;
std::string DecodePngFile(std::FILE* file, PngOutput output, const PixelBufferFor& bufferFor);

// A TGA's pixels in the order the file stores them, with the origin the header declares.
struct TgaPicture {
  std::uint32_t width = 0, height = 0;
  bool rightToLeft = false, topRowFirst = false;
  std::vector<std::uint32_t> argb;
};
std::string DecodeTgaStored(FileBytes file, TgaPicture* out);

// The decoders of the image-file texture: top row first, left to right, 0xAARRGGBB.
std::string DecodePng(FileBytes file, ImageLevel* out);
std::string DecodeJpeg(FileBytes file, ImageLevel* out);
std::string DecodeBmp(FileBytes file, ImageLevel* out);
std::string DecodeTga(FileBytes file, ImageLevel* out);

// Logs a refused image file once, with its path and the reason.
void LogImageRefusal(const char* path, const std::string& why);

}  // namespace platform::gfx
