// Font files found through fontconfig and opened with SDL_ttf: the one way the debug font and
// the dialog box come to their faces.
#pragma once
#include <SDL_ttf.h>

#include <string>

namespace platform {

// The font file of the face named `faceName`, or of the system's monospace face when that one
// is not installed; empty when fontconfig finds nothing at all.
std::string ResolveFace(const char* faceName);

// The font file of a face that covers Japanese; empty when none is installed.
std::string ResolveJapaneseFace();

// Opens `file` at the largest size whose line height fits in `height` pixels; null, with a log
// line, when SDL_ttf cannot open it.
TTF_Font* OpenFaceWithCellHeight(const std::string& file, int height);

}  // namespace platform
