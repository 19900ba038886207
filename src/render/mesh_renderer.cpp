// Each renderer reads its owner's pointers at the moment of the draw.
#include "render/mesh_renderer.h"

#include "render/rendering_order.h"

void MeshRenderer::Draw() {
  RenderingOrder* order = RenderingOrder::Get();
  if (order) order->DrawStrip(*vertexBuffer_, *texture_, world_);
}

void MeshRenderer3D::Draw() {
  RenderingOrder* order = RenderingOrder::Get();
  if (order) order->DrawMesh(*mesh_, world_);
}

void MeshRendererEX::Draw() {
  RenderingOrder* order = RenderingOrder::Get();
  if (order) order->DrawIndexedStrip(*vertexBuffer_, *indexBuffer_, *texture_, world_);
}
