// Our own reader for DirectDraw Surface files: DXT1 to DXT5, masked RGB (16/24/32-bit),
// luminance, alpha, 8-bit palette, R16F and R32F images, the first face of cube maps and the first
// slice of volume textures.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/image/image.h"

namespace platform::gfx {

// True when the bytes start with the DDS signature.
bool IsDds(std::span<const std::uint8_t> file);

// Decodes a whole .dds file into ARGB levels: the file's mip levels, as many as it holds
// (the caller completes the chain); of a cube map only the first face, of a volume texture only
// the first slice of each level, which *note (when given) then says; otherwise *note is empty.
// Returns why a malformed, truncated, oversized or unsupported file (a cube map missing faces,
// other formats) was refused, out then left empty; an empty string on success.
std::string DecodeDds(std::span<const std::uint8_t> file, Image* out, std::string* note = nullptr);

// One 4 × 4 block into 16 ARGB pixels, row after row. DXT1 blocks are 8 bytes, DXT3/DXT5 16.
void DecodeDxt1Block(const std::uint8_t* block, std::uint32_t out[16]);
void DecodeDxt3Block(const std::uint8_t* block, std::uint32_t out[16]);
void DecodeDxt5Block(const std::uint8_t* block, std::uint32_t out[16]);

}  // namespace platform::gfx
