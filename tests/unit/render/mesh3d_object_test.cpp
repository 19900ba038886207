// .x meshes on a recording device: the device mesh's buffers, the material records and their
// textures, the draw recipe through MeshRenderer3D, release, and loads that fail.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/manager.h"
#include "render/device/mesh3d_object_dx9.h"
#include "render/mesh_renderer.h"
#include "render/device/renderer_dx9.h"
#include "support/box_recorder.h"
#include "support/png_writer.h"
#include "support/recording_manager.h"
#include "support/test_files.h"

using Lines = std::vector<std::string>;

namespace {

// Three triangles, one per material; the second material names no texture. Texture names are
// relative to the working directory (the scratch directory), not to the mesh's own directory,
// and the third is written Windows-style in the wrong case.
const char* const kThreeMaterials = R"(xof 0303txt 0032
Mesh Three {
 9;
 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;,
 2.0;0.0;0.0;, 3.0;0.0;0.0;, 2.0;1.0;0.0;,
 4.0;0.0;0.0;, 5.0;0.0;0.0;, 4.0;1.0;0.0;;
 3;
 3;0,1,2;, 3;3,4,5;, 3;6,7,8;;
 MeshTextureCoords { 9; 0.0;0.0;, 1.0;0.0;, 0.0;1.0;, 0.25;0.5;, 0.75;0.5;, 0.25;1.0;, 0.0;0.0;, 1.0;0.0;, 0.0;1.0;; }
 MeshMaterialList { 3; 3; 0, 1, 2;;
  Material { 1.0;0.0;0.0;1.0;; 8.0; 0.1;0.2;0.3;; 0.0;0.0;0.4;; TextureFilename { "tex/red.png"; } }
  Material { 0.0;1.0;0.0;0.5;; 2.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
  Material { 0.0;0.0;1.0;1.0;; 4.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "TEX\\blue.png"; } }
 }
}
)";

// One material whose texture file does not exist.
const char* const kMissingTexture = R"(xof 0303txt 0032
Mesh One {
 3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;;
 1; 3;0,1,2;;
 MeshMaterialList { 1; 1; 0;;
  Material { 1.0;1.0;1.0;1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "tex/none.png"; } }
 }
}
)";

// So many triangles, each with three vertices of its own, that their corners need 32-bit indices.
std::string ManyTriangles(int triangles) {
  // For triangles = 2 the text is "6;", six vertex triples joined by commas with a final
  // semicolon, then "2;" and the faces "3;0,1,2;,3;3,4,5;;".
  std::string text = "xof 0303txt 0032\nMesh Many {\n " + std::to_string(3 * triangles) + ";\n";
  for (int i = 0; i < triangles; ++i) {
    text += " 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;";
    // Every vertex but the last is followed by a comma; the last one's semicolon ends the vertex
    // list.
    text += i + 1 < triangles ? ",\n" : ";\n";
  }
  text += " " + std::to_string(triangles) + ";\n";
  for (int i = 0; i < triangles; ++i) {
    // Triangle i uses its own vertices 3i, 3i+1 and 3i+2, so the highest index is 3·triangles − 1.
    text += " 3;" + std::to_string(3 * i) + "," + std::to_string(3 * i + 1) + "," + std::to_string(3 * i + 2) + ";";
    // After the last face a semicolon ends the face list and the brace closes the Mesh.
    text += i + 1 < triangles ? "," : ";\n}\n";
  }
  return text;
}

void WriteSolidPng(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> pixels;
  // Four opaque RGBA pixels, enough for the 2x2 image.
  for (int i = 0; i < 4; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  // Write creates the file; WritePng then fills what Write's result names with a 2x2, 8-bit RGBA
  // image.
  test_files::WritePng(test_files::Write(name, std::string()), 2, 2, PNG_COLOR_TYPE_RGBA, 8, pixels);
}

// The creation calls among the logged lines.
Lines Creations(const Lines& log) {
  Lines creations;
  for (const std::string& line : log) {
    // An rfind starting at position 0 is a prefix test: only lines that begin with "Create" are
    // kept.
    if (line.rfind("Create", 0) == 0) creations.push_back(line);
  }
  return creations;
}

// Works inside the scratch directory, where the fixtures are.
class MeshTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    // The fixtures are written before the working directory changes; afterwards the mesh paths and
    // their texture names are resolved against the scratch directory.
    test_files::Write("meshes/three.x", std::string(kThreeMaterials));
    test_files::Write("meshes/missing_texture.x", std::string(kMissingTexture));
    test_files::Write("meshes/broken.x", std::string("xof 0303txt 0032\nMesh Broken { 3; 0.0;0.0;"));
    WriteSolidPng("tex/red.png", 255, 0, 0);
    WriteSolidPng("tex/blue.png", 0, 0, 255);
    // The original directory is saved so TearDown can return to it.
    home_ = std::filesystem::current_path();
    std::filesystem::current_path(test_files::ScratchDir());
  }
  void TearDown() override {
    // The directory is restored before the base teardown, so later tests run from where they
    // began.
    std::filesystem::current_path(home_);
    RecordingManagerTest::TearDown();
  }

  std::filesystem::path home_;
};

Mesh3DObjectDX9* LoadedMesh(const char* path) {
  // CreateMesh returns the base type; the cast checks that the DX9 implementation was made and
  // gives access to its materials and textures.
  auto* mesh = dynamic_cast<Mesh3DObjectDX9*>(Mesh3DObject::CreateMesh());
  EXPECT_NE(mesh, nullptr);
  EXPECT_TRUE(mesh->Load(path)) << path;
  return mesh;
}

void Delete(Mesh3DObject* mesh) {
  // Release frees the device resources and delete frees the object; a test needs both.
  mesh->Release();
  delete mesh;
}

platform::gfx::Texture* DeviceTextureOf(const Mesh3DObjectDX9& mesh, std::uint32_t i) {
  // A material without a texture file still has a texture object, but its device texture is null.
  return static_cast<TextureDX9Interface*>(mesh.GetTexture(i))->GetTexture();
}

void ExpectColor(const D3DCOLORVALUE& got, const D3DCOLORVALUE& want, const char* what) {
  EXPECT_FLOAT_EQ(got.r, want.r) << what;
  EXPECT_FLOAT_EQ(got.g, want.g) << what;
  EXPECT_FLOAT_EQ(got.b, want.b) << what;
  EXPECT_FLOAT_EQ(got.a, want.a) << what;
}

}  // namespace

TEST_F(MeshTest, ThreeMaterialsBringTheirRecordsAndThreeTextureObjects) {
  StartManager();
  testing::internal::CaptureStderr();
  Mesh3DObjectDX9* mesh = LoadedMesh("meshes/three.x");
  // Any stderr output containing ERROR counts as a failure.
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("ERROR"), std::string::npos) << "no box";
  ASSERT_EQ(mesh->GetMaterialCount(), 3u);
  const platform::gfx::D3DXMATERIAL* materials = mesh->GetMaterials();
  ASSERT_NE(materials, nullptr);

  const D3DMATERIAL9& red = materials[0].MatD3D;
  ExpectColor(red.Diffuse, {1, 0, 0, 1}, "diffuse");
  // The .x Material gives no ambient colour, so ambient comes back as (0,0,0,1); the specular and
  // emissive triples, given without alpha, gain an alpha of 1.
  ExpectColor(red.Ambient, {0, 0, 0, 1}, "ambient");
  ExpectColor(red.Specular, {0.1f, 0.2f, 0.3f, 1}, "specular");
  ExpectColor(red.Emissive, {0, 0, 0.4f, 1}, "emissive");
  EXPECT_FLOAT_EQ(red.Power, 8.0f);
  ExpectColor(materials[1].MatD3D.Diffuse, {0, 1, 0, 0.5f}, "second diffuse");
  EXPECT_FLOAT_EQ(materials[2].MatD3D.Power, 4.0f);
  EXPECT_STREQ(materials[0].pTextureFilename, "tex/red.png");
  EXPECT_EQ(materials[1].pTextureFilename, nullptr);
  // Names are kept exactly as written, backslash and upper case included, yet the third texture
  // still loads.
  EXPECT_STREQ(materials[2].pTextureFilename, "TEX\\blue.png");

  // A texture object per material; the one without a file holds nothing.
  for (std::uint32_t i = 0; i < 3; ++i) ASSERT_NE(mesh->GetTexture(i), nullptr);
  EXPECT_NE(DeviceTextureOf(*mesh, 0), nullptr);
  EXPECT_EQ(DeviceTextureOf(*mesh, 1), nullptr);
  EXPECT_NE(DeviceTextureOf(*mesh, 2), nullptr);
  Delete(mesh);
}

TEST_F(MeshTest, DrawingSetsEachMaterialTextureAndSubsetThenRestoresTheMaterial) {
  StartManager();
  // Labels restart so the mesh's resources are numbered in creation order: vb1, ib2, then the
  // textures tex3 and tex4.
  device_->RestartLabels();
  log_->clear();
  Mesh3DObject* mesh = LoadedMesh("meshes/three.x");
  // Vertices packed as position and texture coordinate (20 bytes), 16-bit indices; then the
  // textures of the first and third materials.
  const Lines created = Creations(*log_);
  ASSERT_EQ(created.size(), 4u);
  // 180 bytes are 9 vertices of 20 bytes each: a 12-byte position and an 8-byte texture
  // coordinate.
  EXPECT_EQ(created[0], "CreateVertexBuffer(180,WRITEONLY,XYZ|TEX1,MANAGED)");
  // 18 bytes are 9 indices of 2 bytes each.
  EXPECT_EQ(created[1], "CreateIndexBuffer(18,WRITEONLY,INDEX16,MANAGED)");

  const D3DMATERIAL9 before{{0.5f, 0.5f, 0.5f, 1}, {0.25f, 0.25f, 0.25f, 1}, {}, {}, 3.0f};
  // A known material goes on the device first, so the test can show that drawing restores it
  // afterwards.
  GetDeviceDX9()->SetMaterial(&before);
  Matrix world;
  world.Translate({1, 2, 3});
  // The renderer gets the address of the mesh pointer and of the world matrix, not copies of them.
  MeshRenderer3D renderer(&mesh, &world);
  log_->clear();
  device_->draws.clear();
  renderer.Draw();
  const Lines subset = {"SetStreamSource(0,vb1,0,20)", "SetFVF(XYZ|TEX1)", "SetIndices(ib2)"};
  // The world transform is set once and the current material is read back before any subset is
  // drawn.
  Lines expected = {"SetTransform(WORLD)", "GetMaterial()"};
  // The second material's slot is "null": stage 0 is unbound for it rather than left holding the
  // red texture.
  const char* textures[] = {"tex3", "null", "tex4"};
  for (int i = 0; i < 3; ++i) {
    expected.push_back("SetMaterial()");
    expected.push_back(std::string("SetTexture(0,") + textures[i] + ")");
    expected.insert(expected.end(), subset.begin(), subset.end());
    // In D3D9 parameter order: base vertex 0, minimum index 3i, 3 vertices, start index 3i, one
    // triangle; for subset 1 that is (0,3,3,3,1).
    expected.push_back("DrawIndexedPrimitive(TRIANGLELIST,0," + std::to_string(3 * i) + ",3," + std::to_string(3 * i) +
                       ",1)");
  }
  // The closing SetMaterial puts back the material read before the first subset.
  expected.push_back("SetMaterial()");
  EXPECT_EQ(*log_, expected);
  ASSERT_EQ(device_->draws.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(device_->draws[i].texture, textures[i]);
    // A y-translation of 2 shows each draw used the renderer's world matrix.
    EXPECT_EQ(device_->draws[i].world._42, 2.0f);
  }
  // The material is the one from before the draw; the third texture stays bound.
  EXPECT_EQ(std::memcmp(&device_->state.material, &before, sizeof before), 0);
  platform::gfx::Texture* bound = nullptr;
  GetDeviceDX9()->GetTexture(0, &bound);
  EXPECT_EQ(bound, DeviceTextureOf(*static_cast<Mesh3DObjectDX9*>(mesh), 2));
  // The D3D9 GetTexture adds a reference, which this Release returns.
  bound->Release();

  // Release frees the textures and the device buffers; drawing an empty mesh is skipped.
  log_->clear();
  mesh->Release();
  // Only the presence of each release is checked, not their order.
  for (const char* line : {"tex3.Release()", "tex4.Release()", "ib2.Release()", "vb1.Release()"})
    EXPECT_NE(std::find(log_->begin(), log_->end(), line), log_->end()) << line;
  log_->clear();
  renderer.Draw();
  // Drawing a released mesh reaches no device call at all.
  EXPECT_TRUE(log_->empty());
  delete mesh;
}

TEST_F(MeshTest, IndicesWidenTo32BitsWhenVerticesExceed16Bits) {
  StartManager();
  // 21846 triangles times 3 gives 65538 vertices, two more than 16-bit indices can address.
  constexpr int kTriangles = 21846;  // 65538 vertices
  test_files::Write("meshes/many.x", ManyTriangles(kTriangles));
  log_->clear();
  auto* mesh = LoadedMesh("meshes/many.x");
  // Without texture coordinates a vertex is 12 bytes: 65538 × 12 = 786456; the 65538 indices at 4
  // bytes each take 262152.
  EXPECT_EQ(Creations(*log_), (Lines{"CreateVertexBuffer(786456,WRITEONLY,XYZ,MANAGED)",
                                     "CreateIndexBuffer(262152,WRITEONLY,INDEX32,MANAGED)"}));
  platform::gfx::IndexBuffer* indices = nullptr;
  ASSERT_EQ(mesh->GetMesh()->GetIndexBuffer(&indices), S_OK);
  const auto& bytes = recording::RecordingDevice::BytesOf(indices);
  std::uint32_t last = 0;
  // The last four bytes hold the final index, 3·21845 + 2 = 65537, which fits only in 32 bits.
  std::memcpy(&last, bytes.data() + bytes.size() - 4, 4);
  EXPECT_EQ(last, 65537u);
  // GetIndexBuffer added a reference to the buffer; this Release returns it.
  indices->Release();
  EXPECT_EQ(mesh->GetMesh()->GetNumFaces(), static_cast<std::uint32_t>(kTriangles));
  Delete(mesh);
}

// A missing file and a truncated file both fail to load; a mesh whose texture is missing still
// loads.
TEST_F(MeshTest, FailedLoadsAndFailedTextures) {
  StartManager();
  struct Case {
    const char* path;
    bool loads;
    const char* boxName;  // null: no box
  } cases[] = {
      {"meshes/absent.x", false, nullptr},
      {"meshes/broken.x", false, nullptr},
      // A texture that cannot be loaded is named in a box and leaves its material untextured.
      {"meshes/missing_texture.x", true, "none.png"},
  };
  for (const Case& c : cases) {
    Mesh3DObject* mesh = Mesh3DObject::CreateMesh();
    // A fresh recorder per case keeps each case's boxes apart.
    const BoxRecorder boxes;
    EXPECT_EQ(mesh->Load(c.path), c.loads) << c.path;
    if (c.boxName) EXPECT_EQ(boxes.Count(TextureDX9Interface::kFailureCaption, c.boxName), 1) << c.path;
    else EXPECT_TRUE(boxes.boxes().empty()) << c.path;
    auto* loaded = static_cast<Mesh3DObjectDX9*>(mesh);
    // A failed load leaves no device mesh and no materials; the mesh with the missing texture
    // keeps its one material.
    EXPECT_EQ(loaded->GetMesh() != nullptr, c.loads);
    EXPECT_EQ(loaded->GetMaterialCount(), c.loads ? 1u : 0u);
    if (c.loads) {
      EXPECT_EQ(DeviceTextureOf(*loaded, 0), nullptr);
    }
    // A mesh whose load failed is not drawn.
    Matrix world;
    device_->draws.clear();
    // The temporary renderer draws once and is discarded; only the device's draw count is kept.
    MeshRenderer3D(&mesh, &world).Draw();
    EXPECT_EQ(device_->draws.size(), c.loads ? 1u : 0u) << c.path;
    Delete(mesh);
  }
}

// The renderer reads its owner's pointer and matrix at every Draw, so later changes to them are
// used.
TEST_F(MeshTest, RendererDrawsTheMeshItsOwnerHoldsNow) {
  StartManager();
  Mesh3DObject* current = nullptr;
  Matrix world;
  MeshRenderer3D renderer(&current, &world);
  renderer.Draw();  // created before its owner has a mesh
  EXPECT_TRUE(device_->draws.empty());
  Mesh3DObject* first = LoadedMesh("meshes/three.x");
  Mesh3DObject* second = LoadedMesh("meshes/missing_texture.x");
  current = first;
  renderer.Draw();
  current = second;
  world.Translate({0, 0, 7});
  renderer.Draw();
  // Four draws: three subsets of the first mesh and the one subset of the second.
  ASSERT_EQ(device_->draws.size(), 4u);
  // Different vertex streams show the second draw used the second mesh.
  EXPECT_NE(device_->draws[0].stream, device_->draws[3].stream);
  EXPECT_EQ(device_->draws[0].world._43, 0.0f);
  // The translation added after the renderer was built shows up in its last draw.
  EXPECT_EQ(device_->draws[3].world._43, 7.0f);
  Delete(first);
  Delete(second);
}

// The game's models, loaded from the repository root as the game does.
TEST(SampleModels, LoadWithTheirMaterialsAndTextures) {
  // With no fixture here, the test installs the recording Direct3D and builds the manager itself;
  // the backslash paths are resolved from the repository root.
  recording::RecordingDirect3D::Install();
  std::unique_ptr<Manager> manager = Manager::Create();
  manager->Init(nullptr, true);
  struct Case {
    const char* path;
    std::uint32_t materials;
  } cases[] = {{"data\\MODEL\\octupas.x", 2}, {"data\\MODEL\\hotate.x", 1}};
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    Mesh3DObjectDX9* mesh = LoadedMesh(c.path);
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("ERROR"), std::string::npos) << c.path;
    EXPECT_EQ(mesh->GetMaterialCount(), c.materials) << c.path;
    for (std::uint32_t i = 0; i < mesh->GetMaterialCount(); ++i)
      EXPECT_NE(DeviceTextureOf(*mesh, i), nullptr) << c.path << " material " << i;
    Delete(mesh);
  }
  // The manager is torn down while the recording Direct3D is still installed.
  manager.reset();
  recording::RecordingDirect3D::Uninstall();
}
