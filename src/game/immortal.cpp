// The fixed object's reaction and factory.
#include "game/immortal.h"

#include "game/burst.h"

void Immortal::OnSqueeze() { StartBurst(position_); }

Base* CreateImmortal(const char* path, Vector3 position, Vector3 rotation, Vector3 scale) {
  return CreatePlaced<Immortal>(path, position, rotation, scale);
}
