// PNG reader for the OpenGL texture path, through libpng's whole-image read without transforms.
#include "platform/gfx/rgba_image.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/gfx/image.h"
#include "platform/message_box.h"
#include "platform/path.h"

namespace platform::gfx {
namespace {

constexpr int kSignatureBytes = 8;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// libpng reports errors by jumping back here, so no C++ object may live in this frame.
bool ReadWholePng(png_structp png, png_infop info, std::FILE* file) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_sig_bytes(png, kSignatureBytes);
  // An absurd declared size is refused before libpng allocates its rows.
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

bool IsRgba8(png_structp png, png_infop info) {
  return png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA;
}

void CopyRows(png_structp png, png_infop info, RgbaImage* out) {
  out->width = png_get_image_width(png, info);
  out->height = png_get_image_height(png, info);
  png_bytepp rows = png_get_rows(png, info);
  const std::size_t rowBytes = std::size_t{out->width} * 4;
  out->pixels.resize(rowBytes * out->height);
  for (std::uint32_t y = 0; y < out->height; ++y) std::memcpy(&out->pixels[y * rowBytes], rows[y], rowBytes);
}

}  // namespace

bool DecodePNG(const char* path, RgbaImage* out) {
  File file(OpenFile(path, "rb"), std::fclose);
  if (!file) {
    MessageBox("FILE_LOAD_ERROR", "ERROR!!", MB_OK);
    return false;
  }
  png_byte signature[kSignatureBytes];
  if (std::fread(signature, 1, kSignatureBytes, file.get()) != kSignatureBytes) return false;
  if (png_sig_cmp(signature, 0, kSignatureBytes) != 0) return false;

  png_structp png = png_create_read_struct("1.6.29", nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  png_infop endInfo = png_create_info_struct(png);
  bool decoded = info && endInfo && ReadWholePng(png, info, file.get()) && IsRgba8(png, info);
  if (decoded) CopyRows(png, info, out);
  png_destroy_read_struct(&png, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
  return decoded;
}

}  // namespace platform::gfx
