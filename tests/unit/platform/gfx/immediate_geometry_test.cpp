// The immediate layer's geometry without a context: quads, quad strips and polygons split into
// triangles that keep OpenGL's winding, and normals carried so they stay perpendicular to their
// surface under a stretch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gl/immediate/gl_matrix.h"
#include "platform/gl/immediate/primitive_assembly.h"

namespace {

namespace im = platform::gfx::immediate;

struct Assembly {
  std::string name;
  GLenum mode;
  int vertices;
  GLenum drawnAs;
  std::vector<int> drawn;  // the given vertices' numbers, in drawing order
};

void PrintTo(const Assembly& a, std::ostream* out) { *out << a.name; }

class PrimitiveAssembly : public ::testing::TestWithParam<Assembly> {};

TEST_P(PrimitiveAssembly, DrawsTheGivenVerticesInOrder) {
  std::vector<im::ImmediateVertex> given(GetParam().vertices);
  for (int i = 0; i < GetParam().vertices; ++i) given[i].position[0] = static_cast<float>(i);
  std::vector<im::ImmediateVertex> scratch;
  const im::AssembledPrimitives out = im::AssemblePrimitives(GetParam().mode, given, &scratch);
  EXPECT_EQ(out.mode, GetParam().drawnAs);
  std::vector<int> drawn;
  for (std::size_t i = 0; i < out.count; ++i) drawn.push_back(static_cast<int>(out.vertices[i].position[0]));
  EXPECT_EQ(drawn, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrimitiveAssembly,
    ::testing::Values(
        Assembly{"TrianglesAsGiven", GL_TRIANGLES, 4, GL_TRIANGLES, {0, 1, 2, 3}},
        Assembly{"StripAsGiven", GL_TRIANGLE_STRIP, 5, GL_TRIANGLE_STRIP, {0, 1, 2, 3, 4}},
        Assembly{"QuadsWithALeftover", GL_QUADS, 10, GL_TRIANGLES, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        // Quad strip pairs (0 1) (2 3) (4 5): quads 0 1 3 2 and 2 3 5 4, turning the same way.
        Assembly{"QuadStrip", GL_QUAD_STRIP, 7, GL_TRIANGLES, {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4}},
        Assembly{"PolygonAsFan", GL_POLYGON, 5, GL_TRIANGLES, {0, 1, 2, 0, 2, 3, 0, 3, 4}},
        Assembly{"PolygonTooShort", GL_POLYGON, 2, GL_TRIANGLES, {}}),
    [](const auto& info) { return info.param.name; });

TEST(ImmediateNormalMatrix, KeepsNormalsPerpendicularUnderStretch) {
  const im::GlMatrix m = im::Multiply(im::RotationMatrix(40.0f, 1.0f, 1.0f, 0.0f), im::ScaleMatrix(3.0f, 0.5f, 1.0f));
  // The plane x + y = 0: its tangents (1, -1, 0) and (0, 0, 1), its normal (1, 1, 0).
  const float tangents[2][3] = {{1, -1, 0}, {0, 0, 1}};
  const float normal[3] = {1, 1, 0};
  float normalMatrix[9], n[3];
  im::NormalMatrix(m, normalMatrix);
  for (int row = 0; row < 3; ++row) {
    n[row] = normalMatrix[row] * normal[0] + normalMatrix[3 + row] * normal[1] + normalMatrix[6 + row] * normal[2];
  }
  for (const auto& tangent : tangents) {
    float t[3];
    im::TransformDirection(m, tangent, t);
    EXPECT_NEAR(n[0] * t[0] + n[1] * t[1] + n[2] * t[2], 0.0f, 1e-5f);
  }
  EXPECT_GT(n[0] * n[0] + n[1] * n[1] + n[2] * n[2], 0.1f);
}

}  // namespace
