// The faces a glyph atlas draws with, as each platform has them: SDL_ttf over fontconfig's
// files on the desktop, the browser's own text drawing in the page.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gfx {

// One character drawn white, its coverage in alpha: `rows` rows of `width` ARGB pixels, to be
// placed `top` rows down its cell.
struct RasterGlyph {
  int advance = 0;
  int width = 0;
  int rows = 0;
  int top = 0;
  std::vector<std::uint32_t> argb;
};

class GlyphFaces {
 public:
  virtual ~GlyphFaces() = default;
  // Draws `c` with the named face, or with a face that covers Japanese where the named one lacks
  // it; false when no face draws it.
  virtual bool Rasterise(char32_t c, RasterGlyph* glyph) = 0;
};

// The named face (or the system's monospace one) sized so that a line fits `cellHeight` pixels;
// null when no face can be found or opened.
std::unique_ptr<GlyphFaces> OpenGlyphFaces(const char* faceName, int cellHeight);

}  // namespace platform::gfx
