// Rasterisation with SDL_ttf. Cells are packed in rows of the cell height and the atlas doubles
// its height when the rows run out; its width never changes, so cells already placed keep
// their place and texels as it grows.
#include "platform/font/font_atlas.h"

#include <algorithm>

#include "platform/font/font_face.h"
#include "platform/core/log.h"
#include "platform/core/utf8.h"

namespace platform::gfx {
namespace {

constexpr int kAtlasWidth = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kPadding = 1;
constexpr char32_t kFirstPrintable = 32;
constexpr char32_t kLastPrintable = 126;
constexpr char32_t kMissing = U'?';

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

// The glyph as white ARGB pixels with coverage in alpha; null when SDL_ttf draws nothing.
SDL_Surface* RenderArgb(TTF_Font* font, char32_t c) {
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
  if (!rendered) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  return argb;
}

}  // namespace

struct FontAtlas::Faces {
  struct Face {
    TTF_Font* font = nullptr;
    int top = 0;  // the row of the cell where the face's line box starts
    bool Provides(char32_t c) const { return font && TTF_GlyphIsProvided32(font, c); }
  };

  ~Faces() {
    if (primary.font) TTF_CloseFont(primary.font);
    if (japanese.font) TTF_CloseFont(japanese.font);
  }

  // The face that draws `c`; null when none does. The Japanese face is opened the first time
  // the named face lacks a character.
  const Face* For(char32_t c, int cellHeight) {
    if (primary.Provides(c)) return &primary;
    if (!japaneseTried) OpenJapanese(cellHeight);
    return japanese.Provides(c) ? &japanese : nullptr;
  }

  void OpenJapanese(int cellHeight) {
    japaneseTried = true;
    const std::string file = ResolveJapaneseFace();
    if (file.empty()) {
      Log("font: no face that covers Japanese is installed");
      return;
    }
    japanese.font = OpenFaceWithCellHeight(file, cellHeight);
    if (!japanese.font) return;
    // On the named face's baseline where the cell has room for it.
    const int baselineTop = primary.top + TTF_FontAscent(primary.font) - TTF_FontAscent(japanese.font);
    japanese.top = std::clamp(baselineTop, 0, cellHeight - TTF_FontHeight(japanese.font));
  }

  Face primary;
  Face japanese;
  bool japaneseTried = false;
};

FontAtlas::FontAtlas() : faces_(std::make_unique<Faces>()) {}

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Create(const char* faceName, int height) {
  const std::string file = ResolveFace(faceName);
  if (file.empty()) return nullptr;
  TTF_Font* font = OpenFaceWithCellHeight(file, height);
  if (!font) return nullptr;
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->faces_->primary = {font, (height - TTF_FontHeight(font)) / 2};
  atlas->lineHeight_ = height;
  atlas->atlasWidth_ = kAtlasWidth;
  atlas->atlasHeight_ = 1;
  for (char32_t c = kFirstPrintable; c <= kLastPrintable; ++c) atlas->Add(c);
  return atlas;
}

bool FontAtlas::AddGlyphs(std::string_view text) {
  bool added = false;
  ForEachCodePoint(text, [&](char32_t c) {
    if (c != kInvalidCodePoint && !IsControl(c) && !glyphs_.count(c)) added |= Add(c);
  });
  return added;
}

// A character no face draws, or that no longer fits, is kept as a copy of '?' so that it is
// never looked up again.
bool FontAtlas::Add(char32_t c) {
  const Faces::Face* face = faces_->For(c, lineHeight_);
  if (!face) {
    glyphs_.emplace(c, GlyphFor(kMissing));
    return false;
  }
  Glyph glyph;
  TTF_GlyphMetrics32(face->font, c, nullptr, nullptr, nullptr, nullptr, &glyph.advance);
  SDL_Surface* argb = RenderArgb(face->font, c);
  const bool placed = PlaceCell(argb ? argb->w : 0, &glyph);
  if (placed && argb) Blit(*argb, glyph, face->top);
  SDL_FreeSurface(argb);
  glyphs_.emplace(c, placed ? glyph : GlyphFor(kMissing));
  return placed;
}

void FontAtlas::Blit(const SDL_Surface& argb, const Glyph& glyph, int top) {
  for (int row = 0; row < argb.h && top + row < lineHeight_; ++row) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb.pixels) +
                                                              static_cast<std::ptrdiff_t>(row) * argb.pitch);
    std::copy_n(src, glyph.width, &pixels_[static_cast<std::size_t>(glyph.y + top + row) * atlasWidth_ + glyph.x]);
  }
}

bool FontAtlas::PlaceCell(int width, Glyph* glyph) {
  if (width + kPadding > atlasWidth_) return false;
  if (penX_ + width + kPadding > atlasWidth_) {
    penX_ = 0;
    penY_ += lineHeight_ + kPadding;
  }
  const int bottom = penY_ + lineHeight_;
  if (bottom > kMaxAtlasHeight) {
    Log("font: the glyph atlas is full");
    return false;
  }
  while (atlasHeight_ < bottom) atlasHeight_ *= 2;
  pixels_.resize(static_cast<std::size_t>(atlasWidth_) * atlasHeight_, 0u);
  glyph->x = penX_;
  glyph->y = penY_;
  glyph->width = width;
  glyph->height = lineHeight_;
  penX_ += width + kPadding;
  return true;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(char32_t codePoint) const {
  static const Glyph kNone;
  auto found = glyphs_.find(codePoint);
  if (found == glyphs_.end()) found = glyphs_.find(kMissing);
  return found == glyphs_.end() ? kNone : found->second;
}

int FontAtlas::LineWidth(std::string_view line) const {
  int width = 0;
  ForEachCodePoint(line, [&](char32_t c) {
    if (c != U'\r') width += GlyphFor(c).advance;
  });
  return width;
}

}  // namespace platform::gfx
