// Fuzz target for the DDS decoder of image-file textures, on arbitrary bytes.
#include <cstddef>
#include <cstdint>

#include "platform/image/dds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::gfx::Image image;
  platform::gfx::DecodeDds({data, size}, &image);
  return 0;
}
