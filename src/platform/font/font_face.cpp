// fontconfig always answers a query with its best guess, so each lookup checks that the answer
// is what was asked for (the named family, a face that covers Japanese) before using it.
#include "platform/font/font_face.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <memory>

#include "platform/core/log.h"

namespace platform {
namespace {

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// Finds font files through fontconfig and opens them with SDL_ttf. BestMatch parses a pattern,
// applies the configuration and default substitutions, and returns fontconfig's closest face,
// which may not be the one asked for. ResolveFace therefore compares the match's family with the
// requested name, ignoring case, and falls back to the monospace match. ResolveJapaneseFace keeps
// its match only when the match's language set covers "ja". OpenFaceWithCellHeight initialises
// SDL_ttf on first use and steps the point size down until the face's line height fits the cell.
PatternPtr BestMatch(const char* pattern) {
  PatternPtr query(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)), FcPatternDestroy);
  if (!query) return {nullptr, FcPatternDestroy};
  FcConfigSubstitute(nullptr, query.get(), FcMatchPattern);
  FcDefaultSubstitute(query.get());
  FcResult result = FcResultNoMatch;
  return {FcFontMatch(nullptr, query.get(), &result), FcPatternDestroy};
}

std::string StringOf(const PatternPtr& match, const char* object) {
  FcChar8* value = nullptr;
  if (!match || FcPatternGetString(match.get(), object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

bool CoversLanguage(const PatternPtr& match, const char* language) {
  FcLangSet* languages = nullptr;
  if (!match || FcPatternGetLangSet(match.get(), FC_LANG, 0, &languages) != FcResultMatch) return false;
  return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(language)) != FcLangDifferentLang;
}

bool EnsureTtf() { return TTF_WasInit() || TTF_Init() == 0; }

}  // namespace

std::string ResolveFace(const char* faceName) {
  const PatternPtr match = BestMatch(faceName);
  if (strcasecmp(StringOf(match, FC_FAMILY).c_str(), faceName) == 0) return StringOf(match, FC_FILE);
  return StringOf(BestMatch("monospace"), FC_FILE);
}

std::string ResolveJapaneseFace() {
  const PatternPtr match = BestMatch("sans-serif:lang=ja");
  return CoversLanguage(match, "ja") ? StringOf(match, FC_FILE) : std::string();
}

TTF_Font* OpenFaceWithCellHeight(const std::string& file, int height) {
  if (!EnsureTtf()) {
    Log("font: %s", TTF_GetError());
    return nullptr;
  }
  // Sizes go down from `height` and stop above 4. For height 16, a face whose line height at 16
  // points is 19 is closed and retried at 15, 14 and so on until TTF_FontHeight is at most 16.
  for (int size = height; size > 4; --size) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) break;
    if (TTF_FontHeight(font) <= height) return font;
    TTF_CloseFont(font);
  }
  Log("font: cannot open %s at %d pixels: %s", file.c_str(), height, TTF_GetError());
  return nullptr;
}

}  // namespace platform
