// The OpenGL texture path's upload: a decoded image becomes a mipmapped OpenGL texture.
#pragma once
#include <cstdint>

#include "platform/image/rgba_image.h"

// An OpenGL texture name; 0 is none.
using GlTextureName = std::uint32_t;

// Creates a repeating, trilinear-filtered texture with a full mip chain from the image and
// returns its name (0 if OpenGL gave none). Needs a current OpenGL context.
GlTextureName UploadTexture(const platform::gfx::RgbaImage& image);

// Decode then upload: the texture name, 0 on failure. A file that cannot be opened shows the
// "FILE_LOAD_ERROR" box; every refusal is logged with the file and the reason.
GlTextureName LoadPNG(const char* path);
GlTextureName LoadTGA(const char* path);
