// The debug font: face lookup with fallback, and an atlas whose metrics the layout can use.
#include <gtest/gtest.h>

#include "platform/gfx/font_atlas.h"

using platform::gfx::FontAtlas;

TEST(FontAtlas, MissingFaceFallsBackToMonospace) {
  EXPECT_FALSE(FontAtlas::ResolveFace("monospace").empty());
  EXPECT_EQ(FontAtlas::ResolveFace("no such face tarkvane"), FontAtlas::ResolveFace("monospace"));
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
  const auto& g = atlas->GlyphFor('M');
  bool inked = false;
  for (int y = g.y; y < g.y + g.height; ++y)
    for (int x = g.x; x < g.x + g.width; ++x) inked |= (atlas->Pixels()[y * atlas->AtlasWidth() + x] >> 24) > 128;
  EXPECT_TRUE(inked);
}
