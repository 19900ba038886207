// The title world's ground: a grid of square blocks in the x-z plane with one copy of the ground
// texture per block, built once in device buffers and drawn as one indexed triangle strip.
#pragma once
#include <cstdint>

#include "math/vector3.h"
#include "platform/gfx/device.h"

struct VERTEX_3D;

class CField {
 public:
  // The height table's size bounds a field to this many blocks per axis.
  static constexpr int kMaxBlocks = 10;

  CField();

  // Loads the ground texture (a missing one leaves the field untextured), sets the default 10 x 10
  // blocks of 50 units, derives the corner and the counts, and builds the buffers.
  HRESULT Init();
  // Creates and fills the vertex and index buffers; E_FAIL when one cannot be created or filled
  // (neither is kept then), or when the counts do not describe a grid of 1 to kMaxBlocks blocks
  // per axis.
  HRESULT MakeVertex(platform::gfx::Device* device);
  // Draws the strip with the world at the identity; nothing while a buffer is missing or the counts
  // no longer fit the buffers.
  void Draw();
  // Releases the buffers and the texture and forgets the heights; safe to repeat.
  void Uninit();

  // The ground height under the position's x and z, on the same two triangles per block the strip
  // draws (split along the block's diagonal from its far-left to its near-right corner; a point on
  // that diagonal takes the near-left triangle; on an edge between blocks both give the same
  // height). Off the field, or before the geometry is built: 0. Reads the positions kept from the
  // build: no lock, no allocation.
  float GetHeight(const Vector3& position) const;

  // Blocks along x and z; y stays 0.
  void SetBlockCount(const float& x, const float& z) { blockCount_ = Vector3(x, 0.0f, z); }
  Vector3* GetBlockCount() { return &blockCount_; }
  void SetBlockSize(const Vector3& size) { blockSize_ = size; }
  Vector3* GetBlockSize() { return &blockSize_; }
  // Vertex row 0, column 0: the corner at the smallest x and the largest z.
  void SetCorner(const Vector3& corner) { corner_ = corner; }
  Vector3* GetCorner() { return &corner_; }
  void SetVertexCount(const std::int32_t& count) { vertexCount_ = count; }
  std::int32_t* GetVertexCount() { return &vertexCount_; }
  void SetPrimitiveCount(const std::int32_t& count) { primitiveCount_ = count; }
  std::int32_t* GetPrimitiveCount() { return &primitiveCount_; }
  void SetIndexCount(const std::int32_t& count) { indexCount_ = count; }
  std::int32_t* GetIndexCount() { return &indexCount_; }
  void SetExtentRadius(const float& radius) { extentRadius_ = radius; }
  float* GetExtentRadius() { return &extentRadius_; }
  void SetExtentAngle(const float& angle) { extentAngle_ = angle; }
  float* GetExtentAngle() { return &extentAngle_; }

 private:
  static constexpr int kMaxVertices = (kMaxBlocks + 1) * (kMaxBlocks + 1);

  bool DescribesGrid(int nx, int nz) const;
  // Creates and fills both buffers; false at the first step that fails.
  bool BuildBuffers(platform::gfx::Device* device, int nx, int nz);
  void ReleaseBuffers();
  void WriteVertices(VERTEX_3D* vertices, int nx, int nz);
  bool WriteIndices(int nx, int nz);
  bool FitsBuffers() const;
  float TriangleHeight(const Vector3& p, int row, int column) const;

  platform::gfx::Texture* texture_;
  platform::gfx::VertexBuffer* vertexBuffer_;
  Vector3 blockCount_;
  Vector3 corner_;
  std::int32_t vertexCount_;
  std::int32_t primitiveCount_;
  std::int32_t indexCount_;
  Vector3 blockSize_;
  float extentRadius_;
  float extentAngle_;
  platform::gfx::IndexBuffer* indexBuffer_;
  // The positions last built, for height queries without locking the write-only buffer; the grid
  // they form has builtNx_ x builtNz_ blocks (0 until built).
  Vector3 positions_[kMaxVertices];
  int builtNx_;
  int builtNz_;
};
