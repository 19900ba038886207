// Texture classes by renderer kind, for the registry.
#include "render/texture_factory.h"

#include "render/texture_registry.h"
#include "render/texturegl_interface.h"

namespace {

constexpr std::int32_t kRendererOpenGL = 2;
constexpr std::int32_t kNoRenderer = -1;

}  // namespace

// No render system has published its kind yet, so no texture class applies.
std::int32_t CurrentRendererKind() { return kNoRenderer; }

TextureInterface* CreateTextureOfKind(std::int32_t kind) {
  if (kind == kRendererOpenGL) return new TextureGLInterface;
  return nullptr;
}

TextureSource DefaultTextureSource() { return {CurrentRendererKind, CreateTextureOfKind}; }
