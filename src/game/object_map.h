// The play field's rule grid: 9 x 9 cells of 5 units on the ground around the origin. Objects
// register into the cell they stand on each tick (one object per cell; a latecomer is put back
// where it stood), then a scan prints the occupancy and reports squeezes and line-ups.
#pragma once
#include <cstdint>
#include <vector>

#include "math/vector3.h"
#include "platform/gfx/device.h"

class Base;

class CObjectMap {
 public:
  static constexpr float kCellSize = 5.0f;

  // A new grid that replaces (and deletes) the current one.
  static CObjectMap* Create();
  // The grid in use, or none.
  static CObjectMap* Get() { return current_; }

  // Sizes the grid, empties its cells and makes its line geometry; the argument is not used.
  void Init(int unused);
  // Empties every cell.
  void Update();
  // Puts the object into the cell whose centre lies within 5 units of the position. A taken
  // cell sends the object back to its previous position, where it registers once more; if
  // that cell is taken as well the object stays off the grid for this tick.
  static void Register(Vector3 position, std::int32_t code, Base* object);
  // Prints "map data" and the cell codes to the debug text and runs the pattern checks.
  static void Scan();
  // Both neighbours along the row, or else along the column, taken: the cell's object is
  // squeezed. True when reported.
  static bool CheckSqueeze(int row, int column);
  // Three taken cells in a line starting at the cell (left, right, up, down; never from the
  // first two rows or columns): the cell's object lines up. True when found.
  static bool CheckLineUp(int row, int column);
  void Draw();
  // Frees the grid and deletes it; no grid is current afterwards.
  void Uninit();

  // A cell's code (0 empty, else the type code registered there) and object, for inspection.
  std::int32_t GetCode(int row, int column) const { return codes_[Index(row, column)]; }
  Base* GetObject(int row, int column) const { return objects_[Index(row, column)]; }
  // Every cell's code, row by row.
  const std::vector<std::int32_t>& GetCodes() const { return codes_; }

 private:
  CObjectMap() = default;
  int Index(int row, int column) const { return row * nx_ + column; }
  bool Taken(int row, int column) const;
  // The cell whose centre is within reach of the position, -1 when none.
  int CellAt(const Vector3& position) const;
  void Place(const Vector3& position, std::int32_t code, Base* object, bool mayPutBack);
  void MakeLines();

  static CObjectMap* current_;

  platform::gfx::VertexBuffer* vertexBuffer_ = nullptr;
  int nx_ = 0;
  int nz_ = 0;
  std::vector<std::int32_t> codes_;
  std::vector<Base*> objects_;
};
