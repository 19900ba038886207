// Runs of small draws that differ only in their world matrix (effect particles, sprites), kept
// on the CPU and handed to OpenGL as one indexed triangle list in world space. A run of one draw
// is kept as given, so that a lone draw reaches OpenGL exactly as it was asked for.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/d3d9_types.h"
#include "platform/gfx/fvf_layout.h"

namespace platform::gfx {

class GlDrawBatch {
 public:
  // Draws larger than this are not worth copying and go to OpenGL at once.
  static constexpr std::uint32_t kMaxVertices = 64;

  // Whether a draw may join a run: a triangle strip or list of untransformed positions, drawn
  // without lighting (normals would need the world matrix too) under an affine world matrix.
  static bool Accepts(D3DPRIMITIVETYPE type, std::uint32_t vertexCount, const FvfLayout& layout,
                      std::uint32_t stride, bool lighting, const D3DMATRIX& world);

  bool Empty() const { return draws_ == 0; }
  bool Single() const { return draws_ == 1; }
  // Adds a draw: `vertexCount` vertices `stride` bytes apart, copied now.
  void Add(const std::uint8_t* vertices, std::uint32_t stride, D3DPRIMITIVETYPE type, std::uint32_t vertexCount,
           const D3DMATRIX& world);
  void Clear();

  // A run of one draw: its vertices, primitive type, vertex count and world matrix as given.
  const std::uint8_t* SingleVertices() const { return first_.data(); }
  D3DPRIMITIVETYPE SingleType() const { return firstType_; }
  std::uint32_t SingleCount() const { return firstCount_; }
  const D3DMATRIX& SingleWorld() const { return firstWorld_; }
  // A longer run: every draw's vertices with world-space positions and the indices of its
  // triangles, to be drawn as one indexed list under an identity world matrix.
  const std::uint8_t* Vertices() const { return vertices_.data(); }
  const std::uint32_t* Indices() const { return indices_.data(); }
  std::uint32_t IndexCount() const { return static_cast<std::uint32_t>(indices_.size()); }
  std::uint32_t Stride() const { return stride_; }

 private:
  void AppendDraw(const std::uint8_t* vertices, D3DPRIMITIVETYPE type, std::uint32_t vertexCount,
                  const D3DMATRIX& world);
  void AppendVertex(const std::uint8_t* vertex, const D3DMATRIX& world);

  int draws_ = 0;
  std::uint32_t stride_ = 0;
  std::vector<std::uint8_t> first_;
  D3DPRIMITIVETYPE firstType_ = 0;
  std::uint32_t firstCount_ = 0;
  D3DMATRIX firstWorld_{};
  std::vector<std::uint8_t> vertices_;
  std::vector<std::uint32_t> indices_;
};

}  // namespace platform::gfx
