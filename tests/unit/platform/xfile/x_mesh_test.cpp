// .x mesh loading with the extension library's rules, on text, binary and compressed files made
// here, and files that must be refused without harm.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/xfile/x_file.h"
#include "platform/xfile/x_mesh.h"
#include "platform/xfile/x_mesh_builder.h"
#include "platform/xfile/x_work_budget.h"
#include "platform/core/log.h"
#include "support/log_recorder.h"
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

// Expected corner of a triangle: position after the frame matrices, then texture coordinates.
struct Corner {
  float x, y, z, u, v;
};

// Float fields are compared within gtest's few-ULP tolerance. `where` names the subset and corner
// so a failure points at one corner.
void ExpectCorner(const MeshVertex& got, const Corner& want, const std::string& where) {
  EXPECT_FLOAT_EQ(got.x, want.x) << where;
  EXPECT_FLOAT_EQ(got.y, want.y) << where;
  EXPECT_FLOAT_EQ(got.z, want.z) << where;
  EXPECT_FLOAT_EQ(got.u, want.u) << where;
  EXPECT_FLOAT_EQ(got.v, want.v) << where;
}

// Triangles of one subset as corners, in index order.
void ExpectSubsetTriangles(const MeshData& mesh, std::uint32_t subset, const std::vector<Corner>& corners) {
  // Fails early if the mesh has fewer subsets, rather than reading past them.
  const auto& range = mesh.subsets.at(subset);
  // ASSERT stops the helper here, so the loop below never indexes past the subset's faces when the
  // counts differ.
  ASSERT_EQ(range.faceCount * 3, corners.size()) << "subset " << subset;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // A subset's faces start at index faceStart * 3. Every index it uses must fall inside the
    // subset's own vertex range [vertexStart, vertexStart + vertexCount).
    const std::uint32_t index = mesh.indices.at(range.faceStart * 3 + i);
    ASSERT_GE(index, range.vertexStart);
    ASSERT_LT(index, range.vertexStart + range.vertexCount);
    ExpectCorner(mesh.vertices.at(index), corners[i], "subset " + std::to_string(subset) + " corner " + std::to_string(i));
  }
}

// Vertices byte for byte, indices and face attributes: the geometry two readings must share.
void ExpectSameGeometry(const MeshData& got, const MeshData& want) {
  EXPECT_EQ(got.fvf, want.fvf);
  ASSERT_EQ(got.vertices.size(), want.vertices.size());
  // memcmp demands bit-identical vertices, so two readings of the same numbers (text against
  // binary, 32 against 64 bits) must round to exactly the same floats.
  EXPECT_EQ(std::memcmp(got.vertices.data(), want.vertices.data(), want.vertices.size() * sizeof(MeshVertex)), 0);
  EXPECT_EQ(got.indices, want.indices);
  EXPECT_EQ(got.attributes, want.attributes);
}

// EXPECT rather than ASSERT, so a failed load still returns a mesh and the caller's checks report
// what is missing.
MeshData Load(const std::string& path) {
  MeshData mesh;
  EXPECT_EQ(platform::gfx::LoadMeshFromX(path.c_str(), &mesh), S_OK) << path;
  return mesh;
}

// Binary .x tokens, floats in 32 or 64 bits.
struct BinaryX {
  // Bytes written so far, starting with the 16-byte header.
  Bytes bytes;
  // Whether Float writes 64-bit values; the header's last four characters say the same to the
  // reader.
  bool doubles;
  // The header ends in "0032" or "0064", the float width the reader must use for every float list
  // that follows.
  explicit BinaryX(bool doubles = false) : doubles(doubles) { Raw(doubles ? "xof 0303bin 0064" : "xof 0303bin 0032"); }
  void Raw(const char* text) { bytes.insert(bytes.end(), text, text + std::strlen(text)); }
  // Little-endian: the low byte comes first.
  void U16(std::uint16_t v) { bytes.insert(bytes.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
  // Low half first, so for example 0x00010002 is written as 02 00 01 00.
  void U32(std::uint32_t v) { U16(std::uint16_t(v)), U16(std::uint16_t(v >> 16)); }
  // Name token (code 1): a 32-bit length, then the characters with no terminator.
  void Name(const char* name) { U16(1), U32(static_cast<std::uint32_t>(std::strlen(name))), Raw(name); }
  // String token (code 2): the length and characters, then the word 0x14 that closes the string.
  void String(const char* text) { U16(2), U32(static_cast<std::uint32_t>(std::strlen(text))), Raw(text), U16(0x14); }
  // Integer list (code 6): a 32-bit count, then each value in 32 bits.
  void Ints(const std::vector<std::uint32_t>& v) {
    U16(6), U32(static_cast<std::uint32_t>(v.size()));
    for (std::uint32_t x : v) U32(x);
  }
  // Float list (code 7): a 32-bit count, then each value in the file's float width.
  void Floats(const std::vector<double>& v) {
    U16(7), U32(static_cast<std::uint32_t>(v.size()));
    for (double d : v) Float(d);
  }
  // For 64 bits all eight bytes of d are kept. Otherwise d is narrowed to float and its four bytes
  // fill the low half. Only the low 32 bits are written, unless doubles is set. Example: 1.0 in a
  // 32-bit file is 0x3F800000, written 00 00 80 3F.
  void Float(double d) {
    std::uint64_t bits = 0;
    if (doubles) std::memcpy(&bits, &d, 8);
    const float f = static_cast<float>(d);
    if (!doubles) std::memcpy(&bits, &f, 4);
    U32(static_cast<std::uint32_t>(bits));
    if (doubles) U32(static_cast<std::uint32_t>(bits >> 32));
  }
  // Open and Close write the brace tokens, 0x0A and 0x0B, that bound an object's body.
  void Open() { U16(0x0A); }
  void Close() { U16(0x0B); }
};

// A green textured quad in a frame moved by (0, 0, 5), as a binary file.
Bytes BinaryQuad() {
  // A default BinaryX writes the 32-bit float header.
  BinaryX x;
  x.Name("Frame"), x.Name("Root"), x.Open();
  // The 16 matrix numbers are row by row, with the translation (0, 0, 5) in the last row.
  x.Name("FrameTransformMatrix"), x.Open(), x.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}), x.Close();
  x.Name("Mesh"), x.Name("Quad"), x.Open();
  // Vertex count 4, twelve position numbers, then face count 1 and one face of 4 corners: 0, 1, 2,
  // 3.
  x.Ints({4}), x.Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}), x.Ints({1, 4, 0, 1, 2, 3});
  // One material, one face index, and face 0 uses material 0.
  x.Name("MeshMaterialList"), x.Open(), x.Ints({1, 1, 0});
  // Diffuse (0, 1, 0, 1), power 5, then black specular and black emissive.
  x.Name("Material"), x.Name("Green"), x.Open(), x.Floats({0, 1, 0, 1, 5, 0, 0, 0, 0, 0, 0});
  x.Name("TextureFilename"), x.Open(), x.String("data/TEXTURE/green.png"), x.Close();
  // These close, in order, the Material, MeshMaterialList, Mesh and Frame.
  x.Close(), x.Close(), x.Close(), x.Close();
  return x.bytes;
}

// MSZIP form of an .x file ("txt " becomes "tzip", "bin " "bzip"): its size, then blocks of at
// most blockBytes, each a raw deflate stream of its own that may refer back to the blocks before.
Bytes Compressed(const Bytes& file, std::size_t blockBytes = 32768) {
  // The default header written here is replaced at once by the file's own 16 bytes.
  BinaryX x;
  x.bytes.assign(file.begin(), file.begin() + 16);
  // Byte 8 starts the four-character format field. A 't' marks text, so "txt " becomes "tzip" and
  // anything else "bzip"; the float width at bytes 12 to 15 is kept.
  std::memcpy(&x.bytes[8], file[8] == 't' ? "tzip" : "bzip", 4);
  // The size of the whole inflated file, header included: for a 300-byte text file this is 300.
  x.U32(static_cast<std::uint32_t>(file.size()));
  // Blocks cover the bytes after the 16-byte header, blockBytes at a time. The last block may be
  // shorter.
  for (std::size_t start = 16; start < file.size(); start += blockBytes) {
    const std::size_t size = std::min(blockBytes, file.size() - start);
    // Up to 32 KB of the bytes already packed, not counting the header, become this block's
    // dictionary, so deflate can refer back across block boundaries. With blockBytes 40, the
    // second block starts at 56 and gets 40 bytes of history; the first gets none.
    const std::size_t history = std::min<std::size_t>(start - 16, 32768);
    // compressBound plus slack leaves room for the whole block in the single Z_FINISH call below.
    Bytes packed(compressBound(size) + 64);
    z_stream z{};
    // Level 9. Window bits -15 mean raw deflate, with no zlib header or checksum and a 32 KB
    // window, which the dictionary above relies on.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    if (history > 0) deflateSetDictionary(&z, file.data() + start - history, static_cast<uInt>(history));
    z.next_in = const_cast<Bytef*>(file.data() + start);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = packed.data();
    z.avail_out = static_cast<uInt>(packed.size());
    // One Z_FINISH call ends the stream, because the output buffer was sized to hold it all.
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    // Block header: the inflated size in 16 bits, then the packed size plus 2 for the "CK"
    // signature that precedes the deflate data. Blocks must therefore stay under 64 KB; the
    // default 32768 does.
    x.U16(static_cast<std::uint16_t>(size));
    x.U16(static_cast<std::uint16_t>(packed.size() + 2));
    x.Raw("CK");
    x.bytes.insert(x.bytes.end(), packed.begin(), packed.end());
  }
  return x.bytes;
}

// Convenience for text files: compresses the string's bytes as they stand.
Bytes Compressed(const std::string& text) { return Compressed(Bytes(text.begin(), text.end())); }

}  // namespace

TEST(LoadMeshFromX, FanTrianglesSubsetsMaterialsAndFrameInFileSpace) {
  for (const std::string& path :
       {test_files::Write("shape.x", std::string(kQuadAndPentagon)),
        test_files::Write("shape_zip.x", Compressed(kQuadAndPentagon))}) {
    // The trace names the file, so a failure says whether the text or the compressed reading
    // broke.
    SCOPED_TRACE(path);
    const MeshData mesh = Load(path);
    // Normals and one set of texture coordinates come from the file; there is no diffuse flag,
    // because it lists no vertex colours.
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
    // One attribute per triangle, in subset order: the pentagon's three fan triangles take
    // material 0 and the quad's two take material 1.
    EXPECT_EQ(mesh.attributes, (std::vector<std::uint32_t>{0, 0, 0, 1, 1}));
    // Normals keep their file direction and come back unit length.
    for (const MeshVertex& v : mesh.vertices) {
      // The file's normal (0, 0, -2) comes back as (0, 0, -1). The x and y parts must both be
      // zero, since their squares sum to zero.
      EXPECT_FLOAT_EQ(v.nz, -1.0f);
      EXPECT_FLOAT_EQ(v.nx * v.nx + v.ny * v.ny, 0.0f);
    }

    const platform::gfx::MeshMaterial& red = mesh.materials[0];
    EXPECT_EQ(red.textureFilename, "data\\TEXTURE\\red.png");
    EXPECT_FLOAT_EQ(red.power, 8.0f);
    // Rows are diffuse, ambient, specular and emissive. The file's Material gives no ambient, so
    // it comes back black with alpha 1. Specular and emissive take alpha 1 as well, since the file
    // gives only their RGB.
    const float redColours[4][4] = {{1, 0, 0, 0.5f}, {0, 0, 0, 1}, {0.1f, 0.2f, 0.3f, 1}, {0, 0, 0.4f, 1}};
    const platform::gfx::ColorValue* got[4] = {&red.diffuse, &red.ambient, &red.specular, &red.emissive};
    for (int c = 0; c < 4; ++c) {
      EXPECT_FLOAT_EQ(got[c]->r, redColours[c][0]) << c;
      EXPECT_FLOAT_EQ(got[c]->g, redColours[c][1]) << c;
      EXPECT_FLOAT_EQ(got[c]->b, redColours[c][2]) << c;
      EXPECT_FLOAT_EQ(got[c]->a, redColours[c][3]) << c;
    }
    // Blue lists no TextureFilename, so its name stays empty.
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
  // One triangle from each mesh.
  ASSERT_EQ(mesh.attributes.size(), 2u);
  // Neither mesh lists materials: both draw with the file's one default material.
  ASSERT_EQ(mesh.materials.size(), 1u);
  // Child triangle: (0,0,0) is moved to (1,0,0) and scaled to (2,0,0); (0,1,0) becomes (2,2,0);
  // (1,0,0) becomes (4,0,0). The parent's own triangle is only scaled. Both meshes draw with the
  // default material, so both are in subset 0.
  ExpectSubsetTriangles(mesh, 0,
                        {{2, 0, 0, 0, 0}, {2, 2, 0, 0, 0}, {4, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 2, 0, 0, 0}, {2, 0, 0, 0, 0}});
}

TEST(LoadMeshFromX, FileWithoutMaterialsGetsTheDefaultGrey) {
  const std::string path = test_files::Write("plain.x", std::string(R"(xof 0303txt 0032
Mesh { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; 3;0,1,2;;
 MeshVertexColors { 3; 0; 2.0;-1.0;0.5;1.0;;, 1; 1.0;1.0;1.0;1.0;;, 2; 0.0;0.0;0.0;0.0;;; }
}
)"));
  const MeshData mesh = Load(path);
  // Only positions and vertex colours are in the file, so there is no normal or texture flag.
  EXPECT_EQ(mesh.fvf, platform::gfx::kFvfXyz | platform::gfx::kFvfDiffuse);
  ASSERT_EQ(mesh.materials.size(), 1u);
  const platform::gfx::MeshMaterial& m = mesh.materials[0];
  // The default grey's own values: diffuse red 0.5 with alpha 0, specular green 0.5, ambient alpha
  // 0 and power 0.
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
  // The binary quad lists neither normals nor texture coordinates, so only positions are present.
  EXPECT_EQ(mesh.fvf, platform::gfx::kFvfXyz);
  ASSERT_EQ(mesh.materials.size(), 1u);
  EXPECT_EQ(mesh.materials[0].textureFilename, "data/TEXTURE/green.png");
  EXPECT_FLOAT_EQ(mesh.materials[0].diffuse.g, 1.0f);
  EXPECT_FLOAT_EQ(mesh.materials[0].power, 5.0f);
  // The frame's z move of 5 shows on every corner; the fan splits the quad into (0 1 2) and (0 2
  // 3).
  ExpectSubsetTriangles(mesh, 0,
                        {{0, 0, 5, 0, 0}, {1, 0, 5, 0, 0}, {1, 1, 5, 0, 0}, {0, 0, 5, 0, 0}, {1, 1, 5, 0, 0},
                         {0, 1, 5, 0, 0}});
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Each refusal leaves the mesh empty and logs one line naming the file and the reason.
TEST(LoadMeshFromX, RefusesDamagedFilesSayingWhatAndWhere) {
  const std::string text = kQuadAndPentagon;
  // Cut at 120 bytes, the binary quad ends inside the frame matrix. Its float list starts at byte
  // 67: 16 header, 11 for the Frame name, 10 for Root, 2 to open, 26 for the FrameTransformMatrix
  // name, 2 to open. The list's 16 floats need bytes up to 137.
  const Bytes binary = BinaryQuad();
  const Bytes zipped = Compressed(text);
  Bytes corruptZip = zipped;
  // Bytes 0 to 25 hold the header, the size field, the first block's header and "CK". Scrambling
  // from byte 30 damages only deflate data, so the error is reported at the block's start, byte
  // 20.
  for (std::size_t i = 30; i < corruptZip.size(); ++i) corruptZip[i] ^= 0x5A;
  Bytes hugeBlock = Compressed(text);
  // Keeps the header, the size field, the first block's header and "CK", plus one byte of deflate
  // data: 26 + 1 bytes.
  hugeBlock.resize(26 + 1);
  hugeBlock[20] = 0xFF, hugeBlock[21] = 0xFF, hugeBlock[22] = 3, hugeBlock[23] = 0;  // 65535 bytes from 1
  const std::string header = "xof 0303txt 0032\n";
  const std::string triangle = header + "Mesh { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; ";
  const std::string twoFaces = triangle + "2; 3;0,1,2;, 3;0,2,1;;\n";
  const std::string redGreen = "Material { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; } Material { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; }";
  std::string deep = header;
  for (int i = 0; i < 200; ++i) deep += "Frame {\n";
  // A mesh of 3006 numbers placed 11200 times, when the file's 75 KB allow some 800 placements;
  // a mesh listing a top-level material 2000 times (24000 numbers and references) placed 1400
  // times, when the file's 21 KB allow some 27.
  std::string manyPlacements = header + "Mesh M { 1000; ";
  // The last vertex closes the list and is followed by one triangle face. Then the mesh closes and
  // a frame opens to hold the references.
  for (int i = 0; i < 1000; ++i) manyPlacements += i + 1 < 1000 ? "0;0;0;, " : "0;0;0;; 1; 3;0,1,2;; }\nFrame {\n";
  for (int i = 0; i < 11200; ++i) manyPlacements += "{ M } ";
  manyPlacements += "}\n";
  std::string manyMaterials = header + "Material R { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }\n" +
                              "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 2000; 1; 0;; ";
  for (int i = 0; i < 2000; ++i) manyMaterials += "{ R } ";
  manyMaterials += "} }\nFrame {\n";
  for (int i = 0; i < 1400; ++i) manyMaterials += "{ M } ";
  manyMaterials += "}\n";
  // Binary files cut inside each kind of token: after the token code, the payload is missing.
  auto binaryCut = [](std::uint16_t code, std::size_t payload) {
    BinaryX x;
    x.Name("Mesh"), x.Open(), x.U16(code);
    x.bytes.resize(x.bytes.size() + payload, 1);
    return x.bytes;
  };
  BinaryX hugeList, hugeName, oddByte, wideFloat(true);
  // The count 0x40000000 (1073741824) floats sits at byte 28: 16 header, 10 for the Mesh name, 2
  // to open.
  hugeList.Name("Mesh"), hugeList.Open(), hugeList.U16(7), hugeList.U32(0x40000000), hugeList.U32(0);
  // A name that claims 0xFFFFFFFF characters when only four follow, at byte 22 (16 header, 2 code,
  // 4 length).
  hugeName.U16(1), hugeName.U32(0xFFFFFFFF), hugeName.Raw("Mesh");
  // A single byte after the open brace, where a token code needs two.
  oddByte.Name("Mesh"), oddByte.Open(), oddByte.bytes.push_back(0x0B);
  // 1e300 fits only in the 64-bit file; narrowing it to float would overflow, so the reader must
  // refuse these vertices.
  wideFloat.Name("Mesh"), wideFloat.Open(), wideFloat.Ints({3}), wideFloat.Floats({0, 0, 0, 1e300, 0, 0, 0, 0, 0}), wideFloat.Ints({1, 3, 0, 1, 2}), wideFloat.Close();
  // Each bounded case's message gives the work bound as 32 per file byte: 75257 × 32 = 2408224 and
  // 5716 × 32 = 182912.
  struct Case {
    const char* name;
    Bytes file;
    const char* says;
  } cases[] = {
      {"empty", {}, "cannot be read"},
      {"not an x file", Text("hello world file!"), "not a .x file"},
      {"unknown format", Text("xof 0303abc 0032"), "unknown .x format 'abc '"},
      {"header only", Bytes(text.begin(), text.begin() + 16), "no mesh with faces"},
      {"no mesh", Text(header + "Frame Empty { }\n"), "no mesh with faces"},
      {"text cut in the vertices", Bytes(text.begin(), text.begin() + 300), "line 8: data ends inside Mesh Shape (line 5)"},
      {"text cut in a name", Text(header + "Mesh"), "line 2: expected { to open Mesh"},
      {"text cut in a string", Text(triangle + "1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; TextureFilename { \"a.png"), "line 2: string not closed"},
      {"text cut in a UUID", Text(header + "template T { <0123-45"), "line 2: malformed <UUID>"},
      {"text cut in a number", Text(triangle + "1; 3;0,1,2;; 1.0e"), "line 2: malformed number '1.0e'"},
      {"binary cut in a list", Bytes(binary.begin(), binary.begin() + 120), "byte 67: a list of 16 numbers runs past the end"},
      {"binary cut in a token code", oddByte.bytes, "byte 28: data ends inside a token code"},
      {"binary cut in a name", binaryCut(1, 2), "data ends inside a name's length"},
      {"binary cut in a string", binaryCut(2, 4), "data ends inside a string"},
      {"binary cut in an integer", binaryCut(3, 3), "data ends inside an integer"},
      {"binary cut in a UUID", binaryCut(5, 15), "data ends inside a UUID"},
      {"binary cut in a list count", binaryCut(6, 3), "data ends inside a list's count"},
      {"binary list longer than the file", hugeList.bytes, "byte 28: a list of 1073741824 numbers runs past the end"},
      {"binary name longer than the file", hugeName.bytes, "byte 22: data ends inside a name"},
      {"binary unknown token", binaryCut(99, 0), "unknown token code 99"},
      {"64-bit float past the float range", wideFloat.bytes, "vertices out of the float range"},
      {"compressed cut", Bytes(zipped.begin(), zipped.begin() + zipped.size() / 2), "byte 20: a block's"},
      {"compressed data scrambled", corruptZip, "byte 20: corrupt deflate data"},
      {"compressed block declaring more than it can hold", hugeBlock, "a block of 1 bytes declares 65535 inflated bytes"},
      {"compressed text cut after inflating", Compressed(Bytes(text.begin(), text.begin() + 300)), "line 8: data ends inside Mesh Shape"},
      {"huge count in a tiny file", Text(header + "Mesh { 4294967295; 0;0;0;; }"), "declares 4294967295 vertices but holds numbers for at most 1"},
      {"a million vertices declared", Text(header + "Mesh { 1000000; 0.0;0.0;0.0;; }\n"), "declares 1000000 vertices"},
      {"huge face count", Text(triangle + "4000000000; 3;0,1,2;; }"), "declares 4000000000 faces"},
      {"deep nesting", Text(deep), "line 66: objects nested more than 64 deep"},
      {"index past the vertices", Text(triangle + "1; 3;0,1,7;; }\n"), "Mesh (line 2): vertex index 7 is not below 3"},
      {"index equal to the vertex count", Text(triangle + "1; 3;0,1,3;; }\n"), "vertex index 3 is not below 3"},
      {"two-index face", Text(triangle + "1; 2;0,1;; }\n"), "face 0 has 2 corners"},
      {"normal index out of range", Text(twoFaces + "MeshNormals { 1; 0;0;1;; 2; 3;0,0,0;, 3;0,5,0;; } }"), "MeshNormals (line 3): normal index 5 is not below 1"},
      {"normal faces fewer than faces", Text(twoFaces + "MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; } }"), "has 1 faces for the mesh's 2"},
      {"normal face with other corners", Text(twoFaces + "MeshNormals { 1; 0;0;1;; 2; 3;0,0,0;, 4;0,0,0,0;; } }"), "face 1 has a different corner count"},
      {"material index past the materials", Text(twoFaces + "MeshMaterialList { 2; 2; 0, 2;; " + redGreen + " } }"), "MeshMaterialList (line 3): material index 2 is not below 2"},
      {"fewer face indexes than faces", Text(twoFaces + "MeshMaterialList { 2; 1; 0;; " + redGreen + " } }"), "has 1 face indexes for the mesh's 2 faces"},
      {"more face indexes than faces", Text(twoFaces + "MeshMaterialList { 2; 3; 0, 1, 1;; " + redGreen + " } }"), "has 3 face indexes for the mesh's 2 faces"},
      {"fewer materials than declared", Text(twoFaces + "MeshMaterialList { 3; 2; 0, 1;; " + redGreen + " } }"), "declares 3 materials but holds 2"},
      {"reference to no material", Text(twoFaces + "MeshMaterialList { 1; 2; 0, 0;; { Nope } } }"), "reference Nope (line 3): names no top-level Material"},
      {"colour for a vertex past the vertices", Text(twoFaces + "MeshVertexColors { 1; 3; 1;1;1;1;;; } }"), "colour's vertex index 3 is not below 3"},
      {"fewer texture coordinates than vertices", Text(twoFaces + "MeshTextureCoords { 2; 0;0;, 1;1;; } }"), "has 2 texture coordinates for 3 vertices"},
      {"material with a number missing", Text(twoFaces + "MeshMaterialList { 1; 2; 0, 0;; Material { 1;1;1;1;; 1; 0;0;0;; 0;0;; } } }"), "Material (line 3): ends before its emissive colour"},
      {"frame reference to no mesh", Text(header + "Frame F {\n { Nope }\n}\n"), "reference Nope (line 3): names no top-level Mesh"},
      {"frame reference to a material", Text(header + "Material Red { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }\nFrame { { Red } }"),
       "reference Red (line 3): names no top-level Mesh"},
      {"frame reference to a mesh inside a frame", Text(header + "Frame { Mesh Inner { 0; 0; } }\nFrame { { Inner } }"),
       "reference Inner (line 3): names no top-level Mesh"},
      {"placements by reference past the bound", Text(manyPlacements), "reference M (line 4): reading it takes more than the 2408224 tokens and placed numbers its 75257 bytes allow"},
      {"material references placed past the bound", Text(manyMaterials), "reference M (line 5): reading it takes more than the 657792 tokens"},
      // Small files that stand for far more work than their size: compressed data inflating to a
      // fan of 300000 triangles, or to a million objects; a mesh placed 2000 times by text
      // references, and 10000 times by compressed ones.
      {"compressed fan", test_files::Read("fuzz/corpus/xmesh/bomb-inflated-fan.x"), "line 3: reading it takes more than the 182912 tokens and placed numbers its 5716 bytes allow"},
      {"compressed million objects", test_files::Read("fuzz/corpus/xmesh/bomb-million-objects.x"), "line 2: reading it takes more than the 162592 tokens"},
      {"text references placing a mesh", test_files::Read("fuzz/corpus/xmesh/references-many-placements.x"), "reference M (line 8): reading it takes more than the 417888 tokens"},
      {"compressed references placing a mesh", test_files::Read("fuzz/corpus/xmesh/bomb-inflated-references.x"), "line 3: reading it takes more than the 5280 tokens"},
      {"frame matrix with too many numbers", Text(header + "Frame { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1, 7;; } }"), "holds 1 numbers more than it declares"},
  };
  // Lines are taken after each case, so each refusal must log exactly one line, and that line must
  // contain both the written path and the expected reason.
  LogRecorder log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case rewrites the same scratch file, so the path found in the log is always this one.
    const std::string path = test_files::Write("bad.x", c.file);
    MeshData mesh;
    EXPECT_EQ(platform::gfx::LoadMeshFromX(path.c_str(), &mesh), E_FAIL);
    // A refused load leaves the mesh as it was given, with no vertices or materials.
    EXPECT_TRUE(mesh.vertices.empty() && mesh.materials.empty());
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.says), std::string::npos) << lines[0];
  }
  MeshData mesh;
  // A file that does not exist is refused with E_FAIL and exactly one logged line.
  EXPECT_EQ(platform::gfx::LoadMeshFromX((test_files::ScratchDir() / "missing.x").c_str(), &mesh), E_FAIL);
  EXPECT_EQ(log.Take().size(), 1u);
}

namespace {

// One colour per material, as a letter: Red, Green, Blue, White, or D for the default grey.
std::string MaterialLetters(const MeshData& mesh) {
  // Letters follow the order of mesh.materials, which is the order of the subsets.
  std::string letters;
  for (const platform::gfx::MeshMaterial& m : mesh.materials) {
    const platform::gfx::ColorValue& c = m.diffuse;
    // Checked in this order: the default grey has red 0.5, and white must be tested before red,
    // since white also has red 1.
    letters += c.r == 0.5f ? 'D' : c.r == 1 && c.g == 1 ? 'W' : c.r == 1 ? 'R' : c.g == 1 ? 'G' : 'B';
  }
  return letters;
}

std::string MaterialText(const char* rgb) {
  // Alpha 1, power 1, black specular and black emissive; only the diffuse RGB varies.
  return std::string("Material { ") + rgb + ";1.0;; 1.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }";
}

// Corner i of the unit cube; the six quads that bound it.
std::string CubeCorner(int i) {
  // Bit 0 gives x, bit 1 y and bit 2 z. For example i = 6 gives "0;1;1;".
  return std::to_string(i & 1) + ";" + std::to_string(i >> 1 & 1) + ";" + std::to_string(i >> 2 & 1) + ";";
}
// Face f of the cube uses kCubeQuads[f] and has normal kCubeNormals[f]. Face 0 holds the four
// corners with z = 0, so its normal is -z.
constexpr int kCubeQuads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
constexpr const char* kCubeNormals[6] = {"0;0;-1;", "0;0;1;", "0;-1;0;", "0;1;0;", "-1;0;0;", "1;0;0;"};

std::string List(int n, const std::function<std::string(int)>& item) {
  // Writes the count, then the items separated by commas, with the last followed by ";". List(2,
  // ...) gives "2;a,b;".
  std::string text = std::to_string(n) + ";";
  for (int i = 0; i < n; ++i) text += item(i) + (i + 1 < n ? "," : ";");
  return text;
}

// The cube with a vertex of its own for each face corner (24) or its 8 corners shared, with
// normals per corner, per face, or none.
enum class CubeNormals { kNone, kPerCorner, kPerFace };
std::string Cube(bool ownCorners, CubeNormals normals) {
  // A face of per-face normals points all four corners at normal f. Own-corner vertices and
  // per-corner normals use index f * 4 + k; shared corners use the cube's corner number.
  auto quad = [&](int f, bool ofNormals) {
    if (ofNormals && normals == CubeNormals::kPerFace) return List(4, [&](int) { return std::to_string(f); });
    return List(4, [&](int k) { return std::to_string(ownCorners || ofNormals ? f * 4 + k : kCubeQuads[f][k]); });
  };
  std::string text = "xof 0303txt 0032\nMesh {\n";
  // Own corners: vertex i copies corner k = i % 4 of face i / 4, so each face has four vertices of
  // its own.
  text += ownCorners ? List(24, [](int i) { return CubeCorner(kCubeQuads[i / 4][i % 4]); }) : List(8, CubeCorner);
  text += List(6, [&](int f) { return quad(f, false); });
  if (normals == CubeNormals::kPerCorner) text += "MeshNormals {" + List(24, [](int i) { return std::string(kCubeNormals[i / 4]); });
  if (normals == CubeNormals::kPerFace) text += "MeshNormals {" + List(6, [](int f) { return std::string(kCubeNormals[f]); });
  // The normals' face list follows the normal values, then a brace closes MeshNormals.
  if (normals != CubeNormals::kNone) text += List(6, [&](int f) { return quad(f, true); }) + "}";
  return text + "}\n";
}

const std::string kHeader = "xof 0303txt 0032\n";
const std::string kThreeVertices = "3; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 0.0;1.0;0.0;;";

// A top-level mesh (green) after a root frame moved by (10, 0, 0) with its own mesh (red).
const std::string kMeshBesideFrame = kHeader + "Frame Root {\n FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }\n Mesh { " +
                                     kThreeVertices + " 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; " + MaterialText("1;0;0") +
                                     " } }\n}\nMesh { " + kThreeVertices + " 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; " +
                                     MaterialText("0;1;0") + " } }\n";

}  // namespace

// Which materials in which order, how many triangles each subset draws, how many vertices.
TEST(LoadMeshFromX, MaterialsSubsetsAndVerticesFollowTheFile) {
  // The mesh's brace is left open, so each case appends child objects and closes it.
  const std::string twoFacesMesh = "Mesh { " + kThreeVertices + " 2; 3;0,1,2;, 3;0,2,1;;\n";
  const std::string twoFaces = kHeader + twoFacesMesh;
  struct Case {
    const char* name;
    std::string file;
    const char* materials;
    std::vector<std::uint32_t> subsetFaces;
    // Vertex count after corners with differing normals are split.
    std::size_t vertices;
  } cases[] = {
      {"top-level materials by name and by UUID, the unlisted one left out",
       kHeader + "Material Blue { 0;0;1;1;; 1; 0;0;0;; 0;0;0;; }\nMaterial Red { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; }\n" +
           "Material Green <AAAAAAAA-0000-0000-0000-000000000001> { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; }\n" + twoFacesMesh +
           "MeshMaterialList { 2; 2; 1, 0;; { Red } { <aaaaaaaa-0000-0000-0000-000000000001> } } }",
       "RG", {1, 1}, 3},
      {"a top-level mesh beside a root frame", kMeshBesideFrame, "RG", {1, 1}, 6},
      {"list order kept, a listed material without faces kept, an unlisted one left out",
       kHeader + "Material White { 1;1;1;1;; 1; 0;0;0;; 0;0;0;; }\nMaterial Green { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; }\n" +
           twoFacesMesh + "MeshMaterialList { 3; 2; 2, 0;; " + MaterialText("1;0;0") + " { Green } " + MaterialText("0;0;1") +
           " } }",
       "RGB", {1, 0, 1}, 3},
      {"cube of 24 vertices with a normal each stays 24", Cube(true, CubeNormals::kPerCorner), "D", {12}, 24},
      {"cube of 8 corners with a normal per face splits to 24", Cube(false, CubeNormals::kPerFace), "D", {12}, 24},
      {"cube of 8 corners without normals stays 8", Cube(false, CubeNormals::kNone), "D", {12}, 8},
      {"normals equal in value under different indices share the vertex",
       twoFaces + "MeshNormals { 2; 0;0;-1;, 0.0;0.0;-2.0;; 2; 3;0,0,0;, 3;1,1,1;; } }", "D", {2}, 3},
      {"a normal that differs on one corner splits that vertex only",
       twoFaces + "MeshNormals { 2; 0;0;-1;, 0;1;0;; 2; 3;0,0,0;, 3;0,0,1;; } }", "D", {2}, 4},
      {"skin weights, even malformed, and unknown objects are skipped",
       twoFaces + "XSkinMeshHeader { 1; 2; } SkinWeights { \"Bone\"; 1000000; 0, 1; 1.0; 1.0,0.0; } Unknown Thing { { Ref } <01-02> 1;2;3; Nested { \"x\"; } } }",
       "D", {2}, 3},
  };
  // In the split cases, the 8 shared cube corners each meet 3 faces with 3 normals, giving 24
  // vertices. (0,0,-1) and (0,0,-2) are equal once normalised, so no split happens. Only vertex 1,
  // the third corner of face 1, gets a second normal, so 3 vertices become 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = Load(test_files::Write("semantics.x", c.file));
    EXPECT_EQ(MaterialLetters(mesh), c.materials);
    std::vector<std::uint32_t> faces;
    // One entry per subset, in the order of the materials.
    for (const platform::gfx::MeshSubset& s : mesh.subsets) faces.push_back(s.faceCount);
    EXPECT_EQ(faces, c.subsetFaces);
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
  }
}

namespace {

// A named top-level triangle mesh with one material of the given colour.
std::string NamedTriangle(const char* name, const char* rgb) {
  return std::string("Mesh ") + name + " { " + kThreeVertices + " 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; " + MaterialText(rgb) + " } }\n";
}

// A frame moved along x whose body is the given text.
std::string MovedFrame(int x, const std::string& body) {
  return "Frame { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, " + std::to_string(x) + ",0,0,1;; }\n" + body + "}\n";
}

}  // namespace

// A top-level mesh a frame references is placed there, with the frame's matrix, in the order of
// the references; materials and subsets follow that order.
TEST(LoadMeshFromX, FramesPlaceTheTopLevelMeshesTheyReference) {
  const std::string tri = NamedTriangle("Tri", "0;1;0");
  const std::string red = "Mesh { " + kThreeVertices + " 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; " + MaterialText("1;0;0") + " } }\n";
  struct Case {
    const char* name;
    std::string file;
    const char* materials;
    // The x of each subset's first corner shows which frame placed it. In the nested case, (0 + 1)
    // × 2 = 2.
    std::vector<float> subsetX;  // where each subset's triangle starts along x
  } cases[] = {
      {"placed at the reference, not where it stands", kHeader + tri + MovedFrame(10, "{ Tri }") + MovedFrame(20, red), "GR", {10, 20}},
      {"referenced before it is defined", kHeader + MovedFrame(10, "{ Tri }") + tri, "G", {10}},
      {"referenced twice, placed twice", kHeader + tri + MovedFrame(10, "{ Tri }") + MovedFrame(20, "{ Tri }"), "GG", {10, 20}},
      {"through nested frames: the inner matrix first",
       kHeader + tri + "Frame { FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; }\n" + MovedFrame(1, "{ Tri }") + "}\n",
       "G", {2}},
      {"an unreferenced top-level mesh keeps its place", kHeader + NamedTriangle("Lone", "0;0;1") + tri + MovedFrame(10, "{ Tri }"),
       "BG", {0, 10}},
      {"after the frame's own mesh", kHeader + tri + MovedFrame(10, red + "{ Tri }"), "RG", {10, 10}},
      {"by UUID", kHeader + "Mesh Tri <AAAAAAAA-0000-0000-0000-000000000002> { " + kThreeVertices +
           " 1; 3;0,1,2;; }\n" + MovedFrame(5, "{ <aaaaaaaa-0000-0000-0000-000000000002> }"), "D", {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = Load(test_files::Write("references.x", c.file));
    EXPECT_EQ(MaterialLetters(mesh), c.materials);
    std::vector<float> subsetX;
    // Each subset's first index is at faceStart * 3; its vertex's x is the placed position.
    for (const platform::gfx::MeshSubset& s : mesh.subsets) subsetX.push_back(mesh.vertices.at(mesh.indices.at(s.faceStart * 3)).x);
    EXPECT_EQ(subsetX, c.subsetX);
  }
}

TEST(LoadMeshFromX, TopLevelMeshBesideAFrameKeepsItsOwnPlace) {
  const MeshData mesh = Load(test_files::Write("beside.x", kMeshBesideFrame));
  // The frame's red mesh comes first, moved by 10 along x. The green top-level mesh after the
  // frame stays at the origin.
  ExpectSubsetTriangles(mesh, 0, {{10, 0, 0, 0, 0}, {11, 0, 0, 0, 0}, {10, 1, 0, 0, 0}});
  ExpectSubsetTriangles(mesh, 1, {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}});
}

namespace {

// A quad with a normal, texture coordinates, a colour for vertex 2 only and a top-level material
// named by reference, after a template: as text, and as binary tokens.
const char* const kRichText = R"(xof 0303txt 0032
template Unused { <11111111-2222-3333-4444-555555555555> DWORD n; [...] }
Material Red { 1.0;0.0;0.0;1.0;; 4.0; 0.5;0.5;0.5;; 0.0;0.0;0.0;; }
Mesh Quad {
 4; 0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;;
 1; 4;0,1,2,3;;
 MeshNormals { 1; 0.0;0.0;-1.0;; 1; 4;0,0,0,0;; }
 MeshTextureCoords { 4; 0.0;0.0;, 1.0;0.0;, 1.0;1.0;, 0.0;1.0;; }
 MeshVertexColors { 1; 2; 0.0;1.0;0.0;1.0;;; }
 MeshMaterialList { 1; 1; 0;; { Red } }
}
)";

Bytes RichBinary(bool doubles) {
  BinaryX x(doubles);
  // Writes a template with its name, open brace and a UUID token of 16 bytes.
  x.U16(31), x.Name("Unused"), x.Open(), x.U16(5), x.bytes.resize(x.bytes.size() + 16, 0x11);
  // The rest of the template body in token codes, matching the template kRichText defines. The
  // mesh must come out the same as from the text.
  x.U16(41), x.Name("n"), x.U16(20), x.U16(14), x.U16(18), x.U16(18), x.U16(18), x.U16(15), x.Close();
  x.Name("Material"), x.Name("Red"), x.Open(), x.Floats({1, 0, 0, 1, 4, 0.5, 0.5, 0.5, 0, 0, 0}), x.Close();
  x.Name("Mesh"), x.Name("Quad"), x.Open();
  x.Ints({4}), x.Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}), x.Ints({1, 4, 0, 1, 2, 3});
  x.Name("MeshNormals"), x.Open(), x.Ints({1}), x.Floats({0, 0, -1}), x.Ints({1, 4, 0, 0, 0, 0}), x.Close();
  x.Name("MeshTextureCoords"), x.Open(), x.Ints({4}), x.Floats({0, 0, 1, 0, 1, 1, 0, 1}), x.Close();
  // One colour, for vertex 2, then its four colour numbers.
  x.Name("MeshVertexColors"), x.Open(), x.Ints({1, 2}), x.Floats({0, 1, 0, 1}), x.Close();
  // One material, one face using it, and the material given as a braced reference to the top-level
  // Red.
  x.Name("MeshMaterialList"), x.Open(), x.Ints({1, 1, 0}), x.Open(), x.Name("Red"), x.Close(), x.Close();
  x.Close();
  return x.bytes;
}

}  // namespace

// Text, binary, 64-bit floats and both compressed forms (in blocks small enough that later ones
// refer back to earlier ones) give the same mesh.
TEST(LoadMeshFromX, EveryEncodingGivesTheSameMesh) {
  const Bytes text = Text(kRichText);
  Bytes text64 = text;
  // Only the float width field changes. Text numbers are written in decimal, so the mesh must come
  // out the same.
  std::memcpy(&text64[12], "0064", 4);
  const MeshData want = Load(test_files::Write("rich.x", text));
  // The rich quad carries normals, vertex colours and texture coordinates, so all four flags are
  // set.
  EXPECT_EQ(want.fvf, platform::gfx::kFvfXyz | platform::gfx::kFvfNormal | platform::gfx::kFvfDiffuse | platform::gfx::kFvfTex1);
  EXPECT_EQ(MaterialLetters(want), "R");
  ASSERT_EQ(want.vertices.size(), 4u);
  // Vertices with no listed colour get 0x00FFFFFF, white with alpha 0; vertex 2 gets opaque green.
  const std::uint32_t colours[4] = {0x00FFFFFF, 0x00FFFFFF, 0xFF00FF00, 0x00FFFFFF};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(want.vertices[i].diffuse, colours[i]) << i;
  EXPECT_FLOAT_EQ(want.vertices[3].nz, -1.0f);
  EXPECT_FLOAT_EQ(want.vertices[2].u, 1.0f);
  // The quad fans into (0 1 2) and (0 2 3).
  EXPECT_EQ(want.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

  const struct {
    const char* name;
    Bytes file;
  } cases[] = {
      {"text, 64-bit floats", text64},
      {"binary", RichBinary(false)},
      {"binary, 64-bit floats", RichBinary(true)},
      {"compressed text", Compressed(text, 40)},
      {"compressed binary", Compressed(RichBinary(false), 40)},
      {"compressed binary, 64-bit floats", Compressed(RichBinary(true), 64)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData got = Load(test_files::Write("encoded.x", c.file));
    ExpectSameGeometry(got, want);
    ASSERT_EQ(got.materials.size(), 1u);
    // Compares every byte from the start of the material up to and including power. The texture
    // filename after it is left out.
    EXPECT_EQ(std::memcmp(&got.materials[0], &want.materials[0], offsetof(platform::gfx::MeshMaterial, power) + sizeof(float)), 0);
  }
}

// A mesh without a material list adds no material: its faces take material 0, the file's first
// listed one, or the single default grey when no mesh lists any.
TEST(LoadMeshFromX, MeshesWithoutAListDrawWithMaterialZero) {
  const std::string bare = "Mesh { " + kThreeVertices + " 1; 3;0,1,2;; }\n";
  // Builds a mesh with count materials and its one face using material number face.
  auto listed = [](const std::string& materials, int count, int face) {
    return "Mesh { " + kThreeVertices + " 1; 3;0,1,2;; MeshMaterialList { " + std::to_string(count) + "; 1; " +
           std::to_string(face) + ";; " + materials + " } }\n";
  };
  struct Case {
    const char* name;
    std::string file;
    const char* materials;
    // Material 0 is the first listed material overall. In the third case the second list's Blue is
    // material 2 of the file, so its face gets 2.
    std::vector<std::uint32_t> attributes;  // per triangle, in subset order
  } cases[] = {
      {"three meshes without lists share one default", kHeader + bare + bare + bare, "D", {0, 0, 0}},
      {"without a list, then a listed one", kHeader + bare + listed(MaterialText("1;0;0"), 1, 0), "R", {0, 0}},
      {"listed, without, listed: the bare one joins subset 0",
       kHeader + listed(MaterialText("1;0;0"), 1, 0) + bare + listed(MaterialText("0;1;0") + MaterialText("0;0;1"), 2, 1), "RGB", {0, 0, 2}},
      {"in frames", kHeader + MovedFrame(1, bare) + MovedFrame(2, listed(MaterialText("0;1;0"), 1, 0)) + MovedFrame(3, bare), "G", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = Load(test_files::Write("listless.x", c.file));
    EXPECT_EQ(MaterialLetters(mesh), c.materials);
    EXPECT_EQ(mesh.attributes, c.attributes);
    // Every material keeps a subset even when no face uses it, as Green does in the third case.
    EXPECT_EQ(mesh.subsets.size(), mesh.materials.size());
  }
}

namespace {

// Every template the reader acts on, a template definition, a material and a mesh referenced
// by name, with template names and reference names spelled by the given functions.
std::string Spelled(const std::function<std::string(std::string)>& templ, const std::function<std::string(std::string)>& ref) {
  // One face uses Red by reference and the other an inline green material. The frame places Quad
  // by reference, moved by 10 along x.
  return "xof 0303txt 0032\n" + templ("template") + " Unused { <11111111-2222-3333-4444-555555555555> DWORD n; }\n" +
         templ("Material") + " Red { 1;0;0;1;; 4; 0.5;0.5;0.5;; 0;0;0;; " + templ("TextureFilename") + " { \"red.png\"; } }\n" +
         templ("Mesh") + " Quad {\n 4; 0;0;0;, 1;0;0;, 1;1;0;, 0;1;0;;\n 2; 3;0,1,2;, 3;0,2,3;;\n " +
         templ("MeshNormals") + " { 1; 0;0;-1;; 2; 3;0,0,0;, 3;0,0,0;; }\n " +
         templ("MeshTextureCoords") + " { 4; 0;0;, 1;0;, 1;1;, 0;1;; }\n " +
         templ("MeshVertexColors") + " { 1; 2; 0;1;0;1;;; }\n " +
         templ("MeshMaterialList") + " { 2; 2; 0, 1;; { " + ref("Red") + " } " + templ("Material") +
         " { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; " + templ("TextureFilename") + " { \"green.png\"; } } }\n}\n" +
         templ("Frame") + " Root {\n " + templ("FrameTransformMatrix") + " { 1,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }\n { " +
         ref("Quad") + " }\n}\n";
}

std::string AsWritten(std::string name) { return name; }
std::string Lower(std::string name) {
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}
std::string Upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}
// How exporters and a widely used sample spell the texture's template.
std::string ExporterSpelling(std::string name) { return name == "TextureFilename" ? "TextureFileName" : name; }

}  // namespace

// Template names and the names references use match in any case; every spelling gives the same
// mesh as the templates' own.
TEST(LoadMeshFromX, TemplateAndReferenceNamesMatchInAnyCase) {
  const MeshData want = Load(test_files::Write("spelled.x", Spelled(AsWritten, AsWritten)));
  ASSERT_EQ(MaterialLetters(want), "RG");
  ASSERT_EQ(want.materials[0].textureFilename, "red.png");
  ASSERT_EQ(want.materials[1].textureFilename, "green.png");
  ASSERT_EQ(want.fvf, platform::gfx::kFvfXyz | platform::gfx::kFvfNormal | platform::gfx::kFvfDiffuse | platform::gfx::kFvfTex1);
  // The frame's reference placed the quad, moving its first vertex to x = 10.
  ASSERT_FLOAT_EQ(want.vertices.at(0).x, 10.0f);
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"TextureFileName", Spelled(ExporterSpelling, AsWritten)},
      {"templates in lower case", Spelled(Lower, AsWritten)},
      {"templates in upper case", Spelled(Upper, AsWritten)},
      {"references in lower case", Spelled(AsWritten, Lower)},
      {"references in upper case", Spelled(AsWritten, Upper)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData got = Load(test_files::Write("spelled.x", c.file));
    ExpectSameGeometry(got, want);
    ASSERT_EQ(got.materials.size(), want.materials.size());
    // Only texture names are compared across spellings; ExpectSameGeometry already covered the
    // vertices.
    for (std::size_t m = 0; m < want.materials.size(); ++m) EXPECT_EQ(got.materials[m].textureFilename, want.materials[m].textureFilename);
  }
}

// The shipped models, as stored and compressed, load the same with an eighth of the work their
// size allows.
TEST(LoadMeshFromX, ShippedModelsLoadWellInsideTheWorkBound) {
  // Each model is loaded from its stored path first, to give the reference mesh.
  for (const char* path : {"data/MODEL/hotate.x", "data/MODEL/octupas.x", "data/MODEL/m1_abrams/m1abrams_all_s.x"}) {
    SCOPED_TRACE(path);
    const MeshData want = Load(path);
    ASSERT_FALSE(want.attributes.empty());
    const Bytes stored = test_files::Read(path);
    // Each file is read once as stored and once compressed.
    for (const Bytes& file : {stored, Compressed(stored)}) {
      // The same budget object goes to both ReadXFile and BuildXMesh. Its size comes from the file
      // size divided by 8.
      platform::gfx::XWorkBudget eighth(file.size() / 8);
      const MeshData got = platform::gfx::BuildXMesh(platform::gfx::ReadXFile(file.data(), file.size(), eighth), eighth);
      ASSERT_EQ(got.vertices.size(), want.vertices.size());
      // Both readings must give bit-identical vertices to the normal load.
      EXPECT_EQ(std::memcmp(got.vertices.data(), want.vertices.data(), want.vertices.size() * sizeof(MeshVertex)), 0);
      EXPECT_EQ(got.indices, want.indices);
      ASSERT_EQ(got.materials.size(), want.materials.size());
      for (std::size_t m = 0; m < want.materials.size(); ++m) EXPECT_EQ(got.materials[m].textureFilename, want.materials[m].textureFilename);
    }
  }
}
