// The debug font: face lookup with fallback, and an atlas that grows only when text brings
// characters it has not seen.
#include <gtest/gtest.h>

#include <vector>

#include "platform/font/font_face.h"
#include "platform/font/font_atlas.h"

using platform::gfx::FontAtlas;

namespace {

bool Inked(const FontAtlas& atlas, const FontAtlas::Glyph& g) {
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x)
      if ((atlas.Pixels()[y * atlas.AtlasWidth() + x] >> 24) > 128) return true;
  return false;
}

std::vector<std::uint32_t> CellTexels(const FontAtlas& atlas, const FontAtlas::Glyph& g) {
  std::vector<std::uint32_t> texels;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) texels.push_back(atlas.Pixels()[y * atlas.AtlasWidth() + x]);
  return texels;
}

bool SameCell(const FontAtlas::Glyph& a, const FontAtlas::Glyph& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

TEST(FontAtlas, MissingFaceFallsBackToMonospace) {
  EXPECT_FALSE(platform::ResolveFace("monospace").empty());
  EXPECT_EQ(platform::ResolveFace("no such face tarkvane"), platform::ResolveFace("monospace"));
}

TEST(FontAtlas, RasterisesPrintableGlyphsAtTheCellHeight) {
  auto atlas = FontAtlas::Create("terminal", 18);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(atlas->LineHeight(), 18);
  const int advance = atlas->GlyphFor('M').advance;
  EXPECT_GT(advance, 0);
  EXPECT_EQ(atlas->LineWidth("MM\r"), 2 * advance);
  EXPECT_EQ(&atlas->GlyphFor(0xE3), &atlas->GlyphFor('?'));  // outside ASCII draws '?'
  // Some coverage landed in the atlas inside the 'M' cell.
  EXPECT_TRUE(Inked(*atlas, atlas->GlyphFor('M')));
}

TEST(FontAtlas, AddsJapaneseGlyphsOnFirstUseAndKeepsThem) {
  auto atlas = FontAtlas::Create("terminal", 18);
  ASSERT_NE(atlas, nullptr);
  const FontAtlas::Glyph question = atlas->GlyphFor('?');
  EXPECT_EQ(atlas->LineWidth("終了"), 2 * question.advance);  // not in the atlas yet: '?'

  const std::vector<std::uint32_t> m = CellTexels(*atlas, atlas->GlyphFor('M'));
  EXPECT_TRUE(atlas->AddGlyphs("終了しますか？"));
  const FontAtlas::Glyph end = atlas->GlyphFor(U'終');
  EXPECT_FALSE(SameCell(end, question));
  EXPECT_TRUE(Inked(*atlas, end));
  EXPECT_GT(end.advance, question.advance);  // a full-width character
  EXPECT_EQ(atlas->LineWidth("終了\r"), end.advance + atlas->GlyphFor(U'了').advance);
  // Cells already placed keep their texels.
  EXPECT_EQ(CellTexels(*atlas, atlas->GlyphFor('M')), m);

  // Text already seen changes nothing.
  const std::vector<std::uint32_t> after = atlas->Pixels();
  EXPECT_FALSE(atlas->AddGlyphs("了終 M?"));
  EXPECT_EQ(atlas->Pixels(), after);
  EXPECT_TRUE(SameCell(atlas->GlyphFor(U'終'), end));

  // A character no face has, and malformed bytes, draw as '?' and are not looked up again.
  EXPECT_FALSE(atlas->AddGlyphs("\xF4\x8F\xBF\xBD\xFF\xE7\xB5"));
  EXPECT_TRUE(SameCell(atlas->GlyphFor(0x10FFFD), question));
  EXPECT_EQ(atlas->LineWidth("\xFF\xE7\xB5"), 2 * question.advance);
  EXPECT_EQ(atlas->Pixels(), after);
}
