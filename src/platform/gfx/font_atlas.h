// A font face rasterised once into a glyph atlas (white glyphs, coverage in alpha), with the
// advances the text layout needs. The face is looked up by name through fontconfig; a face that
// is not installed falls back to the system's monospace face.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/text_layout.h"

namespace platform::gfx {

class FontAtlas : public TextMetrics {
 public:
  static constexpr int kFirstGlyph = 32;
  static constexpr int kLastGlyph = 126;

  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // cell in the atlas
    int advance = 0;
  };

  // `height` is the cell height in pixels (ascent plus descent). Null when no face could be
  // found or rasterised.
  static std::unique_ptr<FontAtlas> Create(const char* faceName, int height);

  int LineHeight() const override { return lineHeight_; }
  int LineWidth(std::string_view line) const override;

  // The glyph drawn for a byte: printable ASCII as is, anything else as '?'.
  const Glyph& GlyphFor(unsigned char c) const;

  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  // ARGB pixels, top row first.
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  // The font file fontconfig picked for a face name (empty when none).
  static std::string ResolveFace(const char* faceName);

 private:
  int lineHeight_ = 0;
  int atlasWidth_ = 0;
  int atlasHeight_ = 0;
  Glyph glyphs_[kLastGlyph - kFirstGlyph + 1];
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform::gfx
