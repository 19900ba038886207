// The terrain with relief: 10 x 10 blocks of 10 units centred on the origin, vertex heights
// from a fixed table, textured from the registry and drawn as one indexed strip through a mesh
// renderer. A copy of the vertex positions answers height queries without the device.
#pragma once
#include <cstdint>
#include <vector>

#include "math/vector3.h"
#include "render/matrix.h"

class MeshRendererEX;
class VertexBuffer;
class IndexBuffer;
class TextureInterface;

class CMeshField {
 public:
  static CMeshField* Create();

  // Sizes, buffers, texture, geometry and renderer; stops at the first buffer that cannot be
  // created.
  void Init();
  // Fills the vertex buffer, the positions copy and the index buffer; nothing without buffers.
  void MakeVertex();
  // Resets the world matrix.
  void Update();
  void Draw();
  // Frees the positions copy and releases buffers, texture and renderer.
  void Uninit();

  // The ground height under the position's x and z, or its own y off the field. Each block is
  // split along its north-east to south-west diagonal; a point on an edge belongs to the first
  // triangle, then block, that holds it.
  float GetHeight(Vector3 position) const;
  // The same query with the second triangle's plane taken from its south-west corner's edges;
  // the heights are the same.
  float GetHeight2(Vector3 position) const;

  std::int32_t GetVertexCount() const { return (nx_ + 1) * (nz_ + 1); }
  const Vector3& GetPosition(int row, int column) const { return positions_[Vertex(row, column)]; }

 private:
  CMeshField() = default;
  int Vertex(int row, int column) const { return row * (nx_ + 1) + column; }
  Vector3 NormalAt(int row, int column) const;
  void WriteIndices();
  float Height(const Vector3& position, bool secondEntry) const;

  MeshRendererEX* renderer_ = nullptr;
  VertexBuffer* vertexBuffer_ = nullptr;
  IndexBuffer* indexBuffer_ = nullptr;
  TextureInterface* texture_ = nullptr;
  std::int32_t nx_ = 0;
  std::int32_t nz_ = 0;
  std::int32_t blockSize_ = 0;
  Matrix world_;
  std::vector<Vector3> positions_;
};
