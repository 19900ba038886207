// The burst table and the emission record every burst particle is started with.
#include "game/burst.h"

#include "effects/effect.h"

namespace {

// Each burst thus emits 30 x 3 = 90 particles over its life.
constexpr std::int32_t kBurstTicks = 30;
constexpr std::uint32_t kParticlesPerTick = 3;

// Entries start with remaining 0, so the whole table is free before any ClearBursts call.
Burst gBursts[kBurstCount];

// A warm orange glow: starts 30 units out, slows and fades out over 10 updates.
EffectEmission BurstEmission(const Vector3& position) {
  EffectEmission emission;
  emission.position = position;
  emission.size = 5.0f;
  emission.baseSpeed = Vector3(2.5f, 2.5f, 2.5f);
  emission.speedFactor = Vector3(0.948f, 0.948f, 0.948f);
  emission.colour = Color(0.6f, 0.3f, 0.1f, 1.0f);
  for (float& value : emission.reserved) value = 0.01f;
  emission.life = 10;
  emission.startRadius = 30;
  return emission;
}

}  // namespace

void ClearBursts() {
  for (Burst& burst : gBursts) burst.remaining = 0;
}

// The first entry in index order with remaining 0 is reused. A later call can therefore take a
// lower index than an earlier, still running burst.
void StartBurst(Vector3 position) {
  for (Burst& burst : gBursts) {
    if (burst.remaining != 0) continue;
    burst.position = position;
    burst.remaining = kBurstTicks;
    burst.perTick = kParticlesPerTick;
    return;
  }
}

void UpdateBursts() {
  for (Burst& burst : gBursts) {
    if (burst.remaining == 0) continue;
    // Particles are emitted before the count drops, so a burst started with 30 emits on exactly 30
    // updates and is free afterwards.
    for (std::uint32_t i = 0; i < burst.perTick; ++i) EmitEffectParticle(BurstEmission(burst.position));
    --burst.remaining;
  }
}

// index must lie in 0..99.
const Burst& GetBurst(int index) { return gBursts[index]; }

// Free entries are skipped, so their stale positions never change the digest.
void DigestBursts(platform::Fnv1a& digest) {
  for (const Burst& burst : gBursts) {
    if (burst.remaining == 0) continue;
    digest.AddValue(burst.position);
    digest.AddValue(burst.remaining);
  }
}
