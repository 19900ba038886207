// Our own reader for DirectDraw Surface files: DXT1 to DXT5, masked RGB (16/24/32-bit),
// luminance, alpha, R16F and R32F images, and the first face of cube maps.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/gfx/image.h"

namespace platform::gfx {

// True when the bytes start with the DDS signature.
bool IsDds(std::span<const std::uint8_t> file);

// Decodes a whole .dds file into ARGB levels: the file's mip levels, as many as it holds
// (the caller completes the chain); of a cube map only the first face, and *firstFaceOnly (when
// given) is set. Returns why a malformed, truncated, oversized or unsupported file (volumes,
// other formats) was refused, out then left empty; an empty string on success.
std::string DecodeDds(std::span<const std::uint8_t> file, Image* out, bool* firstFaceOnly = nullptr);

// One 4 × 4 block into 16 ARGB pixels, row after row. DXT1 blocks are 8 bytes, DXT3/DXT5 16.
void DecodeDxt1Block(const std::uint8_t* block, std::uint32_t out[16]);
void DecodeDxt3Block(const std::uint8_t* block, std::uint32_t out[16]);
void DecodeDxt5Block(const std::uint8_t* block, std::uint32_t out[16]);

}  // namespace platform::gfx
