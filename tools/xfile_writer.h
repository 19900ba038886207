// An indexed mesh with per-face materials, and its text DirectX .x ("xof 0303txt 0032") form.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gen_math.h"

namespace gen {

// A .x Material: the file has no ambient colour (the loader leaves it black), so emissive is
// what keeps faces turned away from the light from going black.
struct XMaterial {
  std::string name;
  float diffuse[4] = {1, 1, 1, 1};
  float power = 0;
  float specular[3] = {0, 0, 0};
  float emissive[3] = {0, 0, 0};
  std::string texture;  // TextureFilename, relative to the game's working directory; empty for none
};

struct XUv {
  float u = 0, v = 0;
};

// One normal and one texture coordinate per vertex. Faces list vertex indices in the order
// the engine treats as front-facing: clockwise seen from outside in the left-handed frame,
// which is cross(b - a, c - a) pointing outward.
struct XMesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<XUv> uvs;
  std::vector<std::vector<std::uint32_t>> faces;
  std::vector<std::uint32_t> faceMaterials;
  std::vector<XMaterial> materials;
};

// The whole file: header, one Frame with an identity FrameTransformMatrix holding one Mesh
// with MeshNormals, MeshTextureCoords and MeshMaterialList (materials inline).
std::string FormatXFile(const std::string& frameName, const XMesh& mesh);

// Number of triangles the mesh becomes once every face is fan-triangulated.
std::size_t TriangleCount(const XMesh& mesh);

}  // namespace gen
