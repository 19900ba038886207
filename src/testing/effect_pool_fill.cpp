// The burst record of the play scene's particles, with a life that outlasts a benchmark run:
// particles of one life, emitted together, would all die on the same tick and leave it empty.
#include "testing/effect_pool_fill.h"

#include "effects/effect.h"

namespace {

constexpr std::int32_t kLifeBeyondAnyRun = 1 << 30;

}  // namespace

void FillEffectPool() {
  EffectEmission emission;
  emission.size = 5.0f;
  emission.baseSpeed = Vector3(2.5f, 2.5f, 2.5f);
  emission.speedFactor = Vector3(0.948f, 0.948f, 0.948f);
  emission.colour = Color(0.6f, 0.3f, 0.1f, 1.0f);
  emission.life = kLifeBeyondAnyRun;
  emission.startRadius = 30;
  for (int i = 0; i < kEffectParticleCount; ++i) EmitEffectParticle(emission);
}
