// The engine's single draw dispatcher: drawable resources are handed to the one registered
// rendering order, whose back-end form sets the world transform, binds them and draws with a
// fixed recipe. It changes no render states.
#pragma once
#include "render/index_buffer.h"
#include "render/matrix.h"
#include "render/mesh3d_object.h"
#include "render/texture_interface.h"
#include "render/vertex_buffer.h"

class RenderingOrder {
 public:
  // The first order constructed registers itself; later ones do not replace it.
  RenderingOrder();
  // An order that is deleted stops being the registered one.
  virtual ~RenderingOrder();
  RenderingOrder(const RenderingOrder&) = delete;
  RenderingOrder& operator=(const RenderingOrder&) = delete;

  // Makes the Direct3D 9 order, which registers itself, and returns the registered order. While
  // one is registered no other is made: it could never be reached.
  static RenderingOrder* CreateDX9();
  static RenderingOrder* Get();
  // Deletes the registered order; Get then answers none.
  static void ReleaseOrder();

  // A null world keeps the device's world transform. A null texture unbinds stage 0.
  virtual void DrawStrip(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world);
  virtual void DrawList(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world);
  virtual void DrawFan(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world);
  // world must be given. A mesh that holds nothing is not drawn.
  virtual void DrawMesh(Mesh3DObject* mesh, const Matrix* world);
  virtual void DrawIndexedStrip(VertexBuffer* vertexBuffer, IndexBuffer* indexBuffer, TextureInterface* texture,
                                const Matrix* world);

 private:
  static RenderingOrder* instance_;
};
