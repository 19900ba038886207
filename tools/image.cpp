// JPEG output: the float picture is rounded into a 24-bit SDL surface and saved by SDL2_image.
#include "image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <memory>

#include "gen_math.h"

namespace gen {
namespace {

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

}  // namespace

bool SaveJpg(const Image& image, const std::string& path, int quality) {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
  if (!surface) {
    std::fprintf(stderr, "asset_generator: cannot make a %dx%d surface: %s\n", image.Width(), image.Height(), SDL_GetError());
    return false;
  }
  for (int y = 0; y < image.Height(); ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < image.Width(); ++x) {
      const Rgb& c = image.At(x, y);
      row[3 * x] = ToByte(c.r);
      row[3 * x + 1] = ToByte(c.g);
      row[3 * x + 2] = ToByte(c.b);
    }
  }
  if (IMG_SaveJPG(surface.get(), path.c_str(), quality) != 0) {
    std::fprintf(stderr, "asset_generator: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace gen
