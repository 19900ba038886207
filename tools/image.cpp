// Picture output: JPEG and PNG from an SDL surface through SDL2_image, TGA written directly.
#include "image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "gen_math.h"

namespace gen {
namespace {

// Rounds to the nearest step after clamping, e.g. 0.5 gives 127.5 + 0.5 = 128, and anything
// outside [0, 1] saturates at 0 or 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture in an SDL surface of 3 (RGB24) or 4 (RGBA32, with the opacity) bytes per pixel.
Surface ToSurface(const Image& image, int bytesPerPixel) {
  // Any count other than 4 gives RGB24, so SaveJpg's 3 and SavePng's 4 are the two shapes in use.
  const std::uint32_t format = bytesPerPixel == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
  Surface surface(SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 8 * bytesPerPixel, format),
                  SDL_FreeSurface);
  // A null surface is returned as is; both callers check it and give false.
  if (!surface) {
    std::fprintf(stderr, "asset_generator: cannot make a %dx%d surface: %s\n", image.Width(), image.Height(), SDL_GetError());
    return surface;
  }
  for (int y = 0; y < image.Height(); ++y) {
    // Rows are stepped by the surface's pitch, not width times pixel size, because SDL may pad
    // each row.
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < image.Width(); ++x) {
      const Rgb& c = image.At(x, y);
      std::uint8_t* pixel = row + bytesPerPixel * x;
      pixel[0] = ToByte(c.r);
      pixel[1] = ToByte(c.g);
      pixel[2] = ToByte(c.b);
      if (bytesPerPixel == 4) pixel[3] = ToByte(image.Alpha(x, y));
    }
  }
  return surface;
}

}  // namespace

bool SavePng(const Image& image, const std::string& path) {
  const Surface surface = ToSurface(image, 4);
  if (!surface) return false;
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    std::fprintf(stderr, "asset_generator: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

bool SaveTga(const Image& image, const std::string& path) {
  const int w = image.Width(), h = image.Height();
  // The header is zero-filled, so the ID length, colour map and x/y origin fields stay 0.
  std::vector<std::uint8_t> bytes(18, 0);
  bytes[2] = 2;  // uncompressed true colour
  // Width and height are 16-bit little-endian, low byte first.
  bytes[12] = static_cast<std::uint8_t>(w), bytes[13] = static_cast<std::uint8_t>(w >> 8);
  bytes[14] = static_cast<std::uint8_t>(h), bytes[15] = static_cast<std::uint8_t>(h >> 8);
  bytes[16] = 32;
  bytes[17] = 8;  // eight alpha bits, origin at the lower left
  // Rows go bottom to top to match the lower-left origin set in byte 17.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const Rgb& c = image.At(x, y);
      // Pixels are stored blue, green, red, then alpha; alpha is always 255, so the picture's
      // opacity plane is dropped.
      bytes.insert(bytes.end(), {ToByte(c.b), ToByte(c.g), ToByte(c.r), 255});
    }
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, so this one check reports any of them.
  if (out.flush()) return true;
  std::fprintf(stderr, "asset_generator: cannot write %s\n", path.c_str());
  return false;
}

bool SaveJpg(const Image& image, const std::string& path, int quality) {
  const Surface surface = ToSurface(image, 3);
  if (!surface) return false;
  if (IMG_SaveJPG(surface.get(), path.c_str(), quality) != 0) {
    std::fprintf(stderr, "asset_generator: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace gen
