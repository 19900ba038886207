// The field's grid: vertices from the corner, the block size and the height table, normals from
// neighbour differences, one zigzag strip per block row joined by degenerate triangles, and the
// height query on the strip's own triangles.
#include "world/field.h"

#include <algorithm>
#include <cmath>

#include "debug/debug_console.h"
#include "math/triangle.h"
#include "platform/d3dx/d3dx_texture.h"
#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/release_and_clear.h"
#include "platform/window/message_box.h"
#include "render/device/renderer_dx9.h"
#include "render/vertex_layouts.h"

namespace {

constexpr const char* kTexturePath = "data/TEXTURE/field001.jpg";
constexpr std::uint32_t kWarning = platform::MB_OK | platform::MB_ICONWARNING;
constexpr float kBlockSize = 50.0f;
constexpr float kBlocks = 10.0f;
constexpr D3DCOLOR kWhite = 0xFFFFFFFF;

// Vertex heights by [row][column]; the ground is flat, but the grid carries relief if given one.
constexpr float kHeights[CField::kMaxBlocks + 1][CField::kMaxBlocks + 1] = {};

// A block count truncated toward zero, or -1 when it is beyond what the height table holds (or
// not a number), before the conversion could overflow.
int TruncatedBlocks(float count) {
  return count > -1.0f && count < static_cast<float>(CField::kMaxBlocks + 1) ? static_cast<int>(count) : -1;
}

D3DXVECTOR3 ToDx(const Vector3& v) { return {v.x, v.y, v.z}; }

// Height at p's x and z of the plane through triangle a, b, c.
float PlaneHeight(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  const Vector3 n = (c - a).Cross(a - b).Normalize();
  return a.y - ((p.x - a.x) * n.x + (p.z - a.z) * n.z) / n.y;
}

}  // namespace

CField::CField()
    : texture_(nullptr),
      vertexBuffer_(nullptr),
      vertexCount_(0),
      primitiveCount_(0),
      indexCount_(0),
      extentRadius_(0.0f),
      extentAngle_(0.0f),
      indexBuffer_(nullptr),
      builtNx_(0),
      builtNz_(0) {}

HRESULT CField::Init() {
  Uninit();  // a second start must not leak what the first one made
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device || FAILED(platform::gfx::D3DXCreateTextureFromFileA(device, kTexturePath, &texture_))) {
    texture_ = nullptr;
    platform::MessageBox("ポリゴンファイルが読み込めません\n", "ERROR[ ro_field ]", kWarning);
  }
  blockSize_ = Vector3(kBlockSize, 0.0f, kBlockSize);
  SetBlockCount(kBlocks, kBlocks);
  const auto nx = static_cast<std::int32_t>(blockCount_.x);
  const auto nz = static_cast<std::int32_t>(blockCount_.z);

  // The corner lies the extent radius away along the extent angle toward -x, but only half as far
  // toward +z: the field is not centred on the origin.
  const float width = static_cast<float>(nx) * blockSize_.x;
  const float depth = static_cast<float>(nz) * blockSize_.z;
  extentRadius_ = std::sqrt(width * depth);
  extentAngle_ = std::atan2(depth, width);
  corner_ = Vector3(-std::cos(extentAngle_) * extentRadius_, 0.0f, std::sin(extentAngle_) * extentRadius_ / 2.0f);

  vertexCount_ = (nx + 1) * (nz + 1);
  indexCount_ = 2 * nz * (nx + 1) + 2 * (nz - 1);
  primitiveCount_ = indexCount_ - 2;
  return MakeVertex(device);
}

HRESULT CField::MakeVertex(platform::gfx::Device* device) {
  const int nx = TruncatedBlocks(blockCount_.x);
  const int nz = TruncatedBlocks(blockCount_.z);
  if (!DescribesGrid(nx, nz)) {
    DebugLog("field: %g x %g blocks with %d vertices and %d indices is no grid of 1 to %d blocks per axis\n",
             static_cast<double>(blockCount_.x), static_cast<double>(blockCount_.z), vertexCount_, indexCount_,
             kMaxBlocks);
    return E_FAIL;
  }
  ReleaseBuffers();
  if (BuildBuffers(device, nx, nz)) return S_OK;
  // A half-made field would draw whatever an unfilled buffer holds.
  ReleaseBuffers();
  return E_FAIL;
}

void CField::ReleaseBuffers() {
  ReleaseAndClear(vertexBuffer_);
  ReleaseAndClear(indexBuffer_);
  builtNx_ = builtNz_ = 0;
}

bool CField::BuildBuffers(platform::gfx::Device* device, int nx, int nz) {
  const auto vertexBytes = static_cast<std::uint32_t>(vertexCount_ * sizeof(VERTEX_3D));
  if (!device || FAILED(device->CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY, FVF_VERTEX_3D, D3DPOOL_MANAGED,
                                                   &vertexBuffer_, nullptr))) {
    vertexBuffer_ = nullptr;
    platform::MessageBox("頂点バッファが生成できません\n", "ERROR[ ro_field ]", kWarning);
    return false;
  }
  VERTEX_3D* vertices = nullptr;
  if (FAILED(vertexBuffer_->Lock(0, 0, reinterpret_cast<void**>(&vertices), 0))) {
    platform::MessageBox("頂点バッファをロックできません\n", "ERROR[ field ]", kWarning);
    return false;
  }
  WriteVertices(vertices, nx, nz);
  vertexBuffer_->Unlock();

  const auto indexBytes = static_cast<std::uint32_t>(indexCount_ * sizeof(std::uint16_t));
  if (FAILED(device->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indexBuffer_,
                                       nullptr))) {
    indexBuffer_ = nullptr;
    platform::MessageBox("インデックスバッファが生成できません\n", "ERROR[ field ]",
                         platform::MB_YESNO | platform::MB_ICONWARNING);
    return false;
  }
  return WriteIndices(nx, nz);
}

// The buffers are sized from the counts and filled from the block counts, and the height table
// bounds the grid: all three must agree.
bool CField::DescribesGrid(int nx, int nz) const {
  if (nx < 1 || nz < 1 || nx > kMaxBlocks || nz > kMaxBlocks) return false;
  return vertexCount_ == (nx + 1) * (nz + 1) && indexCount_ == 2 * nz * (nx + 1) + 2 * (nz - 1);
}

void CField::WriteVertices(VERTEX_3D* vertices, int nx, int nz) {
  const int stride = nx + 1;
  for (int row = 0; row <= nz; ++row) {
    for (int column = 0; column <= nx; ++column) {
      const Vector3 position(corner_.x + static_cast<float>(column) * blockSize_.x, kHeights[row][column],
                             corner_.z - static_cast<float>(row) * blockSize_.z);
      positions_[row * stride + column] = position;
      // The border keeps this upward normal: it has no neighbour on one side to derive one from.
      vertices[row * stride + column] = {position.x, position.y, position.z, 0.0f, 1.0f, 0.0f, kWhite,
                                         static_cast<float>(column), static_cast<float>(row)};
    }
  }
  builtNx_ = nx;
  builtNz_ = nz;
  for (int row = 1; row < nz; ++row) {
    for (int column = 1; column < nx; ++column) {
      const int k = row * stride + column;
      const Vector3 directionX = positions_[k + 1] - positions_[k - 1];
      const Vector3 directionZ = positions_[k + stride] - positions_[k - stride];
      const D3DXVECTOR3 sum = ToDx(Vector3(-directionX.y, directionX.x, 0.0f) +
                                   Vector3(0.0f, -directionZ.z, directionZ.y));
      D3DXVECTOR3 normal;
      D3DXVec3Normalize(&normal, &sum);
      vertices[k].nx = normal.x;
      vertices[k].ny = normal.y;
      vertices[k].nz = normal.z;
    }
  }
}

// Each block row zigzags from vertex row r + 1 to row r. A repeat at the end of each row but the
// last and at the start of each row but the first puts every row's first real triangle on an
// even strip position, so all rows keep the first row's clockwise winding.
bool CField::WriteIndices(int nx, int nz) {
  std::uint16_t* index = nullptr;
  if (FAILED(indexBuffer_->Lock(0, 0, reinterpret_cast<void**>(&index), 0))) return false;
  const int s = nx + 1;
  for (int r = 0; r < nz; ++r) {
    if (r > 0) *index++ = static_cast<std::uint16_t>(s * (r + 1));
    *index++ = static_cast<std::uint16_t>(s * (r + 1));
    *index++ = static_cast<std::uint16_t>(s * r);
    for (int c = 0; c < nx; ++c) {
      *index++ = static_cast<std::uint16_t>(s * (r + 1) + c + 1);
      *index++ = static_cast<std::uint16_t>(s * r + c + 1);
    }
    if (r < nz - 1) *index++ = static_cast<std::uint16_t>(s * r + nx);
  }
  indexBuffer_->Unlock();
  return true;
}

void CField::Draw() {
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device || !vertexBuffer_ || !indexBuffer_ || !FitsBuffers()) return;
  D3DXMATRIX world;
  D3DXMatrixIdentity(&world);
  device->SetTransform(D3DTS_WORLD, &world);
  device->SetStreamSource(0, vertexBuffer_, 0, sizeof(VERTEX_3D));
  device->SetIndices(indexBuffer_);
  device->SetFVF(FVF_VERTEX_3D);
  device->SetTexture(0, texture_);
  device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, static_cast<std::uint32_t>(vertexCount_), 0,
                               static_cast<std::uint32_t>(primitiveCount_));
}

// Counts changed through the setters after the build must not make the draw read past a buffer.
bool CField::FitsBuffers() const {
  const std::uint32_t vertices = vertexBuffer_->GetSize() / sizeof(VERTEX_3D);
  const std::uint32_t indices = indexBuffer_->GetSize() / sizeof(std::uint16_t);
  return primitiveCount_ > 0 && vertexCount_ > 0 && static_cast<std::uint32_t>(vertexCount_) <= vertices &&
         static_cast<std::uint32_t>(primitiveCount_) + 2 <= indices;
}

void CField::Uninit() {
  ReleaseBuffers();
  ReleaseAndClear(texture_);
}

float CField::GetHeight(const Vector3& position) const {
  if (builtNx_ == 0) return 0.0f;
  const Vector3& corner = positions_[0];
  const float column = std::floor((position.x - corner.x) / (positions_[1].x - corner.x));
  const float row = std::floor((corner.z - position.z) / (corner.z - positions_[builtNx_ + 1].z));
  // Written so that NaN, from blocks of no size, fails as well.
  if (!(column >= 0.0f && column <= static_cast<float>(builtNx_) && row >= 0.0f &&
        row <= static_cast<float>(builtNz_))) {
    return 0.0f;
  }
  // The far edges (largest x, smallest z) belong to the last block.
  return TriangleHeight(position, std::min(static_cast<int>(row), builtNz_ - 1),
                        std::min(static_cast<int>(column), builtNx_ - 1));
}

// The block's two strip triangles, both clockwise from above: near-left, far-left, near-right,
// then far-left, far-right, near-right. The block holds p, so a point outside the first triangle
// (even by a rounding error) lies on the second.
float CField::TriangleHeight(const Vector3& p, int row, int column) const {
  const int s = builtNx_ + 1;
  const Vector3& farLeft = positions_[row * s + column];
  const Vector3& farRight = positions_[row * s + column + 1];
  const Vector3& nearLeft = positions_[(row + 1) * s + column];
  const Vector3& nearRight = positions_[(row + 1) * s + column + 1];
  if (InsideFromAbove(p, nearLeft, farLeft, nearRight)) return PlaneHeight(p, nearLeft, farLeft, nearRight);
  return PlaneHeight(p, farLeft, farRight, nearRight);
}
