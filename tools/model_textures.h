// Material textures of the two models, painted in the texture layouts their meshes use.
#pragma once
#include "image.h"

namespace gen {

// octupas.jpg: head in the upper half, arms with their suckers in the lower half.
Image OctopusSkinTexture();

// octupas_eye.jpg: the eye seen along its gaze: white, amber iris, bar-shaped pupil.
Image OctopusEyeTexture();

// hotate.jpg: the upper valve's rays and growth bands on the left, the pale lower valve on
// the right; u across the fan, v from hinge to rim.
Image ScallopTexture();

// figure.tga (written as miku_01.tga): five bands for the figure's parts, top to bottom: teal
// hair with strands, skin with a face on the front of the head, a grey shirt with a teal tie,
// a dark pleated skirt, black stockings.
Image FigureTexture();

// m1abrams.jpg: olive camouflage on the left half (hull, turret, skirts), the tread's cleats on
// the right half (tracks).
Image TankTexture();

}  // namespace gen
