// The fixed object of the grid (type code 1): squeezed, it starts an effect burst where it
// stands; lining up does nothing to it.
#pragma once
#include "game/base.h"
#include "game/type_code.h"

class Immortal : public Base {
 public:
  static constexpr std::int32_t kTypeCode = kTypeImmortal;

  Immortal() : Base(kTypeCode) {}
  void OnSqueeze() override;
};

// A new, not yet initialised Immortal with its mesh loaded from the .x file.
Base* CreateImmortal(const char* path, Vector3 position, Vector3 rotation, Vector3 scale);
