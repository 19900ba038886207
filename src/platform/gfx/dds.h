// Our own reader for DirectDraw Surface files: uncompressed 24/32-bit and DXT1/3/5 images.
#pragma once
#include <cstdint>
#include <span>

#include "platform/gfx/image.h"
#include "platform/result.h"

namespace platform::gfx {

// True when the bytes start with the DDS signature.
bool IsDds(std::span<const std::uint8_t> file);

// Decodes a whole .dds file into ARGB levels: the file's mip levels, as many as it holds
// (the caller completes the chain). E_FAIL for anything malformed, truncated, oversized or of an
// unsupported kind (cube maps, volumes, other compressions); out is then left empty.
HRESULT DecodeDds(std::span<const std::uint8_t> file, Image* out);

// One 4 × 4 block into 16 ARGB pixels, row after row. DXT1 blocks are 8 bytes, DXT3/DXT5 16.
void DecodeDxt1Block(const std::uint8_t* block, std::uint32_t out[16]);
void DecodeDxt3Block(const std::uint8_t* block, std::uint32_t out[16]);
void DecodeDxt5Block(const std::uint8_t* block, std::uint32_t out[16]);

}  // namespace platform::gfx
