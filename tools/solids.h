// Closed solids for the procedural models: tubes around a straight axis with a radius profile
// (spheres, cylinders, cones, tapered tails) and eight-cornered blocks (boxes with sloped sides).
#pragma once
#include <functional>

#include "mesh_builder.h"

namespace gen {

// A rectangle of the texture: u0..u1 across, v0..v1 down (v = 0 at the top of the picture).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A tube from `from` to `to` with `rows` rings along the axis and `cols` quads around it;
// radius(t) for t in [0, 1] along the axis (0 closes the tube in a point). u runs around the
// axis, v along it. Faces point away from the axis. One smoothing part of `material`.
void AddTube(MeshBuilder& b, std::uint32_t material, Vec3 from, Vec3 to, int rows, int cols,
             const std::function<float(float)>& radius, UvRect uv);

// A convex block from its bottom corners (0..3) and the top corners above them (4..7), each four
// going around in the same direction. Every side is a flat part of its own (sharp edges), with
// the whole rectangle of the texture.
void AddBlock(MeshBuilder& b, std::uint32_t material, const Vec3 (&corners)[8], UvRect uv);

// AddBlock for an axis-aligned box.
void AddBox(MeshBuilder& b, std::uint32_t material, Vec3 lo, Vec3 hi, UvRect uv);

}  // namespace gen
