// Strips become separate indexed triangles with the strip's winding and first vertex kept;
// positions move to world space.
#include "platform/gfx/gl/gl_draw_batch.h"

#include <cstring>

namespace platform::gfx {

bool GlDrawBatch::Accepts(D3DPRIMITIVETYPE type, std::uint32_t vertexCount, const FvfLayout& layout,
                          std::uint32_t stride, bool lighting, const D3DMATRIX& world) {
  const bool affine = world._14 == 0.0f && world._24 == 0.0f && world._34 == 0.0f && world._44 == 1.0f;
  return (type == D3DPT_TRIANGLESTRIP || type == D3DPT_TRIANGLELIST) && vertexCount <= kMaxVertices &&
         !lighting && !layout.pretransformed && layout.positionSize == 3 && stride >= 3 * sizeof(float) && affine;
}

void GlDrawBatch::Add(const std::uint8_t* vertices, std::uint32_t stride, D3DPRIMITIVETYPE type,
                      std::uint32_t vertexCount, const D3DMATRIX& world) {
  if (draws_ == 0) {
    stride_ = stride;
    first_.assign(vertices, vertices + static_cast<std::size_t>(vertexCount) * stride);
    firstType_ = type;
    firstCount_ = vertexCount;
    firstWorld_ = world;
  } else {
    if (draws_ == 1) AppendDraw(first_.data(), firstType_, firstCount_, firstWorld_);
    AppendDraw(vertices, type, vertexCount, world);
  }
  ++draws_;
}

void GlDrawBatch::Clear() {
  draws_ = 0;
  first_.clear();
  vertices_.clear();
  indices_.clear();
}

void GlDrawBatch::AppendDraw(const std::uint8_t* vertices, D3DPRIMITIVETYPE type, std::uint32_t vertexCount,
                             const D3DMATRIX& world) {
  const auto base = static_cast<std::uint32_t>(vertices_.size() / stride_);
  for (std::uint32_t i = 0; i < vertexCount; ++i) AppendVertex(vertices + static_cast<std::size_t>(i) * stride_, world);
  if (type == D3DPT_TRIANGLELIST) {
    for (std::uint32_t i = 0; i + 2 < vertexCount; i += 3) indices_.insert(indices_.end(), {base + i, base + i + 1, base + i + 2});
    return;
  }
  // Strip triangle i is (i, i+1, i+2) when i is even and (i+1, i, i+2) when odd; the odd ones
  // are written as (i, i+2, i+1), the same turn, so that vertex i still comes first (flat
  // shading takes the first vertex).
  for (std::uint32_t i = 0; i + 2 < vertexCount; ++i) {
    const std::uint32_t v = base + i;
    if (i % 2 == 0) {
      indices_.insert(indices_.end(), {v, v + 1, v + 2});
    } else {
      indices_.insert(indices_.end(), {v, v + 2, v + 1});
    }
  }
}

void GlDrawBatch::AppendVertex(const std::uint8_t* vertex, const D3DMATRIX& world) {
  float p[3];
  std::memcpy(p, vertex, sizeof(p));
  const float moved[3] = {p[0] * world._11 + p[1] * world._21 + p[2] * world._31 + world._41,
                          p[0] * world._12 + p[1] * world._22 + p[2] * world._32 + world._42,
                          p[0] * world._13 + p[1] * world._23 + p[2] * world._33 + world._43};
  const std::size_t at = vertices_.size();
  vertices_.insert(vertices_.end(), vertex, vertex + stride_);
  std::memcpy(vertices_.data() + at, moved, sizeof(moved));
}

}  // namespace platform::gfx
