// The desktop's faces: SDL_ttf over the files fontconfig finds. The Japanese face is opened the
// first time the named face lacks a character, and set on the named face's baseline.
#include "platform/font/font_faces.h"

#include <algorithm>
#include <string>

#include "platform/core/log.h"
#include "platform/font/font_face.h"

namespace platform::gfx {
namespace {

// Implements GlyphFaces for the desktop with up to two SDL_ttf faces: the named (primary) face and
// a face that covers Japanese. Rasterise asks For which face provides the character, trying the
// primary first. The Japanese face is looked up and opened only when the primary first lacks a
// character, and japaneseTried_ limits that to one attempt even when it fails. Each Face carries
// the cell row where its line box starts, so glyphs from both faces share a baseline. Glyph pixels
// come back as white ARGB8888 rows copied out of SDL surfaces.
struct Face {
  TTF_Font* font = nullptr;
  int top = 0;  // the row of the cell where the face's line box starts
  bool Provides(char32_t c) const { return font && TTF_GlyphIsProvided32(font, c); }
};

class TtfFaces : public GlyphFaces {
 public:
  TtfFaces(TTF_Font* primary, int cellHeight)
      : primary_{primary, (cellHeight - TTF_FontHeight(primary)) / 2}, cellHeight_(cellHeight) {}

  ~TtfFaces() override {
    if (primary_.font) TTF_CloseFont(primary_.font);
    if (japanese_.font) TTF_CloseFont(japanese_.font);
  }

  bool Rasterise(char32_t c, RasterGlyph* glyph) override {
    const Face* face = For(c);
    if (!face) return false;
    TTF_GlyphMetrics32(face->font, c, nullptr, nullptr, nullptr, nullptr, &glyph->advance);
    glyph->top = face->top;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face->font, c, SDL_Color{255, 255, 255, 255});
    if (!rendered) return true;  // a character that draws nothing, as a space
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return true;
    glyph->width = argb->w;
    glyph->rows = argb->h;
    glyph->argb.resize(static_cast<std::size_t>(argb->w) * argb->h);
    for (int row = 0; row < argb->h; ++row) {
      // Rows are read by pitch, which may span more than w pixels, and packed tightly into argb.
      const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                static_cast<std::ptrdiff_t>(row) * argb->pitch);
      std::copy_n(src, argb->w, &glyph->argb[static_cast<std::size_t>(row) * argb->w]);
    }
    SDL_FreeSurface(argb);
    return true;
  }

 private:
  const Face* For(char32_t c) {
    if (primary_.Provides(c)) return &primary_;
    if (!japaneseTried_) OpenJapanese();
    return japanese_.Provides(c) ? &japanese_ : nullptr;
  }

  void OpenJapanese() {
    japaneseTried_ = true;
    const std::string file = ResolveJapaneseFace();
    if (file.empty()) {
      Log("font: no face that covers Japanese is installed");
      return;
    }
    japanese_.font = OpenFaceWithCellHeight(file, cellHeight_);
    if (!japanese_.font) return;
    // Baselines align when the Japanese top equals the primary's baseline row minus the Japanese
    // ascent. For example, primary top 1, primary ascent 12 and Japanese ascent 14 give -1, which
    // the clamp raises to 0 so the line box stays inside the cell.
    const int baselineTop = primary_.top + TTF_FontAscent(primary_.font) - TTF_FontAscent(japanese_.font);
    japanese_.top = std::clamp(baselineTop, 0, cellHeight_ - TTF_FontHeight(japanese_.font));
  }

  Face primary_;
  Face japanese_;
  int cellHeight_;
  bool japaneseTried_ = false;
};

}  // namespace

std::unique_ptr<GlyphFaces> OpenGlyphFaces(const char* faceName, int cellHeight) {
  const std::string file = ResolveFace(faceName);
  if (file.empty()) return nullptr;
  TTF_Font* font = OpenFaceWithCellHeight(file, cellHeight);
  if (!font) return nullptr;
  return std::make_unique<TtfFaces>(font, cellHeight);
}

}  // namespace platform::gfx
