// The plain-OpenGL side of the particle benchmarks: the quads a device benchmark draws, drawn
// again on a context of their own with the fewest calls the picture needs.
#pragma once
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/gl_reference_quads.h"
#include "render/vertex_layouts.h"

// Times finished frames of `quads` (four vertices each, as triangle strips) sampling the texture
// at `texturePath`, under `transform` (world x view x projection) and `blend`, cleared as the
// renderer clears; skips the benchmark when the texture or the context cannot be made.
void RunQuadReference(benchmark::State& state, const char* texturePath, const D3DXMATRIX& transform,
                      const std::vector<VERTEX_3D>& quads, platform::gfx::ReferenceBlend blend);
