// Texture classes by renderer kind, for the registry.
#include "render/texture_factory.h"

#include "app/manager.h"
#include "render/texture_registry.h"
#include "render/texturedx9_interface.h"
#include "render/texturegl_interface.h"

namespace {

constexpr std::int32_t kRendererDX9 = 0;
constexpr std::int32_t kRendererOpenGL = 2;
constexpr std::int32_t kNoRenderer = -1;

}  // namespace

std::int32_t CurrentRendererKind() {
  const RendererKind* kind = Manager::GetRendererKind();
  return kind ? *kind : kNoRenderer;
}

TextureInterface* CreateTextureOfKind(std::int32_t kind) {
  if (kind == kRendererDX9) return new TextureDX9Interface;
  if (kind == kRendererOpenGL) return new TextureGLInterface;
  return nullptr;
}

TextureSource DefaultTextureSource() { return {CurrentRendererKind, CreateTextureOfKind}; }
