// Collects vertices and faces of a procedural model part by part and derives smooth normals.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "xfile_writer.h"

namespace gen {

struct SurfacePoint {
  Vec3 position;
  float u = 0, v = 0;
};

class MeshBuilder {
 public:
  // Starts a smoothing part: its faces use `material`, and its normals are averaged only
  // over its own vertices, so a crease between two parts (a shell's rim) stays sharp.
  void BeginPart(std::uint32_t material);

  std::uint32_t AddVertex(const SurfacePoint& p);

  // Adds a polygon; corners that repeat the previous corner's position are dropped, so a
  // grid row collapsed onto a pole gives triangles instead of degenerate quads.
  void AddFace(std::vector<std::uint32_t> corners);

  // AddFace, with the corners reversed when they would face away from `outward`.
  void AddFaceFacing(std::vector<std::uint32_t> corners, Vec3 outward);

  // A (rows + 1) x (cols + 1) grid of points f(i, j) joined by quads. The quad at (i, j) is
  // wound (i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j), so it faces along
  // cross(df/dj, df/di); `flip` reverses it.
  void AddGrid(int rows, int cols, const std::function<SurfacePoint(int, int)>& f, bool flip);

  // Area-weighted normals per part (vertices at one position within a part share theirs),
  // then the mesh with the given materials.
  XMesh Finish(std::vector<XMaterial> materials);

 private:
  XMesh mesh_;
  std::vector<std::uint32_t> vertexPart_;
  std::uint32_t part_ = 0;
  std::uint32_t material_ = 0;
};

}  // namespace gen
