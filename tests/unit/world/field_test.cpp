// The title world's ground on a recording device: counts, corner and extent, the strip's index
// sequence and winding joins, vertex table and normals, the draw, failures with their boxes,
// counts that describe no grid, and the height query.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "platform/window/message_box.h"
#include "render/vertex_layouts.h"
#include "support/box_recorder.h"
#include "support/recording_manager.h"
#include "world/field.h"

namespace {

using Lines = std::vector<std::string>;
using Indices = std::vector<std::uint16_t>;

// The box a failed texture load shows: a warning with only an OK button, under the same caption as
// the vertex buffer's failure; the CreateTexture case expects exactly this one.
const RecordedBox kTextureBox{"ポリゴンファイルが読み込めません\n", "ERROR[ ro_field ]",
                              platform::MB_OK | platform::MB_ICONWARNING};

// Each test starts from a manager with no scene, an empty log and restarted labels, so the names
// the draw log shows (tex1, vb2, ib3) come only from what the field itself creates.
class FieldTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManagerWithoutScene();
    log_->clear();
    device_->RestartLabels();
  }
  void TearDown() override {
    // Uninit runs even after tests that already called it; the failure test shows repeated calls
    // are harmless.
    field_.Uninit();
    RecordingManagerTest::TearDown();
  }
  // Draws the field and keeps what it bound.
  void Draw() {
    device_->draws.clear();
    field_.Draw();
    // The stream and index buffer are read back as bound, so Vertex and AllIndices need a Draw
    // first and see whatever that draw left bound.
    vertices_ = device_->BoundStream();
    indices_ = device_->BoundIndices();
  }
  // Reinterprets the recorded stream bytes as a VERTEX_3D array; k must stay below the vertex
  // count, 0 to 120 for the default field.
  const VERTEX_3D& Vertex(int k) const {
    return reinterpret_cast<const VERTEX_3D*>(recording::RecordingDevice::BytesOf(vertices_).data())[k];
  }
  // Two bytes per 16-bit index, so the default field's 476 bytes give 238 indices.
  Indices AllIndices() const {
    const auto& bytes = recording::RecordingDevice::BytesOf(indices_);
    Indices indices(bytes.size() / 2);
    std::memcpy(indices.data(), bytes.data(), bytes.size());
    return indices;
  }

  CField field_;
  platform::gfx::VertexBuffer* vertices_ = nullptr;
  platform::gfx::IndexBuffer* indices_ = nullptr;
};

// Ten by ten blocks give 11 × 11 = 121 vertices; each row of blocks takes 2 × 11 = 22 indices and
// each of the 9 joins 2 more, so 10 × 22 + 9 × 2 = 238, and a strip of 238 indices has 236
// triangles.
TEST_F(FieldTest, DefaultFieldIsTenByTenBlocksOfFiftyOffTheOrigin) {
  BoxRecorder boxes;
  EXPECT_EQ(field_.Init(), S_OK);
  EXPECT_TRUE(boxes.boxes().empty());
  EXPECT_EQ(*field_.GetVertexCount(), 121);
  EXPECT_EQ(*field_.GetIndexCount(), 238);
  EXPECT_EQ(*field_.GetPrimitiveCount(), 236);
  EXPECT_FLOAT_EQ(*field_.GetExtentRadius(), 500.0f);
  EXPECT_FLOAT_EQ(*field_.GetExtentAngle(), std::numbers::pi_v<float> / 4);
  EXPECT_NEAR(field_.GetCorner()->x, -353.553f, 1e-3f);
  EXPECT_NEAR(field_.GetCorner()->z, 176.777f, 1e-3f);
  EXPECT_EQ(field_.GetBlockCount()->x, 10.0f);
  EXPECT_EQ(field_.GetBlockSize()->z, 50.0f);
  // 4356 bytes are 121 vertices of 36 bytes; 476 bytes are 238 indices of 2 bytes.
  const Lines created = {"CreateVertexBuffer(4356,WRITEONLY,XYZ|NORMAL|DIFFUSE|TEX1,MANAGED)",
                         "CreateIndexBuffer(476,WRITEONLY,INDEX16,MANAGED)"};
  Lines creations;
  for (const std::string& line : *log_) {
    // rfind at position 0 is a prefix test, so only the two buffer creations are kept and the
    // texture's lines are ignored.
    if (line.rfind("CreateVertexBuffer", 0) == 0 || line.rfind("CreateIndexBuffer", 0) == 0) creations.push_back(line);
  }
  EXPECT_EQ(creations, created);
}

TEST_F(FieldTest, StripZigzagsEachRowAndJoinsRowsOnEvenPositions) {
  field_.Init();
  Draw();
  const Indices indices = AllIndices();
  ASSERT_EQ(indices.size(), 238u);
  Indices firstRow;
  // For each column c the row below's vertex 11 + c comes first, then the row's own c, giving 22
  // indices for row 0.
  for (int c = 0; c <= 10; ++c) firstRow.insert(firstRow.end(), {std::uint16_t(11 + c), std::uint16_t(c)});
  EXPECT_EQ(Indices(indices.begin(), indices.begin() + 22), firstRow);
  // Positions 22 to 27: row 0's last index 10 repeated, row 1's first index 22 repeated, then row
  // 1's zigzag 22, 11, 23, 12.
  EXPECT_EQ(Indices(indices.begin() + 22, indices.begin() + 28), (Indices{10, 22, 22, 11, 23, 12}));
  // The strip ends on the last row's last column, 11 × 10 + 10 = 120, followed by 109 from the row
  // above.
  EXPECT_EQ(Indices(indices.end() - 2, indices.end()), (Indices{120, 109}));
  // Row r's first real index sits at the even position 24 r, right after its leading repeat, so
  // no row's triangles are flipped.
  for (int r = 1; r < 10; ++r) {
    EXPECT_EQ(indices[24 * r], 11 * (r + 1)) << r;
    EXPECT_EQ(indices[24 * r - 1], 11 * (r + 1)) << r;
    // Position 24 r − 2 repeats the previous row's last index; for r = 1 that is 24 − 2 = 22
    // holding 11 − 1 = 10.
    EXPECT_EQ(indices[24 * r - 2], 11 * r - 1) << r;
  }
}

// Rows step 50 down in z and columns 50 up in x from the corner: vertex 60 is row 5, column 5, so
// x = −353.553 + 250 and z = 176.777 − 250, with u and v equal to column and row.
TEST_F(FieldTest, VerticesCarryPositionTextureWhiteAndUpwardNormals) {
  field_.Init();
  Draw();
  const struct Case {
    int k;
    float x, z, u, v;
  } cases[] = {
      {0, -353.553f, 176.777f, 0, 0},
      {10, 146.447f, 176.777f, 10, 0},
      {60, -103.553f, -73.223f, 5, 5},
      {120, 146.447f, -323.223f, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    const VERTEX_3D& v = Vertex(c.k);
    EXPECT_NEAR(v.x, c.x, 1e-3f);
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_NEAR(v.z, c.z, 1e-3f);
    EXPECT_EQ(v.u, c.u);
    EXPECT_EQ(v.v, c.v);
  }
  // Interior normals from the flat neighbours, border ones set upward as well: none left unset.
  for (int k = 0; k < 121; ++k) {
    const VERTEX_3D& v = Vertex(k);
    // ASSERT stops at the first bad vertex instead of reporting all 121.
    ASSERT_EQ(v.diffuse, 0xFFFFFFFFu) << k;
    ASSERT_EQ(v.nx, 0.0f) << k;
    ASSERT_EQ(v.ny, 1.0f) << k;
    ASSERT_EQ(v.nz, 0.0f) << k;
  }
}

// Stream 0 has a stride of 36, the vertex size; the draw uses base vertex 0, minimum index 0, 121
// vertices, start index 0 and 236 triangles, under an identity world matrix.
TEST_F(FieldTest, DrawSetsWorldStreamIndicesFormatTextureAndDrawsOneStrip) {
  field_.Init();
  log_->clear();
  Draw();
  const Lines expected = {"SetTransform(WORLD)", "SetStreamSource(0,vb2,0,36)",
                          "SetIndices(ib3)",     "SetFVF(XYZ|NORMAL|DIFFUSE|TEX1)",
                          "SetTexture(0,tex1)",  "DrawIndexedPrimitive(TRIANGLESTRIP,0,0,121,0,236)"};
  EXPECT_EQ(*log_, expected);
  ASSERT_EQ(device_->draws.size(), 1u);
  const D3DMATRIX& world = device_->draws[0].world;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_EQ(world.m[r][c], r == c ? 1.0f : 0.0f);
  }
}

// A failed build keeps no buffer: a half-made field would draw whatever an unfilled one holds.
TEST_F(FieldTest, FailuresShowTheirBoxAndLeaveWhatCouldBeMade) {
  const struct Case {
    const char* failing;
    std::vector<RecordedBox> boxes;
    HRESULT result;
    bool draws;
  } cases[] = {
      {"CreateTexture", {kTextureBox}, S_OK, true},
      {"CreateVertexBuffer",
       {{"頂点バッファが生成できません\n", "ERROR[ ro_field ]", platform::MB_OK | platform::MB_ICONWARNING}},
       E_FAIL,
       false},
      {"VertexBuffer.Lock",
       {{"頂点バッファをロックできません\n", "ERROR[ field ]", platform::MB_OK | platform::MB_ICONWARNING}},
       E_FAIL,
       false},
      {"CreateIndexBuffer",
       {{"インデックスバッファが生成できません\n", "ERROR[ field ]", platform::MB_YESNO | platform::MB_ICONWARNING}},
       E_FAIL,
       false},
      {"IndexBuffer.Lock", {}, E_FAIL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    // Only the named device call fails, for the rest of this case.
    device_->failing = {c.failing};
    BoxRecorder boxes;
    EXPECT_EQ(field_.Init(), c.result);
    EXPECT_EQ(boxes.boxes(), c.boxes);
    Draw();
    ASSERT_EQ(device_->draws.size(), c.draws ? 1u : 0u);
    if (c.draws) {
      EXPECT_EQ(device_->draws[0].texture, "null");
    }
    field_.Uninit();
    field_.Uninit();  // nothing left to release
  }
}

// Counts are set directly, without Init, so MakeVertex must check them itself; every case but the
// last two has vertex and index counts that match its own block counts (11 × 10 blocks: 12 × 11 =
// 132 and 10 × 24 + 9 × 2 = 258), so the refusal comes from the block counts alone.
TEST_F(FieldTest, CountsThatDescribeNoGridAreRefusedAndNeverOverrun) {
  field_.Init();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct Case {
    const char* name;
    float nx, nz;
    std::int32_t vertices, indices;
  } cases[] = {
      {"more blocks than the height table", 11, 10, 132, 258},
      {"no blocks", 0, 10, 11, 38},
      {"negative blocks", -3, -3, 4, -20},
      {"not a number", nan, 10, 121, 238},
      {"too large to convert", 3e9f, 10, 121, 238},
      {"vertex count off the grid", 10, 10, 126, 238},
      {"index count off the grid", 10, 10, 121, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field_.SetBlockCount(c.nx, c.nz);
    field_.SetVertexCount(c.vertices);
    field_.SetIndexCount(c.indices);
    EXPECT_EQ(field_.MakeVertex(device_), E_FAIL);
  }
  // A smaller grid is fine.
  field_.SetBlockCount(3, 2);
  field_.SetVertexCount(12);
  field_.SetIndexCount(2 * 2 * 4 + 2);
  field_.SetPrimitiveCount(16);
  ASSERT_EQ(field_.MakeVertex(device_), S_OK);
  Draw();
  EXPECT_EQ(log_->back(), "DrawIndexedPrimitive(TRIANGLESTRIP,0,0,12,0,16)");
  // A primitive count beyond the built strip would read past the index buffer.
  field_.SetPrimitiveCount(17);
  Draw();
  EXPECT_TRUE(device_->draws.empty());
}

TEST_F(FieldTest, HeightIsTheGroundOnTheFieldAndZeroOffIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The field is flat, so every answer is 0: before building, on vertices and edges, off each
  // side, for NaN, infinite or huge coordinates, and after release.
  EXPECT_EQ(field_.GetHeight(Vector3(0, 5, 0)), 0.0f) << "before the field is built";
  field_.Init();
  const Vector3 cases[] = {
      {-103.553f, 9, -73.223f},  // centre vertex
      {-353.553f, 9, 176.777f},  // corner vertex 0
      {146.447f, 9, -323.223f},  // far corner, on the last block's edges
      {-345, -4, 150},           // inside the first block, near-left triangle
      {-310, 0, 170},            // inside the first block, far-right triangle
      {146.447f, 0, 0},          // on the far x edge
      {-400, 3, 0},              // beyond each side
      {200, 3, 0},
      {0, 3, 200},
      {0, 3, -400},
      {nan, 0, 0},
      {0, 0, inf},
      {-1e30f, 0, 1e30f},
  };
  for (const Vector3& p : cases) EXPECT_EQ(field_.GetHeight(p), 0.0f) << p.x << "," << p.z;
  field_.Uninit();
  EXPECT_EQ(field_.GetHeight(Vector3(-103.553f, 0, -73.223f)), 0.0f) << "after release";
}

}  // namespace
