// The movable block: a scallop shell about 4 units across, drawn at scale 1.
#pragma once
#include "xfile_writer.h"

namespace gen {

// Ribs across the fan, shared with the texture so its stripes follow the ridges.
constexpr int kScallopRibs = 15;

// A closed, ribbed fan: a domed upper valve and a flatter lower valve meeting at a wavy rim,
// with two ears at the hinge. The hinge is at -z and the fan opens toward +z, the direction
// the game slides it; the lower valve rests on y = 0.
// One material ("data/TEXTURE/hotate.jpg"): the upper valve uses the texture's left half,
// the lower valve its right half, both with u across the fan and v from hinge to rim.
XMesh BuildScallop();

}  // namespace gen
