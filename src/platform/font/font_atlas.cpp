// Cells are packed in rows of the cell height and the atlas doubles
// its height when the rows run out; its width never changes, so cells already placed keep
// their place and texels as it grows.
#include "platform/font/font_atlas.h"

#include <algorithm>

#include "platform/font/font_faces.h"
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

}  // namespace

FontAtlas::FontAtlas() = default;

FontAtlas::~FontAtlas() = default;

std::unique_ptr<FontAtlas> FontAtlas::Create(const char* faceName, int height) {
  std::unique_ptr<GlyphFaces> faces = OpenGlyphFaces(faceName, height);
  if (!faces) return nullptr;
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->faces_ = std::move(faces);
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
  RasterGlyph drawn;
  if (!faces_->Rasterise(c, &drawn)) {
    glyphs_.emplace(c, GlyphFor(kMissing));
    return false;
  }
  Glyph glyph;
  glyph.advance = drawn.advance;
  const bool placed = PlaceCell(drawn.width, &glyph);
  if (placed) Blit(drawn, glyph);
  glyphs_.emplace(c, placed ? glyph : GlyphFor(kMissing));
  return placed;
}

void FontAtlas::Blit(const RasterGlyph& drawn, const Glyph& glyph) {
  for (int row = 0; row < drawn.rows && drawn.top + row < lineHeight_; ++row) {
    if (drawn.top + row < 0) continue;
    std::copy_n(&drawn.argb[static_cast<std::size_t>(row) * drawn.width], glyph.width,
                &pixels_[static_cast<std::size_t>(glyph.y + drawn.top + row) * atlasWidth_ + glyph.x]);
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
