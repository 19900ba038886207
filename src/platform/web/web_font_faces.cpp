// The page's faces: the browser draws each character into a canvas of its own with the page's
// monospace font, falling back as it does for any text (a Japanese face where the monospace one
// lacks a character), and the drawn coverage becomes the glyph.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "platform/font/font_faces.h"

namespace platform::gfx {
namespace {

// Draws `c` white on a transparent canvas `width` x `height` and leaves its pixels, as RGBA
// bytes, in `rgba`; returns the advance in pixels.
EM_JS(int, DrawCharacter, (int c, int height, int width, std::uint8_t* rgba), {
  const canvas = Module.glyphCanvas || (Module.glyphCanvas = document.createElement('canvas'));
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d', {willReadFrequently: true});
  context.clearRect(0, 0, width, height);
  context.font = Math.round(height * 0.85) + 'px monospace';
  context.textBaseline = 'alphabetic';
  context.fillStyle = '#fff';
  const text = String.fromCodePoint(c);
  context.fillText(text, 0, Math.round(height * 0.8));
  HEAPU8.set(context.getImageData(0, 0, width, height).data, rgba);
  return Math.round(context.measureText(text).width);
});

class PageFaces : public GlyphFaces {
 public:
  explicit PageFaces(int cellHeight) : cellHeight_(cellHeight) {}

  bool Rasterise(char32_t c, RasterGlyph* glyph) override {
    // Wide characters take up to twice the height in width.
    const int width = cellHeight_ * 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * cellHeight_ * 4);
    glyph->advance = DrawCharacter(static_cast<int>(c), cellHeight_, width, rgba.data());
    glyph->width = std::min(glyph->advance, width);
    glyph->rows = cellHeight_;
    glyph->top = 0;
    glyph->argb.resize(static_cast<std::size_t>(glyph->width) * cellHeight_);
    for (int row = 0; row < cellHeight_; ++row) {
      for (int x = 0; x < glyph->width; ++x) {
        const std::uint32_t alpha = rgba[(static_cast<std::size_t>(row) * width + x) * 4 + 3];
        glyph->argb[static_cast<std::size_t>(row) * glyph->width + x] = alpha << 24 | 0x00FFFFFFu;
      }
    }
    return true;
  }

 private:
  int cellHeight_;
};

}  // namespace

std::unique_ptr<GlyphFaces> OpenGlyphFaces(const char*, int cellHeight) {
  return std::make_unique<PageFaces>(cellHeight);
}

}  // namespace platform::gfx
