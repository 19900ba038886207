// Textured, coloured quads drawn with plain OpenGL under a particle blend (source alpha and one,
// added or reverse-subtracted; depth test without writes), on a context of their own on a
// hidden window: what the benchmarks hold the device's drawing of the same quads against.
#pragma once
#include <cstdint>

#include "platform/gfx/d3d9_types.h"
#include "platform/window.h"

namespace platform::gfx {

struct GlContext;

// How the quads combine with what is drawn: the glow of effect particles, or the ink of smoke.
enum class ReferenceBlend { kAdd, kReverseSubtract };

class GlReferenceQuads {
 public:
  // Vertices as the device's XYZ | NORMAL | DIFFUSE | TEX1 layout stores them.
  static constexpr int kVertexStride = 36;

  GlReferenceQuads() = default;
  GlReferenceQuads(const GlReferenceQuads&) = delete;
  GlReferenceQuads& operator=(const GlReferenceQuads&) = delete;
  ~GlReferenceQuads();

  // A context on `window` (hidden, kept by the caller, drawn over whole), with room for
  // `maxQuads` quads; false when the context cannot be made.
  bool Init(WindowHandle window, int maxQuads, ReferenceBlend blend);
  // The texture, 0xAARRGGBB rows from the top.
  void SetTexture(const std::uint32_t* argb, int width, int height);
  // World x view x projection in the device's convention (row vectors, depth 0 to 1).
  void SetTransform(const D3DMATRIX& worldViewProjection);
  // Replaces the quads' vertices (four per quad, as a strip: two triangles).
  void SetQuads(const void* vertices, int quadCount);
  // Clears to the colour with depth 1, draws every quad and waits until the drawing is done.
  void DrawFinished(std::uint32_t clearArgb);

 private:
  GlContext* context_ = nullptr;
  unsigned texture_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  int maxQuads_ = 0;
  int quadCount_ = 0;
};

}  // namespace platform::gfx
