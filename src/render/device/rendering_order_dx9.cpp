// Draw recipes on the Direct3D 9 device. Draws that would not make one whole primitive are left
// out, so a short buffer never asks the device to read past its end.
#include "render/device/rendering_order_dx9.h"

#include "render/device/mesh3d_object_dx9.h"
#include "render/device/renderer_dx9.h"

namespace {

// No world matrix keeps the transform the device has.
void SetWorld(platform::gfx::Device* device, const Matrix* world) {
  // With a null world, draws keep the world transform the device already holds.
  if (!world) return;
  const D3DMATRIX matrix = world->ToDevice();
  device->SetTransform(D3DTS_WORLD, &matrix);
}

// A null texture unbinds stage 0, so a previous draw's texture does not carry over.
void SetTexture(platform::gfx::Device* device, TextureInterface* texture) {
  if (texture) texture->Set();
  else device->SetTexture(0, nullptr);
}

// A list draws one triangle per three vertices (7 give 2); a strip or fan draws n - 2 (4 give 2).
// Below three vertices the count is 0 or negative, and every caller then skips the draw.
std::int32_t PrimitiveCount(D3DPRIMITIVETYPE type, std::int32_t vertices) {
  return type == D3DPT_TRIANGLELIST ? vertices / 3 : vertices - 2;
}

}  // namespace

void RenderingOrderDX9::DrawStrip(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world) {
  DrawVertices(D3DPT_TRIANGLESTRIP, vertexBuffer, texture, world);
}

void RenderingOrderDX9::DrawList(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world) {
  DrawVertices(D3DPT_TRIANGLELIST, vertexBuffer, texture, world);
}

void RenderingOrderDX9::DrawFan(VertexBuffer* vertexBuffer, TextureInterface* texture, const Matrix* world) {
  DrawVertices(D3DPT_TRIANGLEFAN, vertexBuffer, texture, world);
}

void RenderingOrderDX9::DrawVertices(D3DPRIMITIVETYPE type, VertexBuffer* vertexBuffer, TextureInterface* texture,
                                     const Matrix* world) {
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device || !vertexBuffer) return;
  SetWorld(device, world);
  vertexBuffer->Set();
  SetTexture(device, texture);
  // The count is read from the buffer just bound, and drawing starts at its first vertex.
  const std::int32_t primitives = PrimitiveCount(type, vertexBuffer->GetCount());
  if (primitives > 0) device->DrawPrimitive(type, 0, static_cast<std::uint32_t>(primitives));
}

void RenderingOrderDX9::DrawMesh(Mesh3DObject* mesh, const Matrix* world) {
  platform::gfx::Device* device = GetDeviceDX9();
  auto* loaded = dynamic_cast<Mesh3DObjectDX9*>(mesh);
  // A mesh of another back-end, or one whose Load has not succeeded, draws nothing.
  if (!device || !loaded || !loaded->GetMesh()) return;
  SetWorld(device, world);
  D3DMATERIAL9 saved{};
  // The device's material is saved first, since each subset overwrites it.
  device->GetMaterial(&saved);
  const platform::gfx::D3DXMATERIAL* materials = loaded->GetMaterials();
  for (std::uint32_t i = 0; i < loaded->GetMaterialCount(); ++i) {
    // D3DX loading numbers subsets by material index, so record i and subset i belong together.
    device->SetMaterial(&materials[i].MatD3D);
    SetTexture(device, loaded->GetTexture(i));
    loaded->GetMesh()->DrawSubset(i);
  }
  device->SetMaterial(&saved);
}

void RenderingOrderDX9::DrawIndexedStrip(VertexBuffer* vertexBuffer, IndexBuffer* indexBuffer,
                                         TextureInterface* texture, const Matrix* world) {
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device || !vertexBuffer || !indexBuffer) return;
  SetWorld(device, world);
  SetTexture(device, texture);
  vertexBuffer->Set();
  indexBuffer->Set();
  // The count comes from the indices, not the vertices; six indices draw four triangles.
  const std::int32_t primitives = PrimitiveCount(D3DPT_TRIANGLESTRIP, indexBuffer->GetCount());
  if (primitives <= 0) return;
  // Base vertex 0, minimum index 0 and the whole vertex count tell the device which range the
  // indices may address; drawing starts at index 0.
  device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, static_cast<std::uint32_t>(vertexBuffer->GetCount()), 0,
                               static_cast<std::uint32_t>(primitives));
}
