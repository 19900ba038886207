// Decoded images for image-file textures: 32-bit ARGB pixels, top row first, with a mip chain.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/result.h"

namespace platform::gfx {

// Images wider or taller than this are refused before any pixel memory is taken.
constexpr std::uint32_t kMaxImageSide = 8192;

// One mip level: width × height pixels, row after row from the top, each pixel 0xAARRGGBB.
struct ImageLevel {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint32_t> pixels;
};

// Level 0 is the full image; each further level halves both sides (never below 1) down to 1 × 1.
struct Image {
  std::vector<ImageLevel> levels;
};

// Decodes a .jpg, .png, .tga, .bmp or .dds file (recognised by content; a file without a known
// signature is read as TGA). Images without alpha read alpha 255. The result carries the full mip
// chain: the file's own levels for DDS, box-filtered levels for the rest. Returns S_OK, or
// E_FAIL for a missing, unreadable, special (pipe, device, directory), truncated, malformed,
// unsupported or oversized file, logged once with the reason (out is then left empty).
HRESULT LoadImageFile(const char* path, Image* out);

// Appends box-filtered levels after the last one until a 1 × 1 level ends the chain.
void CompleteMipChain(Image* image);

}  // namespace platform::gfx
