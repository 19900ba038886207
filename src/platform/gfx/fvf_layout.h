// Where each element of a flexible-vertex-format vertex lies, and how many vertices a draw of
// n primitives reads.
#pragma once
#include <array>
#include <cstdint>

#include "platform/gfx/d3d9_types.h"

namespace platform::gfx {

struct FvfLayout {
  static constexpr int kMaxTexCoords = 8;
  std::uint32_t stride = 0;
  int positionSize = 0;         // floats handed to the rasteriser as position (0: none)
  bool pretransformed = false;  // XYZRHW: screen pixels, no transform or lighting
  int normalOffset = -1;        // byte offsets, -1 when absent
  int diffuseOffset = -1;
  int specularOffset = -1;
  int texCoordCount = 0;
  std::array<int, kMaxTexCoords> texCoordOffset{};
  std::array<int, kMaxTexCoords> texCoordSize{};
};

FvfLayout LayoutOf(std::uint32_t fvf);

// Vertices (or indices) read by `primitives` primitives of `type`; 0 for an unknown type.
std::uint32_t VertexCountOf(D3DPRIMITIVETYPE type, std::uint32_t primitives);

}  // namespace platform::gfx
