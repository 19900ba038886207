// The launched block's factory.
#include "game/start.h"

Base* CreateStart(const char* path, Vector3 position, Vector3 rotation, Vector3 scale) {
  return CreatePlaced<Start>(path, position, rotation, scale);
}
