// What billboards and interface sprites share: a four-vertex strip in a buffer of its own, its
// fixed colours, texture coordinates and normals, its texture, and an unlit draw.
#pragma once
#include "platform/gfx/device.h"
#include "render/matrix.h"

struct VERTEX_3D;

namespace view_quad {

constexpr int kVertices = 4;

// Shows a failed build step's code in a box ("ErrorCode : 0x..."); returns the code unchanged.
HRESULT Reported(HRESULT hr);

// Creates the write-only, managed buffer of four VERTEX_3D vertices. On failure shows the box
// with makeVertexText under "vertex buffer ERROR!!", leaves *buffer empty and returns E_FAIL.
HRESULT CreateBuffer(platform::gfx::VertexBuffer** buffer, const char* makeVertexText);

// Strip corners: top-left, top-right, bottom-left, bottom-right, all at depth z.
void WritePositions(VERTEX_3D* quad, float left, float right, float top, float bottom, float z);
void WriteTexCoords(VERTEX_3D* quad);
// Opaque white, so the texture shows its own colours.
void WriteColors(VERTEX_3D* quad);
void WriteNormals(VERTEX_3D* quad);

// Locks the buffer and writes the four vertices through the owner's setters, in the order
// positions, colours, texture coordinates, normals; E_FAIL without a buffer or a lock.
template <typename Owner>
HRESULT Fill(platform::gfx::VertexBuffer* buffer, Owner& owner) {
  VERTEX_3D* quad = nullptr;
  if (!buffer || FAILED(buffer->Lock(0, 0, reinterpret_cast<void**>(&quad), 0))) return E_FAIL;
  owner.SetVertexPositions(quad);
  owner.SetColors(quad);
  owner.SetTexCoords(quad);
  owner.SetNormals(quad);
  buffer->Unlock();
  return S_OK;
}

// Loads the texture file (a ".avi" file plays into it); on failure shows the warning box, leaves *texture empty and returns
// E_FAIL.
HRESULT LoadTexture(const char* path, platform::gfx::Texture** texture);

// Draws the strip with lighting off under this world matrix, then switches lighting on whatever
// it was before. Without a buffer nothing is drawn, but lighting still ends on.
void Draw(platform::gfx::VertexBuffer* buffer, platform::gfx::Texture* texture, const Matrix& world);

}  // namespace view_quad
