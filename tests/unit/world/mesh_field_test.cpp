// The mesh field on a recording device: vertex and index counts, the strip's index sequence,
// positions, normals, the indexed draw, and the height query on both triangles of a block.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "debug/debug_text.h"
#include "render/vertex_layouts.h"
#include "support/recording_manager.h"
#include "world/mesh_field.h"

namespace {

// Each test gets a field that is created, initialised and drawn once; draws are cleared first, so
// draws and the bound buffers describe only that single draw.
class MeshFieldTest : public RecordingManagerTest {
 protected:
  void SetUp() override {
    RecordingManagerTest::SetUp();
    StartManager();
    field_ = CMeshField::Create();
    field_->Init();
    device_->draws.clear();
    field_->Draw();
    vertices_ = device_->BoundStream();
    indices_ = device_->BoundIndices();
  }
  void TearDown() override {
    field_->Uninit();
    // Create returns a heap object, so the fixture deletes it after Uninit.
    delete field_;
    RecordingManagerTest::TearDown();
  }
  // Vertices are row-major with 11 per row, so (row, column) is row × 11 + column, with both from
  // 0 to 10.
  const VERTEX_3D& Vertex(int row, int column) const {
    const auto& bytes = recording::RecordingDevice::BytesOf(vertices_);
    return reinterpret_cast<const VERTEX_3D*>(bytes.data())[row * 11 + column];
  }
  std::vector<std::uint16_t> Indices() const {
    const auto& bytes = recording::RecordingDevice::BytesOf(indices_);
    std::vector<std::uint16_t> indices(bytes.size() / 2);
    std::memcpy(indices.data(), bytes.data(), bytes.size());
    return indices;
  }

  CMeshField* field_ = nullptr;
  platform::gfx::VertexBuffer* vertices_ = nullptr;
  platform::gfx::IndexBuffer* indices_ = nullptr;
};

TEST_F(MeshFieldTest, DrawsOneIndexedStripOf236Triangles) {
  ASSERT_EQ(device_->draws.size(), 1u);
  EXPECT_EQ(device_->draws[0].call, "DrawIndexedPrimitive");
  EXPECT_EQ(device_->draws[0].type, D3DPT_TRIANGLESTRIP);
  EXPECT_EQ(device_->draws[0].primitives, 236u);
  EXPECT_EQ(device_->draws[0].fvf, FVF_VERTEX_3D);
  EXPECT_NE(device_->draws[0].texture, "null") << "field.jpg";
  EXPECT_EQ(log_->back(), "DrawIndexedPrimitive(TRIANGLESTRIP,0,0,121,0,236)");
  EXPECT_EQ(field_->GetVertexCount(), 121);
  EXPECT_EQ(recording::RecordingDevice::BytesOf(vertices_).size(), 121 * sizeof(VERTEX_3D));
}

TEST_F(MeshFieldTest, IndicesZigzagEachRowAndJoinRowsWithRepeats) {
  const std::vector<std::uint16_t> indices = Indices();
  ASSERT_EQ(indices.size(), 238u);
  const std::vector<std::uint16_t> start = {11, 0, 12, 1};
  EXPECT_EQ(std::vector<std::uint16_t>(indices.begin(), indices.begin() + 4), start);
  // Positions 20 to 27: row 0 ends with 21, 10; then 10 and 22 are repeated to join the rows; then
  // row 1 starts 22, 11, 23, 12.
  const std::vector<std::uint16_t> join = {21, 10, 10, 22, 22, 11, 23, 12};
  EXPECT_EQ(std::vector<std::uint16_t>(indices.begin() + 20, indices.begin() + 28), join);
  const std::vector<std::uint16_t> end = {120, 109};
  EXPECT_EQ(std::vector<std::uint16_t>(indices.end() - 2, indices.end()), end);
}

// x = 10 × column − 50 and z = 50 − 10 × row, so (4, 5) sits at (0, 10) and (5, 5) at the origin;
// u and v equal column and row, and normals tilt with the neighbouring heights.
TEST_F(MeshFieldTest, VerticesFollowTheHeightTable) {
  const struct Case {
    int row, column;
    float x, y, z;
    float nx, ny, nz;
  } cases[] = {
      {0, 0, -50, 0, 50, -0.0499f, 0.9988f, 0.0f},
      {10, 10, 50, 0, -50, 0.0f, 1.0f, 0.0f},
      {4, 5, 0, 30, 10, 0.0f, 0.9701f, 0.2425f},  // the highest point
      {5, 5, 0, 20, 0, 0.0f, 0.8288f, -0.5595f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    const VERTEX_3D& v = Vertex(c.row, c.column);
    EXPECT_FLOAT_EQ(v.x, c.x);
    EXPECT_FLOAT_EQ(v.y, c.y);
    EXPECT_FLOAT_EQ(v.z, c.z);
    EXPECT_NEAR(v.nx, c.nx, 1e-4f);
    EXPECT_NEAR(v.ny, c.ny, 1e-4f);
    EXPECT_NEAR(v.nz, c.nz, 1e-4f);
    EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(v.u, static_cast<float>(c.column));
    EXPECT_FLOAT_EQ(v.v, static_cast<float>(c.row));
    EXPECT_FLOAT_EQ(field_->GetPosition(c.row, c.column).y, c.y);
  }
}

// On the field the query ignores the position's own y, as the 99 shows, and interpolates inside
// the block's triangle: at (−2, 1), 20 − (−2)/2 + 1 = 22. Past x = 50 or z = 50 it returns the
// position's own y, and both queries must agree.
TEST_F(MeshFieldTest, HeightQueryOnBothTrianglesOfABlock) {
  const struct Case {
    Vector3 position;
    float height;
  } cases[] = {
      {{-7, 99, 7}, 26.5f},     // first triangle of block (4, 4)
      {{-2, 0, 1}, 22.0f},      // second triangle of block (4, 4): 20 - x/2 + z
      {{0, 0, 10}, 30.0f},      // vertex (4, 5)
      {{-50, 0, 50}, 0.0f},     // vertex (0, 0)
      {{50, 0, -50}, 0.0f},     // vertex (10, 10)
      {{40, 0, 40}, 11.0f},     // vertex (1, 9)
      {{60, 7, 0}, 7.0f},       // off the field: own y
      {{0, -3, 51}, -3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position.x) + "," + std::to_string(c.position.z));
    EXPECT_NEAR(field_->GetHeight(c.position), c.height, 1e-4f);
    EXPECT_NEAR(field_->GetHeight2(c.position), c.height, 1e-4f);
  }
}

TEST_F(MeshFieldTest, HeightQueryAtEveryVertexGivesItsTableHeight) {
  for (int row = 0; row <= 10; ++row) {
    for (int column = 0; column <= 10; ++column) {
      const Vector3& p = field_->GetPosition(row, column);
      // A y of −100 shows that the input height plays no part on the field.
      EXPECT_NEAR(field_->GetHeight(Vector3(p.x, -100, p.z)), p.y, 1e-3f) << row << "," << column;
      EXPECT_NEAR(field_->GetHeight2(Vector3(p.x, -100, p.z)), p.y, 1e-3f) << row << "," << column;
    }
  }
}

TEST_F(MeshFieldTest, HeightQueryWritesTheNormalToTheDebugText) {
  CDebugText* text = CDebugText::Get(0);
  ASSERT_NE(text, nullptr);
  text->Draw();  // empties the buffers
  field_->GetHeight(Vector3(-7, 0, 7));
  field_->GetHeight2(Vector3(-2, 0, 1));
  const std::string right = text->Buffer(2);
  // The buffer must start with the " nor[↑] : " line and hold a " nor[↓] : " line after a newline;
  // rfind at 0 is a prefix test.
  EXPECT_EQ(right.rfind(" nor[↑] : ", 0), 0u) << right;
  EXPECT_NE(right.find("\n nor[↓] : "), std::string::npos) << right;
}

TEST_F(MeshFieldTest, UpdateResetsTheWorldMatrixAndUninitSkipsWhatIsGone) {
  field_->Update();
  device_->draws.clear();
  field_->Draw();
  ASSERT_EQ(device_->draws.size(), 1u);
  const D3DMATRIX& world = device_->draws[0].world;
  // _11 of 1 and _41 of 0 show that Update left no scale or translation in the world matrix.
  EXPECT_EQ(world._11, 1.0f);
  EXPECT_EQ(world._41, 0.0f);
  field_->Uninit();
  field_->Uninit();  // nothing left to release
  // With the vertex positions released, the height query falls back to the position's own y, and
  // Draw draws nothing.
  EXPECT_FLOAT_EQ(field_->GetHeight(Vector3(0, 4, 10)), 4.0f) << "without positions: own y";
  device_->draws.clear();
  field_->Draw();
  EXPECT_TRUE(device_->draws.empty());
}

// Without buffers there is nothing to fill: before Init and after Uninit the call does nothing
// and the height query still answers the position's own height.
TEST_F(MeshFieldTest, MakeVertexWithoutBuffersDoesNothing) {
  // A field never initialised has no buffers, so MakeVertex changes nothing and heights stay each
  // position's own y.
  CMeshField* fresh = CMeshField::Create();
  fresh->MakeVertex();
  EXPECT_FLOAT_EQ(fresh->GetHeight(Vector3(0, 4, 10)), 4.0f);
  fresh->Uninit();
  delete fresh;
  field_->Uninit();
  field_->MakeVertex();
  EXPECT_FLOAT_EQ(field_->GetHeight(Vector3(0, 4, 10)), 4.0f);
}

}  // namespace
