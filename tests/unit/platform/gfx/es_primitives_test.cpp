// Primitives rewritten for ES: flat-shaded primitives put their first vertex last and keep their
// winding; wireframe and point fill become edges and corners.
#include "platform/gfx/gl/shader/es_primitives.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::gfx::RewriteForEs;

struct Case {
  const char* name;
  D3DPRIMITIVETYPE type;
  std::uint32_t fill;
  std::uint32_t shade;
  std::vector<std::uint32_t> vertices;
  D3DPRIMITIVETYPE expectedType;
  std::vector<std::uint32_t> expected;
};

TEST(EsPrimitives, RewritesEachPrimitiveAsTheDeviceDrawsIt) {
  const std::vector<Case> cases = {
      {"flat list", D3DPT_TRIANGLELIST, D3DFILL_SOLID, D3DSHADE_FLAT, {10, 11, 12, 20, 21, 22}, D3DPT_TRIANGLELIST,
       {11, 12, 10, 21, 22, 20}},
      // Strip triangles 0 and 2 are wound 0-1-2, triangle 1 the other way: 1-3-2 read from vertex 1.
      {"flat strip", D3DPT_TRIANGLESTRIP, D3DFILL_SOLID, D3DSHADE_FLAT, {0, 1, 2, 3, 4}, D3DPT_TRIANGLELIST,
       {1, 2, 0, 3, 2, 1, 3, 4, 2}},
      // A fan's triangle takes its colour from its second vertex.
      {"flat fan", D3DPT_TRIANGLEFAN, D3DFILL_SOLID, D3DSHADE_FLAT, {0, 1, 2, 3}, D3DPT_TRIANGLELIST,
       {2, 0, 1, 3, 0, 2}},
      {"flat line strip", D3DPT_LINESTRIP, D3DFILL_SOLID, D3DSHADE_FLAT, {5, 6, 7}, D3DPT_LINELIST, {6, 5, 7, 6}},
      {"wireframe list", D3DPT_TRIANGLELIST, D3DFILL_WIREFRAME, 2, {0, 1, 2}, D3DPT_LINELIST, {0, 1, 1, 2, 2, 0}},
      {"point fill strip", D3DPT_TRIANGLESTRIP, D3DFILL_POINT, 2, {0, 1, 2, 3}, D3DPT_POINTLIST,
       {0, 1, 2, 1, 3, 2}},
      {"points stay", D3DPT_POINTLIST, D3DFILL_WIREFRAME, D3DSHADE_FLAT, {4, 5}, D3DPT_POINTLIST, {4, 5}},
      {"a partial triangle draws nothing", D3DPT_TRIANGLELIST, D3DFILL_SOLID, D3DSHADE_FLAT, {0, 1}, D3DPT_TRIANGLELIST,
       {}},
  };
  std::vector<std::uint32_t> out = {99};
  for (const Case& c : cases) {
    const D3DPRIMITIVETYPE type =
        RewriteForEs(c.type, c.fill, c.shade, c.vertices.data(), static_cast<std::uint32_t>(c.vertices.size()), &out);
    EXPECT_EQ(type, c.expectedType) << c.name;
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

}  // namespace
