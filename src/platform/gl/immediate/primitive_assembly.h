// glBegin's primitives as a core or ES context can draw them: quads, quad strips and polygons,
// which those contexts lack, become triangles; the other modes draw as they are.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/gl/gl_api.h"

namespace platform::gfx::immediate {

// One vertex as glVertex makes it: the position with the current normal, texture coordinate
// and colour.
struct ImmediateVertex {
  float position[4];
  float normal[3];
  float texcoord[4];
  float color[4];
};

struct AssembledPrimitives {
  GLenum mode;
  const ImmediateVertex* vertices;
  std::size_t count;
};

// What to draw for the vertices given between glBegin(mode) and glEnd. Triangles made from
// quads or polygons are written to `scratch` (kept for the next call, so a steady stream of
// draws stops allocating). Vertices that complete no primitive are dropped, as OpenGL drops them.
AssembledPrimitives AssemblePrimitives(GLenum mode, const std::vector<ImmediateVertex>& vertices,
                                       std::vector<ImmediateVertex>* scratch);

}  // namespace platform::gfx::immediate
