// Quads and polygons split into triangles with the winding OpenGL gives them.
#include "platform/gl/immediate/primitive_assembly.h"

namespace platform::gfx::immediate {

namespace {

void Triangle(const std::vector<ImmediateVertex>& v, std::size_t a, std::size_t b, std::size_t c,
              std::vector<ImmediateVertex>* out) {
  out->push_back(v[a]);
  out->push_back(v[b]);
  out->push_back(v[c]);
}

// The quad a b c d, corners in drawing order, as two triangles sharing the diagonal a c.
void Quad(const std::vector<ImmediateVertex>& v, std::size_t a, std::size_t b, std::size_t c, std::size_t d,
          std::vector<ImmediateVertex>* out) {
  Triangle(v, a, b, c, out);
  Triangle(v, a, c, d, out);
}

}  // namespace

AssembledPrimitives AssemblePrimitives(GLenum mode, const std::vector<ImmediateVertex>& vertices,
                                       std::vector<ImmediateVertex>* scratch) {
  const std::size_t n = vertices.size();
  scratch->clear();
  switch (mode) {
    case GL_QUADS:
      for (std::size_t i = 0; i + 3 < n; i += 4) Quad(vertices, i, i + 1, i + 2, i + 3, scratch);
      break;
    case GL_QUAD_STRIP:
      // Each pair of vertices closes a quad with the pair before it, the second pair reversed.
      for (std::size_t i = 0; i + 3 < n; i += 2) Quad(vertices, i, i + 1, i + 3, i + 2, scratch);
      break;
    case GL_POLYGON:
      for (std::size_t i = 1; i + 1 < n && n >= 3; ++i) Triangle(vertices, 0, i, i + 1, scratch);
      break;
    default:
      return {mode, vertices.data(), n};
  }
  return {GL_TRIANGLES, scratch->data(), scratch->size()};
}

}  // namespace platform::gfx::immediate
