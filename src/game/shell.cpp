// The sliding block: facing, motion, reactions and factory.
#include "game/shell.h"

#include "game/burst.h"

namespace {

constexpr float kStep = 0.1f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

}  // namespace

void Shell::Update() {
  // Direction 0 faces yaw pi, each further direction a quarter turn more.
  const double yaw = direction_ * static_cast<double>(kHalfPi) + static_cast<double>(kPi);
  rotation_ = Vector3(0.0f, static_cast<float>(yaw), 0.0f);
  if (moving_) {
    switch (direction_) {
      case 0: position_.z -= kStep; break;
      case 1: position_.x -= kStep; break;
      case 2: position_.z += kStep; break;
      case 3: position_.x += kStep; break;
      default: break;
    }
  }
  Base::Update();
}

void Shell::OnSqueeze() {
  if (!moving_) {
    moving_ = true;
    return;
  }
  if (++direction_ == kDirectionCount) direction_ = 0;
}

void Shell::OnLineUp() { StartBurst(position_); }

Base* CreateShell(const char* path, Vector3 position, Vector3 rotation, Vector3 scale) {
  return CreatePlaced<Shell>(path, position, rotation, scale);
}
