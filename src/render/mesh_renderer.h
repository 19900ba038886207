// The mesh renderers: each holds the addresses of its owner's resource pointers and world matrix
// and, on Draw, hands the resources current at that moment to the registered rendering order.
// None of them owns what it points to, so an owner may replace a resource at any time.
#pragma once
#include "render/index_buffer.h"
#include "render/matrix.h"
#include "render/mesh3d_object.h"
#include "render/render_interface.h"
#include "render/texture_interface.h"
#include "render/vertex_buffer.h"

// A textured triangle strip: RenderingOrder::DrawStrip.
class MeshRenderer : public RenderInterface {
 public:
  // world may be null: the draw then keeps the device's world transform.
  MeshRenderer(VertexBuffer** vertexBuffer, TextureInterface** texture, const Matrix* world)
      : vertexBuffer_(vertexBuffer), texture_(texture), world_(world) {}
  static MeshRenderer* Create(VertexBuffer** vertexBuffer, TextureInterface** texture, const Matrix* world) {
    return new MeshRenderer(vertexBuffer, texture, world);
  }
  void Draw() override;

 private:
  VertexBuffer** vertexBuffer_;
  TextureInterface** texture_;
  const Matrix* world_;
};

// A loaded .x mesh: RenderingOrder::DrawMesh.
class MeshRenderer3D : public RenderInterface {
 public:
  // world must be given.
  MeshRenderer3D(Mesh3DObject** mesh, const Matrix* world) : mesh_(mesh), world_(world) {}
  static MeshRenderer3D* Create(Mesh3DObject** mesh, const Matrix* world) { return new MeshRenderer3D(mesh, world); }
  void Draw() override;

 private:
  Mesh3DObject** mesh_;
  const Matrix* world_;
};

// An indexed, textured triangle strip: RenderingOrder::DrawIndexedStrip.
class MeshRendererEX : public RenderInterface {
 public:
  // world may be null: the draw then keeps the device's world transform.
  MeshRendererEX(VertexBuffer** vertexBuffer, IndexBuffer** indexBuffer, TextureInterface** texture,
                 const Matrix* world)
      : vertexBuffer_(vertexBuffer), indexBuffer_(indexBuffer), texture_(texture), world_(world) {}
  static MeshRendererEX* Create(VertexBuffer** vertexBuffer, IndexBuffer** indexBuffer, TextureInterface** texture,
                                const Matrix* world) {
    return new MeshRendererEX(vertexBuffer, indexBuffer, texture, world);
  }
  void Draw() override;

 private:
  VertexBuffer** vertexBuffer_;
  IndexBuffer** indexBuffer_;
  TextureInterface** texture_;
  const Matrix* world_;
};
