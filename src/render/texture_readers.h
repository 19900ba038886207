// The OpenGL texture path's own image readers (PNG through libpng, uncompressed 32-bit TGA) and
// the upload that turns a decoded image into a mipmapped OpenGL texture.
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <vector>

// A decoded image: width × height pixels of four bytes R, G, B, A; the first row of the buffer
// is the first row of the file (a PNG's top row, a TGA's first stored row).
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// Decoders: false for a file that cannot be opened (after the "FILE_LOAD_ERROR" box), is
// truncated or malformed, or is of a kind the reader does not handle: PNG other than 8-bit RGBA;
// TGA other than uncompressed 32-bit true colour without image ID and colour map.
bool DecodePNG(const char* path, RgbaImage* out);
bool DecodeTGA(const char* path, RgbaImage* out);

// Creates a repeating, trilinear-filtered texture with a full mip chain from the image and
// returns its name (0 if OpenGL gave none). Needs a current OpenGL context.
GLuint UploadTexture(const RgbaImage& image);

// Decode then upload: the texture name, 0 on failure.
GLuint LoadPNG(const char* path);
GLuint LoadTGA(const char* path);
