// TGA reader for the OpenGL texture path: the shared TGA decoder, limited to uncompressed 32-bit
// true colour without image ID or colour map, its pixels kept in stored order as R, G, B, A.
#include <cstdio>
#include <memory>

#include "platform/fs/file_bytes.h"
#include "platform/image/image_decoders.h"
#include "platform/image/rgba_image.h"

namespace platform::gfx {
namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

std::string PlainRefusal(const std::vector<std::uint8_t>& bytes) {
  const bool plain = bytes.size() >= 17 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 2 && bytes[16] == 32;
  return plain ? "" : "unsupported TGA kind for the OpenGL reader (uncompressed 32-bit without ID or colour map only)";
}

void ToRgbaBytes(const TgaPicture& picture, RgbaImage* out) {
  out->width = picture.width;
  out->height = picture.height;
  out->pixels.resize(picture.argb.size() * 4);
  for (std::size_t i = 0; i < picture.argb.size(); ++i) {
    const std::uint32_t p = picture.argb[i];
    const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                                  static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)};
    std::copy(rgba, rgba + 4, &out->pixels[i * 4]);
  }
}

std::string Decode(std::FILE* file, RgbaImage* out) {
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!ReadRestOfFile(file, kMaxFileBytes, &bytes, &why)) return why;
  if (why = PlainRefusal(bytes); !why.empty()) return why;
  TgaPicture picture;
  if (why = DecodeTgaStored(bytes, &picture); !why.empty()) return why;
  ToRgbaBytes(picture, out);
  return {};
}

}  // namespace

bool DecodeTGA(const char* path, RgbaImage* out) {
  const ReaderFile file = OpenReaderFile(path);
  if (!file) return false;
  const std::string why = Decode(file.get(), out);
  if (!why.empty()) LogImageRefusal(path, why);
  return why.empty();
}

}  // namespace platform::gfx
