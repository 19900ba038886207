// Texture classes by renderer kind, for the registry.
#include "render/texture_factory.h"

#include "render/render_context.h"
#include "render/texture_registry.h"
#include "render/device/texturedx9_interface.h"
#include "render/opengl/texturegl_interface.h"

TextureInterface* CreateTextureOfKind(RendererKind kind) {
  // kRendererDX9Unserved and every other kind fall through to null.
  if (kind == kRendererDX9) return new TextureDX9Interface;
  if (kind == kRendererOpenGL) return new TextureGLInterface;
  return nullptr;
}

// Pairs the kind query with the factory; the kind is read at each use, not now.
TextureSource DefaultTextureSource() { return {RenderContext::CurrentKind, CreateTextureOfKind}; }
