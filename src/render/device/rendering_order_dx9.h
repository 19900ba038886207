// The Direct3D 9 rendering order: the five draw recipes on the device of GetDeviceDX9.
#pragma once
#include "platform/gfx/d3d9_types.h"
#include "render/rendering_order.h"

class RenderingOrderDX9 : public RenderingOrder {
 public:
  // n vertices draw n - 2 strip triangles.
  void DrawStrip(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world) override;
  // n vertices draw n / 3 triangles (leftover vertices are ignored).
  void DrawList(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world) override;
  // n vertices draw n - 2 fan triangles.
  void DrawFan(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world) override;
  // Each material in turn (material record, its texture, its subset); the device's material is
  // restored afterwards, the last subset's texture stays bound.
  void DrawMesh(Mesh3DObject* mesh, const Matrix* world) override;
  // m indices draw m - 2 strip triangles over the whole vertex buffer.
  void DrawIndexedStrip(VertexBuffer* vertexBuffer, IndexBuffer* indexBuffer, TextureInterface* texture,
                        const Matrix* world) override;

 private:
  static void DrawVertices(D3DPRIMITIVETYPE type, VertexBuffer* vertexBuffer, TextureInterface* texture,
                           const Matrix* world);
};
