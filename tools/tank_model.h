// The player tank: hull with a sloped front, turret, barrel and two tracks, about 8 units long,
// standing on y = 0 with its barrel toward -z (the game turns it half round to drive toward +z).
#pragma once
#include "xfile_writer.h"

namespace gen {

// The texture the tank's hull, turret and tracks share: camouflage on the left half, tread on
// the right half.
constexpr const char* kTankTexture = "data/MODEL/m1_abrams/m1abrams.jpg";

XMesh BuildTank();

}  // namespace gen
