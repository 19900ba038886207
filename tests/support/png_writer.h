// PNG fixtures of any colour type and bit depth, written with libpng.
#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace test_files {

// rows: height rows of packed samples as libpng expects them for the colour type and depth.
// transparentKey: a colour key (tRNS) for grey or RGB images.
inline void WritePng(const std::string& path, std::uint32_t width, std::uint32_t height, int colorType, int bitDepth,
                     const std::vector<std::uint8_t>& samples, const png_color_16* transparentKey = nullptr) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, bitDepth, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[2] = {{255, 0, 0}, {0, 0, 255}};
    png_set_PLTE(png, info, palette, 2);
  }
  if (transparentKey) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(transparentKey));
  png_write_info(png, info);
  const std::size_t rowBytes = png_get_rowbytes(png, info);
  for (std::uint32_t y = 0; y < height; ++y) png_write_row(png, &samples[y * rowBytes]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

}  // namespace test_files
