// .x mesh loading with the extension library's rules, on text, binary and compressed files made
// here, and files that must be refused without harm.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/x_mesh.h"
#include "support/test_files.h"

using platform::gfx::MeshData;
using platform::gfx::MeshVertex;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A quad (blue) and a pentagon (red) in a frame moved by (10, 20, 30); the material list names
// red first, so the pentagon is subset 0 and the quad subset 1.
const char* const kQuadAndPentagon = R"(xof 0303txt 0032
template Unused { <11111111-2222-3333-4444-555555555555> DWORD n; }
Frame Body {
 FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 10.0,20.0,30.0,1.0;; }
 Mesh Shape {
  9;
  0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;,
  2.0;0.0;1.0;, 3.0;0.0;1.0;, 3.5;1.0;1.0;, 2.5;2.0;1.0;, 1.5;1.0;1.0;;
  2;
  4;0,1,2,3;,
  5;4,5,6,7,8;;
  MeshNormals { 1; 0.0;0.0;-2.0;; 2; 4;0,0,0,0;, 5;0,0,0,0,0;; }
  MeshTextureCoords { 9; 0.0;0.0;, 1.0;0.0;, 1.0;1.0;, 0.0;1.0;, 0.1;0.2;, 0.3;0.4;, 0.5;0.6;, 0.7;0.8;, 0.9;1.0;; }
  MeshMaterialList { 2; 2; 1, 0;;
   Material Red { 1.0;0.0;0.0;0.5;; 8.0; 0.1;0.2;0.3;; 0.0;0.0;0.4;; TextureFilename { "data\\TEXTURE\\red.png"; } }
   Material Blue { 0.0;0.0;1.0;1.0;; 2.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
  }
 }
}
)";

// One expected triangle corner: its position after the frame transforms, then its texture
// coordinates. Normals and colours are checked separately.
struct Corner {
  float x, y, z, u, v;
};

// Each of the five fields is compared within EXPECT_FLOAT_EQ's few-ULP tolerance. Every failure is
// tagged with where, so the bad corner can be found.
void ExpectCorner(const MeshVertex& got, const Corner& want, const std::string& where) {
  EXPECT_FLOAT_EQ(got.x, want.x) << where;
  EXPECT_FLOAT_EQ(got.y, want.y) << where;
  EXPECT_FLOAT_EQ(got.z, want.z) << where;
  EXPECT_FLOAT_EQ(got.u, want.u) << where;
  EXPECT_FLOAT_EQ(got.v, want.v) << where;
}

// Triangles of one subset as corners, in index order.
void ExpectSubsetTriangles(const MeshData& mesh, std::uint32_t subset, const std::vector<Corner>& corners) {
  // at() throws on a subset past the end instead of reading out of bounds, and gtest records the
  // throw as a failure.
  const auto& range = mesh.subsets.at(subset);
  // Every face is a triangle by now, so a subset of n faces owns 3n indices: the pentagon's 3
  // faces give its 9 corners. The ASSERT stops the test before the loop could index past the list.
  ASSERT_EQ(range.faceCount * 3, corners.size()) << "subset " << subset;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // A subset's indices start at faceStart * 3 and are read in order, so the expected corners
    // must follow the loader's triangle order, not just name the same points.
    const std::uint32_t index = mesh.indices.at(range.faceStart * 3 + i);
    // Every index must fall inside the subset's own vertex block, which shows that subsets do not
    // share vertices.
    ASSERT_GE(index, range.vertexStart);
    ASSERT_LT(index, range.vertexStart + range.vertexCount);
    ExpectCorner(mesh.vertices.at(index), corners[i], "subset " + std::to_string(subset) + " corner " + std::to_string(i));
  }
}

MeshData Load(const std::string& path) {
  MeshData mesh;
  // EXPECT rather than ASSERT: a failed load is recorded, and the returned mesh is left to the
  // caller's own size checks.
  EXPECT_EQ(platform::gfx::LoadMeshFromX(path.c_str(), &mesh), S_OK) << path;
  return mesh;
}

// Binary .x tokens.
struct BinaryX {
  // Tokens are appended to this buffer in call order, and every number is written little-endian.
  Bytes bytes;
  // Every binary file starts with this 16-byte header; Compressed clears it and writes its own.
  explicit BinaryX() { Raw("xof 0303bin 0032"); }
  void Raw(const char* text) { bytes.insert(bytes.end(), text, text + std::strlen(text)); }
  // Low byte first, so U16(0x0A) adds the bytes 0x0A, 0x00.
  void U16(std::uint16_t v) { bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
  // Low half first, so U32(0x40000000) adds the bytes 00 00 00 40.
  void U32(std::uint32_t v) { U16(std::uint16_t(v)), U16(std::uint16_t(v >> 16)); }
  // Name token: type 1, a 32-bit length, then the bytes with no terminator. "Root" takes 2 + 4 + 4
  // = 10 bytes.
  void Name(const char* name) { U16(1), U32(static_cast<std::uint32_t>(std::strlen(name))), Raw(name); }
  // String token: type 2, a 32-bit length and the text, then a further two-byte 0x14 token.
  void String(const char* text) { U16(2), U32(static_cast<std::uint32_t>(std::strlen(text))), Raw(text), U16(0x14); }
  // Integer list: type 6, a 32-bit count, then each value as 32 bits. BinaryQuad writes the mesh's
  // counts and face indices as such lists.
  void Ints(const std::vector<std::uint32_t>& v) {
    U16(6), U32(static_cast<std::uint32_t>(v.size()));
    for (std::uint32_t x : v) U32(x);
  }
  void Floats(const std::vector<float>& v) {
    U16(7), U32(static_cast<std::uint32_t>(v.size()));
    for (float f : v) {
      std::uint32_t bits;
      // memcpy takes the float's bit pattern without breaking aliasing rules, so the file holds
      // the exact IEEE value.
      std::memcpy(&bits, &f, 4);
      U32(bits);
    }
  }
  // Open and Close bracket a data object's body, and each Open needs a matching Close.
  void Open() { U16(0x0A); }
  void Close() { U16(0x0B); }
};

// A green textured quad in a frame moved by (0, 0, 5), as a binary file.
Bytes BinaryQuad() {
  // The layout matches the text file: Frame holds FrameTransformMatrix and Mesh, which holds
  // MeshMaterialList, Material and TextureFilename nested in turn.
  BinaryX x;
  x.Name("Frame"), x.Name("Root"), x.Open();
  x.Name("FrameTransformMatrix"), x.Open(), x.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}), x.Close();
  x.Name("Mesh"), x.Name("Quad"), x.Open();
  // Vertex count 4, then 12 floats as four x,y,z positions, then one face of 4 indices. No normals
  // or texture coordinates follow, which BinaryFile checks through fvf.
  x.Ints({4}), x.Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}), x.Ints({1, 4, 0, 1, 2, 3});
  // One material, one face, and that face uses material 0.
  x.Name("MeshMaterialList"), x.Open(), x.Ints({1, 1, 0});
  // Diffuse RGBA (0,1,0,1), power 5, then specular and emissive RGB, all zero.
  x.Name("Material"), x.Name("Green"), x.Open(), x.Floats({0, 1, 0, 1, 5, 0, 0, 0, 0, 0, 0});
  x.Name("TextureFilename"), x.Open(), x.String("data/TEXTURE/green.png"), x.Close();
  // Closes Material, MeshMaterialList, Mesh and Frame, in that order.
  x.Close(), x.Close(), x.Close(), x.Close();
  return x.bytes;
}

// MSZIP form of a text file: total size, then one block of its size, compressed size and "CK"
// before the raw deflate data.
Bytes Compressed(const std::string& text) {
  // Skips the 16-byte text header; only the rest of the file is compressed.
  const std::string body = text.substr(16);
  Bytes packed(compressBound(body.size()) + 64);
  z_stream z{};
  // Level 9 with window bits -15 gives raw deflate, with no zlib header or checksum, so only
  // deflate data follows "CK".
  deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  z.avail_in = static_cast<uInt>(body.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  // One deflate call with Z_FINISH is enough because the buffer exceeds compressBound. total_out
  // is the compressed length.
  packed.resize(z.total_out);
  deflateEnd(&z);
  BinaryX x;
  x.bytes.clear();
  // This header is as long as the text one, so the size fields start at byte 16.
  x.Raw("xof 0303tzip0032");
  // The total size counts the 16 header bytes as well as the body.
  x.U32(static_cast<std::uint32_t>(text.size()));
  // Both block sizes are 16-bit, so the body must stay under 65536 bytes for this one-block form.
  x.U16(static_cast<std::uint16_t>(body.size()));
  // The compressed size includes the two "CK" bytes: a 500-byte deflate stream is recorded as 502.
  x.U16(static_cast<std::uint16_t>(packed.size() + 2));
  x.Raw("CK");
  x.bytes.insert(x.bytes.end(), packed.begin(), packed.end());
  return x.bytes;
}

}  // namespace

// The text and MSZIP forms of one file must load the same, so a single loop checks both against
// the same expectations.
TEST(LoadMeshFromX, FanTrianglesSubsetsMaterialsAndFrameInFileSpace) {
  for (const std::string& path :
       {test_files::Write("shape.x", std::string(kQuadAndPentagon)),
        test_files::Write("shape_zip.x", Compressed(kQuadAndPentagon))}) {
    SCOPED_TRACE(path);
    const MeshData mesh = Load(path);
    // Position, normal and one texture coordinate set: the mesh has MeshNormals and
    // MeshTextureCoords but no vertex colours.
    EXPECT_EQ(mesh.fvf, platform::gfx::kFvfXyz | platform::gfx::kFvfNormal | platform::gfx::kFvfTex1);
    ASSERT_EQ(mesh.materials.size(), 2u);
    ASSERT_EQ(mesh.subsets.size(), 2u);
    // Pentagon (red, subset 0): fan from its first corner, file winding, z not mirrored, v kept.
    ExpectSubsetTriangles(mesh, 0,
                          {{12, 20, 31, 0.1f, 0.2f}, {13, 20, 31, 0.3f, 0.4f}, {13.5f, 21, 31, 0.5f, 0.6f},
                           {12, 20, 31, 0.1f, 0.2f}, {13.5f, 21, 31, 0.5f, 0.6f}, {12.5f, 22, 31, 0.7f, 0.8f},
                           {12, 20, 31, 0.1f, 0.2f}, {12.5f, 22, 31, 0.7f, 0.8f}, {11.5f, 21, 31, 0.9f, 1.0f}});
    // Quad (blue, subset 1): (0 1 2), (0 2 3).
    ExpectSubsetTriangles(mesh, 1,
                          {{10, 20, 30, 0, 0}, {11, 20, 30, 1, 0}, {11, 21, 30, 1, 1},
                           {10, 20, 30, 0, 0}, {11, 21, 30, 1, 1}, {10, 21, 30, 0, 1}});
    // One attribute per triangle, grouped by subset: the pentagon's three triangles use material 0
    // and the quad's two use material 1.
    EXPECT_EQ(mesh.attributes, (std::vector<std::uint32_t>{0, 0, 0, 1, 1}));
    // Normals keep their file direction and come back unit length.
    for (const MeshVertex& v : mesh.vertices) {
      // All nine corners share the file's single normal (0, 0, -2), which is normalised to (0, 0,
      // -1).
      EXPECT_FLOAT_EQ(v.nz, -1.0f);
      EXPECT_FLOAT_EQ(v.nx * v.nx + v.ny * v.ny, 0.0f);
    }

    const platform::gfx::MeshMaterial& red = mesh.materials[0];
    EXPECT_EQ(red.textureFilename, "data\\TEXTURE\\red.png");
    EXPECT_FLOAT_EQ(red.power, 8.0f);
    // Rows are diffuse, ambient, specular and emissive. Ambient is not in the file and comes back
    // black with alpha 1; specular and emissive also get alpha 1.
    const float redColours[4][4] = {{1, 0, 0, 0.5f}, {0, 0, 0, 1}, {0.1f, 0.2f, 0.3f, 1}, {0, 0, 0.4f, 1}};
    const platform::gfx::ColorValue* got[4] = {&red.diffuse, &red.ambient, &red.specular, &red.emissive};
    for (int c = 0; c < 4; ++c) {
      EXPECT_FLOAT_EQ(got[c]->r, redColours[c][0]) << c;
      EXPECT_FLOAT_EQ(got[c]->g, redColours[c][1]) << c;
      EXPECT_FLOAT_EQ(got[c]->b, redColours[c][2]) << c;
      EXPECT_FLOAT_EQ(got[c]->a, redColours[c][3]) << c;
    }
    EXPECT_TRUE(mesh.materials[1].textureFilename.empty());
    EXPECT_FLOAT_EQ(mesh.materials[1].diffuse.b, 1.0f);
    EXPECT_FLOAT_EQ(mesh.materials[1].ambient.a, 1.0f);
  }
}

TEST(LoadMeshFromX, NestedFramesApplyTheChildMatrixFirst) {
  // Parent scales by 2, child moves by (1, 0, 0): the child's origin lands at (2, 0, 0). Meshes
  // come in file order: the child frame's first, then the parent's own.
  const std::string path = test_files::Write("nested.x", std::string(R"(xof 0303txt 0032
Frame Parent {
 FrameTransformMatrix { 2.0,0.0,0.0,0.0, 0.0,2.0,0.0,0.0, 0.0,0.0,2.0,0.0, 0.0,0.0,0.0,1.0;; }
 Frame Child {
  FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 1.0,0.0,0.0,1.0;; }
  Mesh { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; 3;0,1,2;; }
 }
 Mesh { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; 3;0,1,2;; }
}
)"));
  const MeshData mesh = Load(path);
  ASSERT_EQ(mesh.attributes.size(), 2u);
  // Neither mesh lists materials, so each brings a default one of its own.
  ASSERT_EQ(mesh.materials.size(), 2u);
  // Child triangle: (0,1,0) moves to (1,1,0) in the child, then scales to (2,2,0) in the parent;
  // (1,0,0) ends at (4,0,0).
  ExpectSubsetTriangles(mesh, 0, {{2, 0, 0, 0, 0}, {2, 2, 0, 0, 0}, {4, 0, 0, 0, 0}});
  // The parent's triangle gets only the scale. uv stays 0 because neither mesh has texture
  // coordinates.
  ExpectSubsetTriangles(mesh, 1, {{0, 0, 0, 0, 0}, {0, 2, 0, 0, 0}, {2, 0, 0, 0, 0}});
}

TEST(LoadMeshFromX, FileWithoutMaterialsGetsTheDefaultGrey) {
  const std::string path = test_files::Write("plain.x", std::string(R"(xof 0303txt 0032
Mesh { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; 3;0,1,2;;
 MeshVertexColors { 3; 0; 2.0;-1.0;0.5;1.0;;, 1; 1.0;1.0;1.0;1.0;;, 2; 0.0;0.0;0.0;0.0;;; }
}
)"));
  const MeshData mesh = Load(path);
  // The file has vertex colours but no normals or texture coordinates, so the format carries only
  // position and diffuse.
  EXPECT_EQ(mesh.fvf, platform::gfx::kFvfXyz | platform::gfx::kFvfDiffuse);
  ASSERT_EQ(mesh.materials.size(), 1u);
  const platform::gfx::MeshMaterial& m = mesh.materials[0];
  // These fields pin the default material: diffuse red 0.5 with alpha 0, specular green 0.5,
  // ambient alpha 0 and power 0.
  EXPECT_FLOAT_EQ(m.diffuse.r, 0.5f);
  EXPECT_FLOAT_EQ(m.diffuse.a, 0.0f);
  EXPECT_FLOAT_EQ(m.specular.g, 0.5f);
  EXPECT_FLOAT_EQ(m.ambient.a, 0.0f);
  EXPECT_FLOAT_EQ(m.power, 0.0f);
  EXPECT_TRUE(m.textureFilename.empty());
  ASSERT_EQ(mesh.subsets.size(), 1u);
  EXPECT_EQ(mesh.subsets[0].faceCount, 1u);
  // Vertex colours are clamped and packed as ARGB.
  EXPECT_EQ(mesh.vertices[mesh.indices[0]].diffuse, 0xFFFF0080u);
  EXPECT_EQ(mesh.vertices[mesh.indices[1]].diffuse, 0xFFFFFFFFu);
  EXPECT_EQ(mesh.vertices[mesh.indices[2]].diffuse, 0x00000000u);
}

TEST(LoadMeshFromX, BinaryFile) {
  const MeshData mesh = Load(test_files::Write("quad_bin.x", BinaryQuad()));
  // The binary quad has no normals, texture coordinates or colours.
  EXPECT_EQ(mesh.fvf, platform::gfx::kFvfXyz);
  ASSERT_EQ(mesh.materials.size(), 1u);
  EXPECT_EQ(mesh.materials[0].textureFilename, "data/TEXTURE/green.png");
  EXPECT_FLOAT_EQ(mesh.materials[0].diffuse.g, 1.0f);
  EXPECT_FLOAT_EQ(mesh.materials[0].power, 5.0f);
  ExpectSubsetTriangles(mesh, 0,
                        {{0, 0, 5, 0, 0}, {1, 0, 5, 0, 0}, {1, 1, 5, 0, 0}, {0, 0, 5, 0, 0}, {1, 1, 5, 0, 0},
                         {0, 1, 5, 0, 0}});
}

TEST(LoadMeshFromX, RefusesDamagedFiles) {
  const std::string text = kQuadAndPentagon;
  // The cut at byte 120 below falls inside the frame matrix's float list, which spans bytes 67 to
  // 137.
  const Bytes binary = BinaryQuad();
  const Bytes zipped = Compressed(text);
  Bytes corruptZip = zipped;
  // Bytes 0 to 25 hold the header, sizes and "CK" (16 + 4 + 2 + 2 + 2). XOR from byte 30 leaves
  // them intact and spoils only deflate data.
  for (std::size_t i = 30; i < corruptZip.size(); ++i) corruptZip[i] ^= 0x5A;
  const std::string triangle = "xof 0303txt 0032\nMesh { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; ";
  BinaryX hugeList;
  // A float list claiming 0x40000000 entries of four bytes each, with a single value behind it.
  // The count promises far more than the file holds.
  hugeList.Name("Mesh"), hugeList.Open(), hugeList.U16(7), hugeList.U32(0x40000000), hugeList.U32(0);
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"not an x file", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', ' ', 'f', 'i', 'l', 'e', '!'}},
      {"header only", Bytes(text.begin(), text.begin() + 16)},
      {"text cut in the vertices", Bytes(text.begin(), text.begin() + 300)},
      {"binary cut in a list", Bytes(binary.begin(), binary.begin() + 120)},
      {"compressed cut", Bytes(zipped.begin(), zipped.begin() + zipped.size() / 2)},
      {"compressed data scrambled", corruptZip},
      {"binary list longer than the file", hugeList.bytes},
      {"index past the vertices", {}},
      {"two-index face", {}},
      {"a million vertices declared", {}},
      {"no mesh", {}},
  };
  // These fill cases 8 to 11 in this order, so the names there must follow it: index 7 among three
  // vertices, a two-index face, 1000000 vertices declared with one given, and a frame with no
  // mesh.
  const std::string extra[] = {triangle + "3;0,1,7;; }\n", triangle + "2;0,1;; }\n",
                               "xof 0303txt 0032\nMesh { 1000000; 0.0;0.0;0.0;; }\n",
                               "xof 0303txt 0032\nFrame Empty { }\n"};
  for (int i = 0; i < 4; ++i) cases[8 + i].file.assign(extra[i].begin(), extra[i].end());
  for (const Case& c : cases) {
    // Every case reuses one file name, rewritten on each pass.
    const std::string path = test_files::Write("bad.x", c.file);
    MeshData mesh;
    EXPECT_EQ(platform::gfx::LoadMeshFromX(path.c_str(), &mesh), E_FAIL) << c.name;
    // A refused load must also leave the output mesh empty, not half filled.
    EXPECT_TRUE(mesh.vertices.empty() && mesh.materials.empty()) << c.name;
  }
  MeshData mesh;
  // A path that does not exist in the scratch directory fails the same way.
  EXPECT_EQ(platform::gfx::LoadMeshFromX((test_files::ScratchDir() / "missing.x").c_str(), &mesh), E_FAIL);
}
