// Flexible vertex format decoding: position, normal, point size, diffuse, specular, texture
// coordinates, in that order with no gaps.
#include "platform/gfx/fvf_layout.h"

namespace platform::gfx {
namespace {

constexpr std::uint32_t kXYZW = 0x4002;

// Floats in the position element (with blend weights) and floats drawn as position.
void PositionOf(std::uint32_t fvf, int& floats, int& drawn) {
  const std::uint32_t position = fvf & D3DFVF_POSITION_MASK;
  if (position == D3DFVF_XYZRHW || position == kXYZW) {
    floats = drawn = 4;
    return;
  }
  if (position == 0) {
    floats = drawn = 0;
    return;
  }
  // XYZ (0x2) and XYZB1..XYZB5 (0x6..0xE): three floats and 0..5 blend weights.
  floats = 3 + static_cast<int>((position - D3DFVF_XYZ) / 2);
  drawn = 3;
}

int TexCoordFloats(std::uint32_t fvf, int index) {
  static constexpr int kSizes[4] = {2, 3, 4, 1};
  return kSizes[(fvf >> (16 + 2 * index)) & 3];
}

}  // namespace

FvfLayout LayoutOf(std::uint32_t fvf) {
  FvfLayout layout;
  int positionFloats = 0;
  PositionOf(fvf, positionFloats, layout.positionSize);
  layout.pretransformed = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
  int offset = positionFloats * 4;
  if (fvf & D3DFVF_NORMAL) {
    layout.normalOffset = offset;
    offset += 12;
  }
  if (fvf & D3DFVF_PSIZE) offset += 4;
  if (fvf & D3DFVF_DIFFUSE) {
    layout.diffuseOffset = offset;
    offset += 4;
  }
  if (fvf & D3DFVF_SPECULAR) {
    layout.specularOffset = offset;
    offset += 4;
  }
  layout.texCoordCount = static_cast<int>((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
  if (layout.texCoordCount > FvfLayout::kMaxTexCoords) layout.texCoordCount = FvfLayout::kMaxTexCoords;
  for (int i = 0; i < layout.texCoordCount; ++i) {
    layout.texCoordOffset[i] = offset;
    layout.texCoordSize[i] = TexCoordFloats(fvf, i);
    offset += layout.texCoordSize[i] * 4;
  }
  layout.stride = static_cast<std::uint32_t>(offset);
  return layout;
}

std::uint32_t VertexCountOf(D3DPRIMITIVETYPE type, std::uint32_t primitives) {
  switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return primitives * 2;
    case D3DPT_LINESTRIP: return primitives + 1;
    case D3DPT_TRIANGLELIST: return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2;
    default: return 0;
  }
}

}  // namespace platform::gfx
