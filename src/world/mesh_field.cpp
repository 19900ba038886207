// The mesh field's geometry (positions from the height table, normals from neighbour
// differences, a zigzag strip per block row joined by degenerate triangles) and its height query.
#include "world/mesh_field.h"

#include "debug/debug_text.h"
#include "math/triangle.h"
#include "render/color.h"
#include "render/index_buffer.h"
#include "render/mesh_renderer.h"
#include "render/texture_interface.h"
#include "render/texture_registry.h"
#include "render/vertex_buffer.h"
#include "render/vertex_layouts.h"

namespace {

// Ten blocks of ten units each way give a 100 x 100 field of 11 x 11 vertices, the size of the
// height table below.
constexpr std::int32_t kMeshBlocks = 10;
constexpr std::int32_t kMeshBlockSize = 10;
constexpr int kNormalTextRight = 2;

// Vertex heights, row 0 at z = +50 down to row 10 at z = -50, columns from x = -50 to +50.
constexpr float kMeshHeights[(kMeshBlocks + 1) * (kMeshBlocks + 1)] = {
    0, 1,  0,  2,  0,  1,  0,  12, 0,  12, 10,  //
    0, 21, 0,  2,  0,  3,  0,  21, 0,  11, 20,  //
    0, 21, 10, 2,  0,  3,  0,  21, 0,  12, 10,  //
    0, 1,  10, 2,  25, 10, 15, 12, 10, 1,  0,   //
    0, 1,  10, 2,  25, 30, 25, 12, 10, 1,  0,   //
    0, 1,  0,  12, 25, 20, 25, 12, 20, 1,  0,   //
    0, 1,  0,  2,  0,  3,  0,  1,  10, 11, 0,   //
    0, 1,  0,  2,  0,  3,  0,  1,  10, 21, 0,   //
    0, 21, 0,  2,  0,  3,  0,  1,  10, 21, 0,   //
    0, 21, 0,  2,  0,  3,  0,  1,  0,  11, 0,   //
    0, 0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
};

// Height at p's x and z of the plane through a with normal n; the normal goes to the debug text.
float PlaneHeight(const Vector3& p, const Vector3& a, const Vector3& n, const char* label) {
  if (CDebugText* text = CDebugText::Get(0)) {
    text->Print(kNormalTextRight, " nor[%s] : %f %f %f \n", label, static_cast<double>(n.x), static_cast<double>(n.y),
                static_cast<double>(n.z));
  }
  // Solves n · (q - a) = 0 for q.y at p's x and z. n.y is never zero here, since each triangle
  // covers half a block in x and z. Example: a = (0, 10, 0) and n = (0, 1, 0) give 10 wherever p
  // is.
  return a.y - ((p.x - a.x) * n.x + (p.z - a.z) * n.z) / n.y;
}

// With the argument orders used in Height, the cross product's y part is +100 (the block size
// squared), so the normal points up.
Vector3 UnitNormal(const Vector3& a, const Vector3& b, const Vector3& c) { return (b - a).Cross(c - a).Normalize(); }

}  // namespace

CMeshField* CMeshField::Create() { return new CMeshField(); }

void CMeshField::Init() {
  nx_ = kMeshBlocks;
  nz_ = kMeshBlocks;
  blockSize_ = kMeshBlockSize;
  world_.SetIdentity();
  vertexBuffer_ = VertexBuffer::CreateBuffer();
  indexBuffer_ = IndexBuffer::CreateBuffer();
  // 121 vertices. A failed buffer ends Init here with no renderer and no positions, so Draw draws
  // nothing and the height queries return the point's own y.
  if (!vertexBuffer_ || !vertexBuffer_->Create(FVF_VERTEX_3D, GetVertexCount())) return;
  // Ten rows of 22 indices, plus two joining indices between each pair of rows: 2·10·11 + 2·9 =
  // 238, the count WriteIndices writes.
  if (!indexBuffer_ || !indexBuffer_->Create(2 * nz_ * (nx_ + 1) + 2 * (nz_ - 1))) return;
  texture_ = FindOrLoadTexture("data\\texture\\field.jpg");
  MakeVertex();
  renderer_ = MeshRendererEX::Create(&vertexBuffer_, &indexBuffer_, &texture_, &world_);
}

void CMeshField::MakeVertex() {
  if (!vertexBuffer_ || !indexBuffer_) return;  // before Init, or after a failed one
  // The north-west corner, (-50, 0, 50) for 10 blocks of 10. Columns step +x from it and rows step
  // -z.
  const Vector3 start(-nx_ * blockSize_ * 0.5f, 0.0f, nz_ * blockSize_ * 0.5f);
  positions_.assign(static_cast<std::size_t>(GetVertexCount()), Vector3());
  VERTEX_3D* vertices = nullptr;
  if (FAILED(vertexBuffer_->Lock(&vertices))) return;
  const D3DCOLOR white = Color(1.0f, 1.0f, 1.0f, 1.0f).ToARGB();
  for (int row = 0; row <= nz_; ++row) {
    for (int column = 0; column <= nx_; ++column) {
      const int k = Vertex(row, column);
      // Example: row 3, column 4 is k = 37, at x = -50 + 40 = -10 and z = 50 - 30 = 20, with
      // height kMeshHeights[37] = 25.
      positions_[k] = Vector3(start.x + static_cast<float>(blockSize_ * column), kMeshHeights[k],
                              start.z - static_cast<float>(blockSize_ * row));
      // Normals start at zero and are filled in the second pass. Texture coordinates run one unit
      // per block, 0 to 10 across the field.
      vertices[k] = {positions_[k].x, positions_[k].y, positions_[k].z, 0.0f, 0.0f, 0.0f, white,
                     static_cast<float>(column), static_cast<float>(row)};
    }
  }
  // This is a separate pass because NormalAt reads neighbouring positions, including rows the
  // first pass had not reached yet.
  for (int row = 0; row <= nz_; ++row) {
    for (int column = 0; column <= nx_; ++column) {
      const Vector3 normal = NormalAt(row, column);
      VERTEX_3D& vertex = vertices[Vertex(row, column)];
      vertex.nx = normal.x;
      vertex.ny = normal.y;
      vertex.nz = normal.z;
    }
  }
  vertexBuffer_->Unlock();
  WriteIndices();
}

// Differences to the neighbours along x and z (one-sided on the border), each turned into a
// normal of its direction; their sum normalised.
Vector3 CMeshField::NormalAt(int row, int column) const {
  // The indices clamp at the border, so there a difference spans one block (10 units) instead of
  // two (20).
  const int left = column > 0 ? column - 1 : 0;
  const int right = column < nx_ ? column + 1 : nx_;
  const int up = row > 0 ? row - 1 : 0;
  const int down = row < nz_ ? row + 1 : nz_;
  const Vector3 dirX = GetPosition(row, right) - GetPosition(row, left);
  const Vector3 dirZ = GetPosition(up, column) - GetPosition(down, column);
  // Each vector is perpendicular to its difference, with the span (dirX.x or dirZ.z) as its y
  // part. On flat ground, (20, 0, 0) and (0, 0, 20) both give (0, 20, 0), normalised to (0, 1, 0).
  const Vector3 norX(-dirX.y, dirX.x, 0.0f);
  const Vector3 norZ(0.0f, dirZ.z, -dirZ.y);
  return (norX + norZ).Normalize();
}

// Each block row zigzags from vertex row i + 1 to row i; two repeated indices join the rows.
void CMeshField::WriteIndices() {
  std::uint16_t* index = nullptr;
  if (FAILED(indexBuffer_->Lock(&index))) return;
  const int s = nx_ + 1;
  for (int i = 0; i < nz_; ++i) {
    // s = 11. s * i - 1 is the previous row's last vertex and s * (i + 1) the next strip's first.
    // Row 0 writes 11, 0, 12, 1, ..., 21, 10, then i = 1 adds 10 and 22.
    if (i > 0) {
      *index++ = static_cast<std::uint16_t>(s * i - 1);
      *index++ = static_cast<std::uint16_t>(s * (i + 1));
    }
    for (int j = 0; j <= nx_; ++j) {
      *index++ = static_cast<std::uint16_t>(s * (i + 1) + j);
      *index++ = static_cast<std::uint16_t>(s * i + j);
    }
  }
  indexBuffer_->Unlock();
}

void CMeshField::Update() { world_.SetIdentity(); }

void CMeshField::Draw() {
  if (renderer_) renderer_->Draw();
}

void CMeshField::Uninit() {
  positions_.clear();
  positions_.shrink_to_fit();
  // Each pointer is nulled after its release, so a second Uninit does nothing more, and neither
  // does MakeVertex after Uninit.
  if (vertexBuffer_) vertexBuffer_->Release();
  vertexBuffer_ = nullptr;
  if (indexBuffer_) indexBuffer_->Release();
  indexBuffer_ = nullptr;
  if (texture_) texture_->Release();
  texture_ = nullptr;
  delete renderer_;
  renderer_ = nullptr;
}

float CMeshField::GetHeight(Vector3 position) const { return Height(position, false); }

float CMeshField::GetHeight2(Vector3 position) const { return Height(position, true); }

float CMeshField::Height(const Vector3& p, bool secondEntry) const {
  if (positions_.empty()) return p.y;
  // All 100 blocks are scanned in order, and the first triangle whose test passes decides the
  // height.
  for (int i = 0; i < nz_; ++i) {
    for (int j = 0; j < nx_; ++j) {
      const Vector3& nw = GetPosition(i, j);
      const Vector3& ne = GetPosition(i, j + 1);
      const Vector3& sw = GetPosition(i + 1, j);
      const Vector3& se = GetPosition(i + 1, j + 1);
      if (InsideFromAbove(p, nw, ne, sw)) return PlaneHeight(p, nw, UnitNormal(nw, ne, sw), "↑");
      if (!InsideFromAbove(p, sw, ne, se)) continue;
      if (secondEntry) return PlaneHeight(p, se, UnitNormal(sw, ne, se), "↓");
      return PlaneHeight(p, se, UnitNormal(se, sw, ne), "↑");
    }
  }
  return p.y;
}
