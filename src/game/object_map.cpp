// Cell registration with the put-back rule, the occupancy scan with its squeeze and line-up
// checks, and the grid lines.
#include "game/object_map.h"

#include <algorithm>

#include "debug/debug_console.h"
#include "debug/debug_text.h"
#include "game/base.h"
#include "game/type_code.h"
#include "platform/window/message_box.h"
#include "render/color.h"
#include "render/matrix.h"
#include "render/device/renderer_dx9.h"
#include "render/vertex_layouts.h"

namespace {

constexpr int kCells = 9;
// An object belongs to a cell when it is closer to its centre than two half cells.
constexpr float kReach = 2.5f + 2.5f;
constexpr int kDebugTextRight = 2;

}  // namespace

// The single grid that Register, Scan and the checks work on; with none, they all do nothing.
CObjectMap* CObjectMap::current_ = nullptr;

CObjectMap* CObjectMap::Create() {
  // Uninit deletes the old grid and clears current_ before the new one is stored.
  if (current_) current_->Uninit();
  current_ = new CObjectMap();
  return current_;
}

void CObjectMap::Init(int) {
  nx_ = kCells;
  nz_ = kCells;
  // 9 x 9 gives 81 entries, addressed row * 9 + column.
  codes_.assign(static_cast<std::size_t>(nx_ * nz_), kCellEmpty);
  objects_.assign(static_cast<std::size_t>(nx_ * nz_), nullptr);
  MakeLines();
}

// Ten lines along x and ten along z, bounding the cells.
void CObjectMap::MakeLines() {
  platform::gfx::Device* device = GetDeviceDX9();
  // 9 + 9 + 2 = 20 lines of two vertices each: 10 at constant z and 10 at constant x.
  const int lines = nx_ + nz_ + 2;
  const auto length = static_cast<std::uint32_t>(lines * 2 * sizeof(VERTEX_LINE));
  if (!device || FAILED(device->CreateVertexBuffer(length, D3DUSAGE_WRITEONLY, FVF_VERTEX_LINE, D3DPOOL_MANAGED,
                                                   &vertexBuffer_, nullptr))) {
    vertexBuffer_ = nullptr;
    platform::MessageBox("バッファへの書き込みに失敗しました!!", " DRAWLOGO VTXBUF ERROR !!", platform::MB_OK);
    return;
  }
  VERTEX_LINE* v = nullptr;
  if (FAILED(vertexBuffer_->Lock(0, 0, reinterpret_cast<void**>(&v), 0))) return;
  const D3DCOLOR colour = Color(0.3f, 1.0f, 0.3f, 1.0f).ToARGB();
  // With 9 cells of 5, startX is -22.5 and startZ is 22.5. Rows run from z = 22.5 downward, and
  // columns from x = -22.5 rightward.
  const float startX = -nx_ * kCellSize / 2;
  const float startZ = nz_ * kCellSize / 2;
  for (int l = 0; l <= nz_; ++l) {
    const float z = startZ - kCellSize * l;
    *v++ = {startX, 0.0f, z, colour};
    *v++ = {-startX, 0.0f, z, colour};
  }
  for (int m = 0; m <= nx_; ++m) {
    const float x = startX + kCellSize * m;
    *v++ = {x, 0.0f, startZ, colour};
    *v++ = {x, 0.0f, -startZ, colour};
  }
  vertexBuffer_->Unlock();
}

void CObjectMap::Update() {
  // Every tick starts empty. Objects register in their own Update, so Scan sees only registrations
  // made since this call.
  std::fill(codes_.begin(), codes_.end(), kCellEmpty);
  std::fill(objects_.begin(), objects_.end(), nullptr);
}

int CObjectMap::CellAt(const Vector3& position) const {
  const float startX = -nx_ * kCellSize / 2;
  const float startZ = nz_ * kCellSize / 2;
  for (int i = 0; i < nz_; ++i) {
    for (int j = 0; j < nx_; ++j) {
      // Example: row 3, column 4 has centre (0, 0, 5). The position (0, 0, 2) is 3 from it and is
      // matched there, index 31, before row 4, column 4 (centre at the origin, 2 away) is reached.
      const Vector3 centre(startX + kCellSize * j + kCellSize / 2, 0.0f, startZ - kCellSize * i - kCellSize / 2);
      const Vector3 d = centre - position;
      if (d.Dot(d) < kReach * kReach) return Index(i, j);
    }
  }
  return -1;
}

void CObjectMap::Register(Vector3 position, std::int32_t code, Base* object) {
  if (current_) current_->Place(position, code, object, true);
}

void CObjectMap::Place(const Vector3& position, std::int32_t code, Base* object, bool mayPutBack) {
  const int cell = CellAt(position);
  // A position outside every cell's reach is ignored, with no put-back.
  if (cell < 0) return;
  if (codes_[cell] != kCellEmpty) {
    // The position is reset before the retry, so even when the retry is refused the object stays
    // at its previous position.
    object->SetPosition(object->GetPreviousPosition());
    // One put-back only: when the previous cell is taken too, the object sits out this tick.
    if (mayPutBack) Place(object->GetPosition(), code, object, false);
    return;
  }
  codes_[cell] = code;
  objects_[cell] = object;
  // Logs the row as x and the column as z.
  DebugLog(" object[%p] x:%d, z:%d \n", static_cast<void*>(object), cell / nx_, cell % nx_);
}

bool CObjectMap::Taken(int row, int column) const {
  // Out-of-range neighbours count as empty, so an edge cell never squeezes or lines up along the
  // axis that leaves the grid.
  return row >= 0 && row < nz_ && column >= 0 && column < nx_ && codes_[Index(row, column)] != kCellEmpty;
}

void CObjectMap::Scan() {
  if (!current_) return;
  CDebugText* text = CDebugText::Get(0);
  if (text) text->Print(kDebugTextRight, "map data \n");
  const CObjectMap& map = *current_;
  for (int i = 0; i < map.nz_; ++i) {
    for (int j = 0; j < map.nx_; ++j) {
      const std::int32_t code = map.codes_[map.Index(i, j)];
      if (text) text->Print(kDebugTextRight, " %d", code);
      // Shell cells are tested for both patterns, cells with kTypeSqueezable only for squeezing,
      // and all other codes for neither.
      if (code == kTypeShell) {
        CheckSqueeze(i, j);
        CheckLineUp(i, j);
      } else if (code == kTypeSqueezable) {
        CheckSqueeze(i, j);
      }
    }
    if (text) text->Print(kDebugTextRight, "\n");
  }
}

bool CObjectMap::CheckSqueeze(int row, int column) {
  if (!current_) return false;
  const CObjectMap& map = *current_;
  // Example: at row 4, column 0 the left neighbour is out of range, so only the column pair (rows
  // 3 and 5) can squeeze it.
  const bool alongRow = map.Taken(row, column - 1) && map.Taken(row, column + 1);
  const bool alongColumn = map.Taken(row - 1, column) && map.Taken(row + 1, column);
  if (!alongRow && !alongColumn) return false;
  Base* object = map.objects_[map.Index(row, column)];
  if (object) object->OnSqueeze();
  return true;
}

bool CObjectMap::CheckLineUp(int row, int column) {
  if (!current_ || row < 2 || column < 2) return false;
  const CObjectMap& map = *current_;
  // Left, right, up, down: the first direction whose two further cells are taken wins.
  static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  for (const auto& step : kSteps) {
    const int r = step[0];
    const int c = step[1];
    // Example: row 4, column 4 stepping left tests (4,3) and (4,2); the first direction that
    // matches calls OnLineUp once and stops.
    if (map.Taken(row, column) && map.Taken(row + r, column + c) && map.Taken(row + 2 * r, column + 2 * c)) {
      Base* object = map.objects_[map.Index(row, column)];
      if (object) object->OnLineUp();
      return true;
    }
  }
  return false;
}

void CObjectMap::Draw() {
  platform::gfx::Device* device = GetDeviceDX9();
  if (!device || !vertexBuffer_) return;
  // The line vertices are already in world coordinates, so an identity world matrix is set.
  const D3DMATRIX world = Matrix().ToDevice();
  device->SetTransform(D3DTS_WORLD, &world);
  device->SetStreamSource(0, vertexBuffer_, 0, sizeof(VERTEX_LINE));
  device->SetFVF(FVF_VERTEX_LINE);
  // 20 primitives of a line list read the 40 vertices written by MakeLines.
  device->DrawPrimitive(D3DPT_LINELIST, 0, static_cast<std::uint32_t>(nz_ + nx_ + 2));
}

void CObjectMap::Uninit() {
  if (vertexBuffer_) vertexBuffer_->Release();
  vertexBuffer_ = nullptr;
  if (current_ == this) current_ = nullptr;
  // The object is gone after this call; a caller must not use its pointer again.
  delete this;
}
