// The OpenGL texture path's own image readers: PNG through libpng's whole-image read and
// uncompressed 32-bit TGA, both giving plain RGBA bytes.
#pragma once
#include <cstdint>
#include <vector>

namespace platform::gfx {

// A decoded image: width × height pixels of four bytes R, G, B, A; the first row of the buffer
// is the first row of the file (a PNG's top row, a TGA's first stored row).
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// False for a file that cannot be opened (after the "FILE_LOAD_ERROR" box), is truncated or
// malformed, or is of a kind the reader does not handle: PNG other than 8-bit RGBA; TGA other
// than uncompressed 32-bit true colour without image ID and colour map.
bool DecodePNG(const char* path, RgbaImage* out);
bool DecodeTGA(const char* path, RgbaImage* out);

}  // namespace platform::gfx
