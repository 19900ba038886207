// Fuzz target for the PNG decoder of image-file textures, on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "platform/image/image_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::gfx::ImageLevel level;
  platform::gfx::DecodePng({data, size}, &level);
  return 0;
}
