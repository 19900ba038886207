// The OpenGL texture path's images: 8-bit RGBA PNG and uncompressed 32-bit TGA, both as plain
// RGBA bytes.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::gfx {

// A decoded image: width × height pixels of four bytes R, G, B, A; the first row of the buffer
// is the first row of the file (a PNG's top row, a TGA's first stored row).
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// The OpenGL path's decoders, from an open file at its start: why the file was refused, or an
// empty string with *out filled. PNG must be 8-bit RGBA; TGA uncompressed 32-bit true colour
// without image ID and colour map.
std::string DecodePngRgba(std::FILE* file, RgbaImage* out);
std::string DecodeTgaRgba(std::FILE* file, RgbaImage* out);

}  // namespace platform::gfx
