// .x meshes on Assimp: its X importer parses, converting back to the file's left-handed space,
// and the merge, triangulation, subset and material rules of the extension library are ours.
#include "platform/gfx/x_mesh.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <cstring>

#include "platform/file_bytes.h"

namespace platform::gfx {
namespace {

constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
constexpr std::uint32_t kAbsentDiffuse = 0x00FFFFFF;

// Undoes the importer's conversion to a right-handed space: z mirrored back on positions,
// normals and frame matrices, face winding and the v coordinate restored.
constexpr unsigned kImportSteps = aiProcess_ConvertToLeftHanded | aiProcess_ValidateDataStructure;

ColorValue ToColor(const aiColor4D& c) { return {c.r, c.g, c.b, c.a}; }

// What the extension library gives a file without any material.
MeshMaterial DefaultMaterial() {
  MeshMaterial m{};
  m.diffuse = {0.5f, 0.5f, 0.5f, 0.0f};
  m.specular = {0.5f, 0.5f, 0.5f, 0.0f};
  return m;
}

// The single texture file a material names, whatever kind the importer guessed from its name.
std::string TextureFilename(const aiMaterial& material) {
  aiString name;
  for (int type = aiTextureType_DIFFUSE; type <= aiTextureType_UNKNOWN; ++type)
    if (material.GetTexture(static_cast<aiTextureType>(type), 0, &name) == AI_SUCCESS) return name.C_Str();
  return {};
}

MeshMaterial ConvertMaterial(const aiMaterial& material) {
  aiString name;
  // Only the importer's stand-in for a file without materials has no name.
  if (material.Get(AI_MATKEY_NAME, name) != AI_SUCCESS) return DefaultMaterial();
  aiColor4D diffuse(0, 0, 0, 1), specular(0, 0, 0, 1), emissive(0, 0, 0, 1);
  float power = 0;
  material.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse);
  material.Get(AI_MATKEY_COLOR_SPECULAR, specular);
  material.Get(AI_MATKEY_COLOR_EMISSIVE, emissive);
  material.Get(AI_MATKEY_SHININESS, power);
  MeshMaterial m;
  m.diffuse = ToColor(diffuse);
  m.ambient = {0, 0, 0, 1};  // .x materials carry no ambient colour
  m.specular = {specular.r, specular.g, specular.b, 1};
  m.emissive = {emissive.r, emissive.g, emissive.b, 1};
  m.power = power;
  m.textureFilename = TextureFilename(material);
  return m;
}

// One placement of a mesh: the mesh and the product of the frame matrices above it.
struct Placement {
  const aiMesh* mesh;
  aiMatrix4x4 world;
};

// Frames in file order, depth first; a frame's matrix applies before its parent's.
void CollectPlacements(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent,
                       std::vector<Placement>* out) {
  const aiMatrix4x4 world = parent * node.mTransformation;
  for (unsigned i = 0; i < node.mNumMeshes; ++i) out->push_back({scene.mMeshes[node.mMeshes[i]], world});
  for (unsigned i = 0; i < node.mNumChildren; ++i) CollectPlacements(scene, *node.mChildren[i], world, out);
}

bool UsablePolygons(const aiMesh& mesh) {
  for (unsigned f = 0; f < mesh.mNumFaces; ++f)
    if (mesh.mFaces[f].mNumIndices < 3) return false;
  return true;
}

std::uint32_t PackColor(const aiColor4D& c) {
  auto channel = [](float x) -> std::uint32_t {
    if (x >= 1.0f) return 255;
    if (x <= 0.0f) return 0;
    return static_cast<std::uint32_t>(x * 255.0f + 0.5f);
  };
  return channel(c.a) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

MeshVertex MakeVertex(const aiMesh& mesh, unsigned i, const aiMatrix4x4& world, const aiMatrix3x3& turn) {
  MeshVertex v{};
  const aiVector3D p = world * mesh.mVertices[i];
  v.x = p.x, v.y = p.y, v.z = p.z;
  if (mesh.HasNormals()) {
    aiVector3D n = turn * mesh.mNormals[i];
    if (n.SquareLength() > 0) n.Normalize();
    v.nx = n.x, v.ny = n.y, v.nz = n.z;
  }
  v.diffuse = mesh.HasVertexColors(0) ? PackColor(mesh.mColors[0][i]) : kAbsentDiffuse;
  if (mesh.HasTextureCoords(0)) v.u = mesh.mTextureCoords[0][i].x, v.v = mesh.mTextureCoords[0][i].y;
  return v;
}

// Appends the placed mesh's vertices and its polygons as fans (i0 i1 i2), (i0 i2 i3), ...
void AppendPlacement(const Placement& placement, std::uint32_t material, MeshData* out) {
  const aiMesh& mesh = *placement.mesh;
  const auto base = static_cast<std::uint32_t>(out->vertices.size());
  const aiMatrix3x3 turn(placement.world);
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) out->vertices.push_back(MakeVertex(mesh, i, placement.world, turn));
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    for (unsigned k = 2; k < face.mNumIndices; ++k) {
      out->indices.insert(out->indices.end(),
                          {base + face.mIndices[0], base + face.mIndices[k - 1], base + face.mIndices[k]});
      out->attributes.push_back(material);
    }
  }
}

std::uint32_t FormatOf(const std::vector<Placement>& placements) {
  std::uint32_t fvf = kFvfXyz;
  for (const Placement& p : placements) {
    if (p.mesh->HasNormals()) fvf |= kFvfNormal;
    if (p.mesh->HasVertexColors(0)) fvf |= kFvfDiffuse;
    if (p.mesh->HasTextureCoords(0)) fvf |= kFvfTex1;
  }
  return fvf;
}

bool IsXFile(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 16 && std::memcmp(bytes.data(), "xof ", 4) == 0;
}

}  // namespace

HRESULT LoadMeshFromX(const char* path, MeshData* out) {
  *out = MeshData{};
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(path, kMaxFileBytes, &bytes) || !IsXFile(bytes)) return E_FAIL;
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), kImportSteps, "x");
  if (!scene || !scene->mRootNode || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) return E_FAIL;

  std::vector<Placement> placements;
  CollectPlacements(*scene, *scene->mRootNode, aiMatrix4x4(), &placements);
  if (placements.empty()) return E_FAIL;
  for (const Placement& p : placements)
    if (!UsablePolygons(*p.mesh) || p.mesh->mMaterialIndex >= scene->mNumMaterials) return E_FAIL;

  MeshData mesh;
  mesh.fvf = FormatOf(placements);
  for (std::uint32_t m = 0; m < scene->mNumMaterials; ++m) {
    mesh.materials.push_back(ConvertMaterial(*scene->mMaterials[m]));
    MeshSubset subset{m, static_cast<std::uint32_t>(mesh.attributes.size()), 0,
                      static_cast<std::uint32_t>(mesh.vertices.size()), 0};
    for (const Placement& p : placements)
      if (p.mesh->mMaterialIndex == m) AppendPlacement(p, m, &mesh);
    subset.faceCount = static_cast<std::uint32_t>(mesh.attributes.size()) - subset.faceStart;
    subset.vertexCount = static_cast<std::uint32_t>(mesh.vertices.size()) - subset.vertexStart;
    mesh.subsets.push_back(subset);
  }
  if (mesh.attributes.empty()) return E_FAIL;
  *out = std::move(mesh);
  return S_OK;
}

}  // namespace platform::gfx
