// The engine's texture source: the current renderer kind and the texture class of each kind.
#pragma once
#include <cstdint>

class TextureInterface;

// The renderer kind the manager took from its render system.
std::int32_t CurrentRendererKind();

// A new empty texture for the kind: OpenGL (2) makes a TextureGLInterface; kinds without a
// texture class give none.
TextureInterface* CreateTextureOfKind(std::int32_t kind);
