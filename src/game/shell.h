// A block of the grid (type code 2) that faces one of four directions and, once moving, slides
// 0.1 units per tick that way. Squeezed it starts moving, or turns a quarter turn when already
// moving; lined up it starts an effect burst where it stands.
#pragma once
#include "game/base.h"
#include "game/type_code.h"

class Shell : public Base {
 public:
  static constexpr std::int32_t kTypeCode = kTypeShell;
  // Directions: toward -z, -x, +z, +x.
  static constexpr std::int32_t kDirectionCount = 4;

  Shell() : Base(kTypeCode) {}

  // Faces the direction, slides when moving, then reports to the grid as every object does.
  void Update() override;
  void OnSqueeze() override;
  void OnLineUp() override;

  void SetDirection(std::int32_t direction) { direction_ = direction; }
  void SetMove() { moving_ = true; }
  std::int32_t GetDirection() const { return direction_; }
  bool IsMoving() const { return moving_; }

 private:
  std::int32_t direction_ = 0;
  bool moving_ = false;
};

// A new, not yet initialised Shell with its mesh loaded from the .x file.
Base* CreateShell(const char* path, Vector3 position, Vector3 rotation, Vector3 scale);
