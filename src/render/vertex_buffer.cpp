// The vertex-buffer factory: the renderer kind decides the form.
#include "render/vertex_buffer.h"

#include "render/render_context.h"
#include "render/device/vertex_buffer_dx9.h"

VertexBuffer* VertexBuffer::CreateBuffer() {
  // The OpenGL back-end has no buffer classes, and the unserved Direct3D 9 kind no buffers.
  if (RenderContext::CurrentKind() != kRendererDX9) return nullptr;
  return new VertexBufferDX9();
}
