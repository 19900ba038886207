// The effect particles' textures: glows, rings and sparks on black, for additive blending.
#pragma once
#include "image.h"

namespace gen {

constexpr int kEffectTextures = 13;

// effectNNN.jpg for NNN = index (0 .. kEffectTextures - 1). Every picture fades to pure black
// well inside its border, so an added particle shows no square edge. Index 0, the one the
// bursts use, is a warm white spark that the bursts' orange vertex colour tints.
Image EffectTexture(int index);

// smoke.jpg: a soft round blob, white at the centre and fading smoothly to black well inside the
// border, so a square drawn with it darkens (subtracted) or brightens (added) a round area only.
Image SmokeTexture();

}  // namespace gen
