// Tubes and blocks built from quads, each turned to face away from the solid's inside.
#include "solids.h"

#include <cmath>
#include <vector>

namespace gen {
namespace {

// Two unit vectors at right angles to the axis and to each other.
void Basis(Vec3 axis, Vec3* side, Vec3* up) {
  const Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  *side = Normalize(Cross(helper, axis));
  *up = Cross(axis, *side);
}

}  // namespace

void AddTube(MeshBuilder& b, std::uint32_t material, Vec3 from, Vec3 to, int rows, int cols,
             const std::function<float(float)>& radius, UvRect uv) {
  const Vec3 axis = Normalize(to - from);
  Vec3 side, up;
  Basis(axis, &side, &up);
  b.BeginPart(material);
  std::vector<std::uint32_t> index((rows + 1) * (cols + 1));
  std::vector<Vec3> centre(rows + 1);
  for (int i = 0; i <= rows; ++i) {
    const float t = static_cast<float>(i) / rows;
    centre[i] = Lerp(from, to, t);
    const float r = radius(t);
    for (int j = 0; j <= cols; ++j) {
      const float a = 2 * kPi * static_cast<float>(j % cols) / cols;
      const Vec3 p = centre[i] + (side * std::cos(a) + up * std::sin(a)) * r;
      const float u = uv.u0 + (uv.u1 - uv.u0) * j / cols, v = uv.v0 + (uv.v1 - uv.v0) * t;
      index[i * (cols + 1) + j] = b.AddVertex({p, u, v});
    }
  }
  auto at = [&](int i, int j) { return index[i * (cols + 1) + j]; };
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      const float a = 2 * kPi * (j + 0.5f) / cols;
      const Vec3 outward = side * std::cos(a) + up * std::sin(a);
      // The same cycle, started at a closed end's point when there is one, so that the first
      // three corners (which decide the winding) are distinct.
      if (radius(static_cast<float>(i) / rows) == 0) {
        b.AddFaceFacing({at(i, j + 1), at(i + 1, j + 1), at(i + 1, j), at(i, j)}, outward);
      } else if (radius(static_cast<float>(i + 1) / rows) == 0) {
        b.AddFaceFacing({at(i + 1, j), at(i, j), at(i, j + 1), at(i + 1, j + 1)}, outward);
      } else {
        b.AddFaceFacing({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)}, outward);
      }
    }
  }
}

void AddBlock(MeshBuilder& b, std::uint32_t material, const Vec3 (&c)[8], UvRect uv) {
  Vec3 centre;
  for (const Vec3& p : c) centre = centre + p * 0.125f;
  const int sides[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  const float us[4] = {uv.u0, uv.u1, uv.u1, uv.u0}, vs[4] = {uv.v0, uv.v0, uv.v1, uv.v1};
  for (const auto& s : sides) {
    b.BeginPart(material);
    std::vector<std::uint32_t> corners;
    Vec3 middle;
    for (int k = 0; k < 4; ++k) {
      corners.push_back(b.AddVertex({c[s[k]], us[k], vs[k]}));
      middle = middle + c[s[k]] * 0.25f;
    }
    b.AddFaceFacing(corners, middle - centre);
  }
}

void AddBox(MeshBuilder& b, std::uint32_t material, Vec3 lo, Vec3 hi, UvRect uv) {
  const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                     {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  AddBlock(b, material, c, uv);
}

}  // namespace gen
