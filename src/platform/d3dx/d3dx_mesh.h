// The extension library's "mesh from .x": a loaded .x file as a device mesh (vertex and index
// buffers on the device, one subset per material) and a buffer of its material records.
#pragma once
#include <cstdint>

#include "platform/gfx/device.h"

namespace platform::gfx {

// Load options: vertex and index buffers in the managed pool.
constexpr std::uint32_t D3DXMESH_MANAGED = 0x220;

// One material record of a loaded mesh: the device material, then the texture file name exactly
// as the file stores it (null when the material names none). The name lives in the same buffer.
struct D3DXMATERIAL {
  D3DMATERIAL9 MatD3D;
  char* pTextureFilename;
};

// A block of memory handed out by the loader (here: the material records).
class D3DXBuffer : public Unknown {
 public:
  virtual void* GetBufferPointer() = 0;
  virtual std::uint32_t GetBufferSize() = 0;
};

// Indexed triangles on the device, sorted by material. The mesh keeps a reference to its device.
class D3DXMesh : public Unknown {
 public:
  // Binds the mesh's buffers and format and draws the triangles of material attribId (nothing
  // when the material has none).
  virtual HRESULT DrawSubset(std::uint32_t attribId) = 0;
  virtual std::uint32_t GetNumFaces() = 0;
  virtual std::uint32_t GetNumVertices() = 0;
  virtual std::uint32_t GetFVF() = 0;
  // The device buffers, with a reference for the caller.
  virtual HRESULT GetVertexBuffer(VertexBuffer** buffer) = 0;
  virtual HRESULT GetIndexBuffer(IndexBuffer** buffer) = 0;
};

// Loads the .x file (LoadMeshFromX's rules) onto the device. Vertices are packed in the file's
// own format (position, then normal, diffuse colour, one texture coordinate when the file has
// them); indices are 16-bit when every vertex can be addressed so, 32-bit otherwise. Buffers go
// to the managed pool whatever `options` says. Adjacency and effect instances are not produced:
// both must be null. On failure the outputs are left untouched and the result is negative.
HRESULT D3DXLoadMeshFromXA(const char* path, std::uint32_t options, Device* device, D3DXBuffer** adjacency,
                           D3DXBuffer** materials, D3DXBuffer** effectInstances, std::uint32_t* materialCount,
                           D3DXMesh** mesh);

}  // namespace platform::gfx
