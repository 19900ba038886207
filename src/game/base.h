// A model that lives on the object map grid: it reports its cell every tick, remembers where
// it stood at the end of the last tick (the grid puts it back there when its cell is taken),
// and reacts when the grid finds it squeezed or lined up.
#pragma once
#include <cstdint>

#include "game/model.h"

class Base : public Model {
 public:
  // Model Init, then the first grid report.
  void Init() override;
  // Grid report (which may put the object back), world matrix, then the previous position.
  void Update() override;

  // Called by the grid when both neighbours along a row or a column are taken.
  virtual void OnSqueeze() {}
  // Called by the grid when the object's cell starts three taken cells in a line.
  virtual void OnLineUp() {}

  const Vector3& GetPreviousPosition() const { return previousPosition_; }
  std::int32_t GetTypeCode() const { return typeCode_; }

 protected:
  explicit Base(std::int32_t typeCode) : typeCode_(typeCode) {}

 private:
  void ReportToGrid();

  Vector3 previousPosition_;
  std::int32_t typeCode_;
};

// The factories' common part: a new, not yet initialised object of the class with its mesh
// loaded from the .x file and placed.
template <class Object>
Base* CreatePlaced(const char* path, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
  Base* object = new Object();
  object->Setup(path, position, rotation, scale);
  return object;
}
