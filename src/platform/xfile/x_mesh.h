// DirectX .x mesh files (text, binary, compressed) loaded into one indexed mesh with one subset
// per material, the way the extension library's mesh-from-file builds it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/result.h"

namespace platform::gfx {

// Vertex format bits of the loaded mesh: position always; normal, diffuse colour and one texture
// coordinate when the file has them.
constexpr std::uint32_t kFvfXyz = 0x002;
constexpr std::uint32_t kFvfNormal = 0x010;
constexpr std::uint32_t kFvfDiffuse = 0x040;
constexpr std::uint32_t kFvfTex1 = 0x100;

// Same 36-byte layout as the engine's 3D vertex; fields the format lacks are filled with
// normal (0, 0, 0), diffuse 0x00FFFFFF and texture coordinate (0, 0).
struct MeshVertex {
  float x, y, z;
  float nx, ny, nz;
  std::uint32_t diffuse;  // 0xAARRGGBB
  float u, v;
};
static_assert(sizeof(MeshVertex) == 36);

struct ColorValue {
  float r, g, b, a;
};

// A material record: the device material's colours and power, then the texture file name exactly
// as the file stores it (empty when the material names none).
struct MeshMaterial {
  ColorValue diffuse;
  ColorValue ambient;
  ColorValue specular;
  ColorValue emissive;
  float power;
  std::string textureFilename;
};

// Faces [faceStart, faceStart + faceCount) use material attribId and only the vertices
// [vertexStart, vertexStart + vertexCount).
struct MeshSubset {
  std::uint32_t attribId;
  std::uint32_t faceStart;
  std::uint32_t faceCount;
  std::uint32_t vertexStart;
  std::uint32_t vertexCount;
};

struct MeshData {
  std::uint32_t fvf = kFvfXyz;
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;     // three per triangle, triangles sorted by subset
  std::vector<std::uint32_t> attributes;  // the material index of each triangle
  std::vector<MeshSubset> subsets;        // subset i draws material i; one per material
  std::vector<MeshMaterial> materials;
};

// Loads the .x file: polygons fan-triangulated in file order with their winding kept, every mesh
// of the file (top level and inside frames, in file order) merged with its accumulated frame
// matrix (a top-level mesh that frames reference by name is placed at each reference instead of
// where it stands), the file's vertices kept (copied only where corners of one vertex have
// different normals), the materials each mesh lists in order with ambient (0, 0, 0, 1) (a mesh
// without a material list adds none and draws with material 0; a file without any gets the one
// default grey), positions, normals and texture coordinates in the file's own left-handed space.
// Template names match in any case. S_OK, or E_FAIL for a missing, malformed or empty file, or one
// whose reading would take more work than its size accounts for (out is then left empty and the
// reason is logged once with the file's name).
HRESULT LoadMeshFromX(const char* path, MeshData* out);

// The same for a file already in memory; on failure the reason goes to *error instead of the log.
HRESULT LoadMeshFromXInMemory(const std::uint8_t* data, std::size_t size, MeshData* out, std::string* error);

}  // namespace platform::gfx
