// The vertex-buffer factory: the renderer kind decides the form.
#include "render/vertex_buffer.h"

#include "app/manager.h"
#include "render/vertex_buffer_dx9.h"

VertexBuffer* VertexBuffer::CreateBuffer() {
  // Kind 1 has no buffers; the OpenGL back-end (kind 2) has no buffer classes either.
  const RendererKind* kind = Manager::GetRendererKind();
  if (!kind || *kind != 0) return nullptr;
  return new VertexBufferDX9();
}
