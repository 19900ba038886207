// The play field's fixed model: an octopus about 40 units across, drawn at scale 0.1.
#pragma once
#include "xfile_writer.h"

namespace gen {

// Head and mantle, two eyes looking up toward the camera, eight arms lying on the ground
// (y = 0) with curled tips. Faces the -z side, where the play camera stands.
// Materials: 0 skin ("data/TEXTURE/octupas.jpg"), 1 eyes ("data/TEXTURE/octupas_eye.jpg").
XMesh BuildOctopus();

// The arms' nominal length along their centre line (each arm varies a little around it) and
// their radius at fraction t of that length; the skin texture sizes its suckers from these.
constexpr float kOctopusArmLength = 26.0f;
float OctopusArmRadius(float t);

}  // namespace gen
