// Parent composition of the world matrix.
#include "game/game_object.h"

void GameObject::ApplyParent() {
  if (parent_) world_ = world_ * parent_->world_;
}
