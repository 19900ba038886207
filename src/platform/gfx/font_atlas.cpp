// Rasterisation with SDL_ttf, face lookup with fontconfig.
#include "platform/gfx/font_atlas.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <string>

#include "platform/log.h"

namespace platform::gfx {
namespace {

// The width is fixed; only the atlas height grows with the number of glyph rows.
constexpr int kAtlasWidth = 512;
// A one-pixel gap is left after each cell, both across and down.
constexpr int kPadding = 1;

// The file of the best match for `pattern`, and whether its family is the one asked for.
std::string MatchFile(const char* pattern, std::string* family) {
  // The face name is parsed as a fontconfig pattern, not taken as a literal family.
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!query) return {};
  // Config and default substitutions are applied to the query before matching.
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, query, &result);
  FcPatternDestroy(query);
  if (!match) return {};
  std::string file;
  FcChar8* value = nullptr;
  // The strings belong to match, so they are copied into std::string before match is destroyed
  // below.
  if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<const char*>(value);
  if (family && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) {
    *family = reinterpret_cast<const char*>(value);
  }
  FcPatternDestroy(match);
  return file;
}

// Case-insensitive, so "dejavu sans" matches a family reported as "DejaVu Sans".
bool SameFamily(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

bool EnsureTtf() { return TTF_WasInit() || TTF_Init() == 0; }

// The largest point size whose cell height does not exceed `height`.
TTF_Font* OpenWithCellHeight(const std::string& file, int height) {
  // Counts down from `height` and keeps the first size whose font height fits. Sizes 4 and below
  // are never tried, and a failed open returns null at once. For example, if height is 16 and size
  // 16 reports a font height of 19 but size 14 reports 16, three fonts are opened.
  for (int size = height; size > 4; --size) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) return nullptr;
    if (TTF_FontHeight(font) <= height) return font;
    TTF_CloseFont(font);
  }
  return nullptr;
}

}  // namespace

std::string FontAtlas::ResolveFace(const char* faceName) {
  std::string family;
  std::string file = MatchFile(faceName, &family);
  // fontconfig always answers with something; only a real match of the family is that face.
  if (!file.empty() && SameFamily(family, faceName)) return file;
  // Empty when fontconfig has no monospace face either, which makes Create fail.
  return MatchFile("monospace", nullptr);
}

std::unique_ptr<FontAtlas> FontAtlas::Create(const char* faceName, int height) {
  const std::string file = ResolveFace(faceName);
  if (file.empty() || !EnsureTtf()) return nullptr;
  TTF_Font* font = OpenWithCellHeight(file, height);
  if (!font) {
    Log("font: cannot open %s: %s", file.c_str(), TTF_GetError());
    return nullptr;
  }
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  // The line height is the requested cell height, not the font's own height.
  atlas->lineHeight_ = height;
  // Place the glyph cells row by row, then rasterise into the sized atlas.
  int x = 0, y = 0;
  for (int c = kFirstGlyph; c <= kLastGlyph; ++c) {
    int advance = 0;
    // The advance comes from the glyph metrics, but the cell width comes from the rendered text
    // size, so the two can differ.
    TTF_GlyphMetrics(font, static_cast<Uint16>(c), nullptr, nullptr, nullptr, nullptr, &advance);
    int w = 0, h = 0;
    const char text[2] = {static_cast<char>(c), '\0'};
    TTF_SizeUTF8(font, text, &w, &h);
    // Wraps to a new row when the cell plus its gap would pass 512; each row is height plus
    // padding tall.
    if (x + w + kPadding > kAtlasWidth) {
      x = 0;
      y += height + kPadding;
    }
    atlas->glyphs_[c - kFirstGlyph] = Glyph{x, y, w, height, advance};
    x += w + kPadding;
  }
  atlas->atlasWidth_ = kAtlasWidth;
  atlas->atlasHeight_ = 1;
  while (atlas->atlasHeight_ < y + height) atlas->atlasHeight_ *= 2;
  atlas->pixels_.assign(static_cast<std::size_t>(kAtlasWidth) * atlas->atlasHeight_, 0u);

  // Centres the glyphs vertically in a cell taller than the font. For example, a cell of 16 with a
  // font height of 13 gives a pad of 1.
  const int ascentPad = (height - TTF_FontHeight(font)) / 2;
  for (int c = kFirstGlyph; c <= kLastGlyph; ++c) {
    const Glyph& g = atlas->glyphs_[c - kFirstGlyph];
    const char text[2] = {static_cast<char>(c), '\0'};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    // A glyph that fails to render or convert leaves its cell at zero, which is fully transparent.
    if (!rendered) continue;
    // The conversion lets each row be copied as 32-bit ARGB words.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) continue;
    // Rows are clipped to the cell height after the pad, and columns to the cell width.
    for (int row = 0; row < argb->h && ascentPad + row < height; ++row) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
      std::uint32_t* dst = &atlas->pixels_[static_cast<std::size_t>(g.y + ascentPad + row) * kAtlasWidth + g.x];
      for (int col = 0; col < argb->w && col < g.width; ++col) dst[col] = src[col];
    }
    SDL_FreeSurface(argb);
  }
  TTF_CloseFont(font);
  return atlas;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(unsigned char c) const {
  // Out-of-range bytes become '?', which lies inside the glyph table.
  if (c < kFirstGlyph || c > kLastGlyph) c = '?';
  return glyphs_[c - kFirstGlyph];
}

int FontAtlas::LineWidth(std::string_view line) const {
  int width = 0;
  for (unsigned char c : line) {
    // Carriage returns add no width; every other byte adds its glyph's advance, not its cell
    // width.
    if (c != '\r') width += GlyphFor(c).advance;
  }
  return width;
}

}  // namespace platform::gfx
