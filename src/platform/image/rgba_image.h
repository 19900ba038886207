// The OpenGL texture path's own image readers: PNG through libpng's whole-image read and
// uncompressed 32-bit TGA, both giving plain RGBA bytes.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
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
// Every refusal is logged with the file and the reason.
bool DecodePNG(const char* path, RgbaImage* out);
bool DecodeTGA(const char* path, RgbaImage* out);

// The readers' file: null (after logging why and the "FILE_LOAD_ERROR" box) when it cannot be
// opened or is not a regular file.
using ReaderFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
ReaderFile OpenReaderFile(const char* path);

}  // namespace platform::gfx
