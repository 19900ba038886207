// The effect pool seen from outside: how many of its particles are alive.
#pragma once
#include "effects/effect.h"

inline int LivingParticles() {
  int living = 0;
  for (int i = 0; i < kEffectParticleCount; ++i) living += GetEffectParticle(i).life != 0;
  return living;
}
