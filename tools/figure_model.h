// The OpenGL test scene's figure: a small girl with long twin tails, about 2.4 units tall and
// centred on the origin, for the camera at (0, 1, 5).
#pragma once
#include "xfile_writer.h"

namespace gen {

// Texture bands of figure.tga, top to bottom: hair, skin, shirt, skirt, stockings.
constexpr int kFigureBands = 5;

XMesh BuildFigure();

}  // namespace gen
