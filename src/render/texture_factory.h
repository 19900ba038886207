// The engine's texture source: the current renderer kind and the texture class of each kind.
#pragma once
#include <cstdint>

class TextureInterface;

// The renderer kind the manager took from its render system; -1 (no kind) without a manager.
std::int32_t CurrentRendererKind();

// A new empty texture for the kind: Direct3D 9 (0) makes a TextureDX9Interface, OpenGL (2) a
// TextureGLInterface; kinds without a texture class give none.
TextureInterface* CreateTextureOfKind(std::int32_t kind);
