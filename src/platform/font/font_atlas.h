// A glyph atlas (white glyphs, coverage in alpha) that grows as text needs it: the named face
// draws the characters it has, a face that covers Japanese draws the ones it lacks, and anything
// neither has (or malformed UTF-8) draws as '?'.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/font/text_layout.h"

namespace platform::gfx {

class GlyphFaces;
struct RasterGlyph;

class FontAtlas : public TextMetrics {
 public:
  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // cell in the atlas
    int advance = 0;
  };

  // `height` is the cell height in pixels (ascent plus descent). The printable ASCII characters
  // are rasterised at once. Null when no face could be found or opened.
  static std::unique_ptr<FontAtlas> Create(const char* faceName, int height);
  ~FontAtlas() override;

  int LineHeight() const override { return lineHeight_; }
  // The sum of the advances of the line's characters; '\r' counts as nothing.
  int LineWidth(std::string_view line) const override;

  // Rasterises the characters of the UTF-8 `text` that the atlas does not hold yet. True when
  // any were added: the pixels changed and the atlas may have grown taller.
  bool AddGlyphs(std::string_view text);

  // The glyph of a character; '?' for characters not added, control characters and
  // kInvalidCodePoint.
  const Glyph& GlyphFor(char32_t codePoint) const;

  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  // ARGB pixels, top row first.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  FontAtlas();
  bool Add(char32_t codePoint);
  bool PlaceCell(int width, Glyph* glyph);
  void Blit(const RasterGlyph& drawn, const Glyph& glyph);

  std::unique_ptr<GlyphFaces> faces_;
  int lineHeight_ = 0;
  int atlasWidth_ = 0;
  int atlasHeight_ = 0;
  int penX_ = 0, penY_ = 0;  // where the next cell goes
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform::gfx
