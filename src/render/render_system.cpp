// The renderer creation table and the renderer's lifetime.
#include "render/render_system.h"

#include "render/device/renderer_dx9.h"
#include "render/opengl/renderer_opengl.h"

const RenderSystem::RendererFactory RenderSystem::kCreators[kKindCount] = {
    /* kRendererDX9 */ RendererDX9::Create,
    /* kRendererDX9Unserved */ RendererDX9::Create,
    /* kRendererOpenGL */ RendererOpenGL::Create,
};

RenderSystem* RenderSystem::Create(const RendererKind& kind) { return new RenderSystem(kind); }

void RenderSystem::CreateRenderer() {
  // A kind outside the table has no renderer.
  if (kind_ < 0 || kind_ >= kKindCount) return;
  renderer_.reset(kCreators[kind_]());
}

void RenderSystem::Release() { renderer_.reset(); }
