// The engine's texture source: the current renderer kind and the texture class of each kind.
#pragma once
#include "render/renderer.h"

class TextureInterface;

// A new empty texture for the kind: Direct3D 9 makes a TextureDX9Interface, OpenGL a
// TextureGLInterface; kinds without a texture class give none.
TextureInterface* CreateTextureOfKind(RendererKind kind);
