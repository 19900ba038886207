// PNG reader for the OpenGL texture path: the shared PNG decoder, limited to 8-bit RGBA files
// whose bytes are kept as they are.
#include <cstdio>
#include <memory>

#include "platform/image/image_decoders.h"
#include "platform/image/rgba_image.h"

namespace platform::gfx {

bool DecodePNG(const char* path, RgbaImage* out) {
  const ReaderFile file = OpenReaderFile(path);
  if (!file) return false;
  RgbaImage decoded;
  const std::string why = DecodePngFile(file.get(), PngOutput::kRgba8Only, [&decoded](std::uint32_t width, std::uint32_t height) {
    decoded = {width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    return decoded.pixels.data();
  });
  if (!why.empty()) {
    LogImageRefusal(path, why);
    return false;
  }
  *out = std::move(decoded);
  return true;
}

}  // namespace platform::gfx
