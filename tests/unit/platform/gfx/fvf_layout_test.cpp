// Where the device finds each element of the engine's vertex layouts, and how many vertices a
// draw reads.
#include <gtest/gtest.h>

#include "platform/gfx/fvf_layout.h"
#include "render/vertex_layouts.h"

// Offsets are bytes from a vertex's start, and -1 marks a missing element. In VERTEX_3D, three
// floats of position put the normal at 12, three more put the colour at 24, and four bytes of
// colour put the texture coordinates at 28.
TEST(FvfLayout, EngineLayouts) {
  struct Case {
    std::uint32_t fvf;
    std::uint32_t stride;
    int positionSize;
    bool pretransformed;
    int normal, diffuse, texCoords, texCoord0;
  } cases[] = {
      {FVF_VERTEX_3D, sizeof(VERTEX_3D), 3, false, 12, 24, 1, 28},
      {FVF_VERTEX_2D, sizeof(VERTEX_2D), 3, true, -1, 16, 1, 20},
      {FVF_VERTEX_LINE, sizeof(VERTEX_LINE), 3, false, -1, 12, 0, 0},
      {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, 32, 3, false, 12, -1, 1, 24},
  };
  for (const Case& c : cases) {
    const platform::gfx::FvfLayout layout = platform::gfx::LayoutOf(c.fvf);
    EXPECT_EQ(layout.stride, c.stride) << std::hex << c.fvf;
    EXPECT_EQ(layout.pretransformed, c.pretransformed) << std::hex << c.fvf;
    EXPECT_EQ(layout.normalOffset, c.normal) << std::hex << c.fvf;
    EXPECT_EQ(layout.diffuseOffset, c.diffuse) << std::hex << c.fvf;
    EXPECT_EQ(layout.texCoordCount, c.texCoords) << std::hex << c.fvf;
    // A texture offset is checked only when the layout has coordinates.
    if (c.texCoords) {
      EXPECT_EQ(layout.texCoordOffset[0], c.texCoord0) << std::hex << c.fvf;
    }
    EXPECT_EQ(offsetof(VERTEX_3D, diffuse), 24u);
  }
}

// Lists need 1, 2 or 3 vertices per primitive. A line strip needs one more than its primitives,
// and a triangle strip or fan two more. An unknown type reads none.
TEST(FvfLayout, VerticesPerDraw) {
  struct Case {
    D3DPRIMITIVETYPE type;
    std::uint32_t primitives, vertices;
  } cases[] = {
      {D3DPT_POINTLIST, 5, 5},     {D3DPT_LINELIST, 5, 10},     {D3DPT_LINESTRIP, 5, 6},
      {D3DPT_TRIANGLELIST, 5, 15}, {D3DPT_TRIANGLESTRIP, 2, 4}, {D3DPT_TRIANGLEFAN, 3, 5},
      {0, 3, 0},                   {7, 3, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::gfx::VertexCountOf(c.type, c.primitives), c.vertices) << c.type;
}
