// The registered rendering order; the abstract form draws nothing.
#include "render/rendering_order.h"

#include "render/device/rendering_order_dx9.h"

// Set by the first constructor and cleared by that object's destructor.
RenderingOrder* RenderingOrder::instance_ = nullptr;

RenderingOrder::RenderingOrder() {
  if (!instance_) instance_ = this;
}

RenderingOrder::~RenderingOrder() {
  if (instance_ == this) instance_ = nullptr;
}

RenderingOrder* RenderingOrder::CreateDX9() {
  // The new object is kept only through instance_, which its base constructor sets.
  if (!instance_) new RenderingOrderDX9();
  return instance_;
}

RenderingOrder* RenderingOrder::Get() { return instance_; }

// The destructor clears instance_, so a second call deletes null and does nothing.
void RenderingOrder::ReleaseOrder() { delete instance_; }

// The base forms ignore their arguments, so an order without a back-end form draws nothing.
void RenderingOrder::DrawStrip(VertexBuffer*, TextureInterface*, const Matrix*) {}
void RenderingOrder::DrawList(VertexBuffer*, TextureInterface*, const Matrix*) {}
void RenderingOrder::DrawFan(VertexBuffer*, TextureInterface*, const Matrix*) {}
void RenderingOrder::DrawMesh(Mesh3DObject*, const Matrix*) {}
void RenderingOrder::DrawIndexedStrip(VertexBuffer*, IndexBuffer*, TextureInterface*, const Matrix*) {}
