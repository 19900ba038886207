// Grid tessellation and per-part smooth normals for the procedural models.
#include "mesh_builder.h"

#include <algorithm>
#include <bit>
#include <map>
#include <tuple>

namespace gen {

void MeshBuilder::BeginPart(std::uint32_t material) {
  // Parts are numbered from 1; vertices added before any BeginPart belong to part 0.
  ++part_;
  material_ = material;
}

std::uint32_t MeshBuilder::AddVertex(const SurfacePoint& p) {
  mesh_.positions.push_back(p.position);
  mesh_.uvs.push_back({p.u, p.v});
  // One entry per vertex, parallel to positions, read by Finish to keep parts apart.
  vertexPart_.push_back(part_);
  return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

// Each corner is compared with its cyclic predecessor, e.g. {P, P', x, y} with P' at P's position
// keeps P (compared with y) and drops P', leaving triangle P, x, y.
void MeshBuilder::AddFace(std::vector<std::uint32_t> corners) {
  std::vector<std::uint32_t> kept;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const Vec3 here = mesh_.positions[corners[k]];
    const Vec3 prev = mesh_.positions[corners[(k + corners.size() - 1) % corners.size()]];
    if (Length(here - prev) > 1e-6f) kept.push_back(corners[k]);
  }
  // Dropped faces add no material either, so faces and faceMaterials stay the same length.
  if (kept.size() < 3) return;
  mesh_.faces.push_back(std::move(kept));
  mesh_.faceMaterials.push_back(material_);
}

void MeshBuilder::AddFaceFacing(std::vector<std::uint32_t> corners, Vec3 outward) {
  const Vec3 a = mesh_.positions[corners[0]];
  // The facing is taken from the first three corners only.
  const Vec3 facing = Cross(mesh_.positions[corners[1]] - a, mesh_.positions[corners[2]] - a);
  if (Dot(facing, outward) < 0) std::reverse(corners.begin(), corners.end());
  AddFace(std::move(corners));
}

void MeshBuilder::AddGrid(int rows, int cols, const std::function<SurfacePoint(int, int)>& f, bool flip) {
  // All points are added before any face, so neighbouring quads share vertices through this
  // row-major table.
  std::vector<std::uint32_t> index((rows + 1) * (cols + 1));
  for (int i = 0; i <= rows; ++i) {
    for (int j = 0; j <= cols; ++j) index[i * (cols + 1) + j] = AddVertex(f(i, j));
  }
  auto at = [&](int i, int j) { return index[i * (cols + 1) + j]; };
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) {
      if (flip) {
        AddFace({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)});
      } else {
        AddFace({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
      }
    }
  }
}

XMesh MeshBuilder::Finish(std::vector<XMaterial> materials) {
  // Vertices are welded for smoothing by part and exact position bits.
  using Key = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>;
  std::map<Key, Vec3> sums;
  auto keyOf = [&](std::uint32_t v) {
    const Vec3 p = mesh_.positions[v] + Vec3{0, 0, 0};  // adding +0 turns -0 into +0
    return Key{vertexPart_[v], std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
               std::bit_cast<std::uint32_t>(p.z)};
  };
  // The fan's cross products sum to twice the polygon's area vector, so larger faces weigh more in
  // the average.
  for (const auto& face : mesh_.faces) {
    Vec3 n;
    for (std::size_t k = 1; k + 1 < face.size(); ++k) {
      const Vec3 a = mesh_.positions[face[0]];
      n = n + Cross(mesh_.positions[face[k]] - a, mesh_.positions[face[k + 1]] - a);
    }
    // Copies of one position within a part, such as a tube's seam vertices, accumulate into one
    // sum and end with the same normal.
    for (std::uint32_t v : face) sums[keyOf(v)] = sums[keyOf(v)] + n;
  }
  mesh_.normals.clear();
  // A zero sum, as for a vertex in no face, normalises to (0, 1, 0).
  for (std::uint32_t v = 0; v < mesh_.positions.size(); ++v) mesh_.normals.push_back(Normalize(sums[keyOf(v)]));
  mesh_.materials = std::move(materials);
  // The mesh is moved out, so Finish is the builder's last call.
  return std::move(mesh_);
}

}  // namespace gen
