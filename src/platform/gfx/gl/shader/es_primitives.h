// Primitives OpenGL ES cannot draw as the device means them, rewritten as index lists it can:
// flat shading takes the first vertex's colour on the device and the last one's on ES, so each
// primitive's vertices are rotated to put its first vertex last (its winding kept); wireframe
// and point fill, which ES lacks, become the triangles' edges as lines and their corners as
// points.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gfx/d3d9_types.h"

namespace platform::gfx {

// Whether draws of this fill and shade mode need rewriting on ES.
bool NeedsEsRewrite(std::uint32_t fillMode, std::uint32_t shadeMode);

// The vertices `vertices[0..count)` of `type` primitives as a list in `out` (replaced), drawn as
// the returned primitive type: a triangle, line or point list.
D3DPRIMITIVETYPE RewriteForEs(D3DPRIMITIVETYPE type, std::uint32_t fillMode, std::uint32_t shadeMode,
                              const std::uint32_t* vertices, std::uint32_t count, std::vector<std::uint32_t>* out);

}  // namespace platform::gfx
