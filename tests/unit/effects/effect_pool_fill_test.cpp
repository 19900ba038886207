// The benchmarks' full effect pool stays full: every entry alive after every tick of the play
// scene, for longer than a benchmark runs.
#include <gtest/gtest.h>

#include "support/effect_particles.h"
#include "testing/effect_pool_fill.h"
#include "effects/effect.h"
#include "support/recording_manager.h"

namespace {

class EffectPoolFillTest : public RecordingManagerTest {};

TEST_F(EffectPoolFillTest, EveryEntryLivesThroughEveryTick) {
  StartManager();
  ASSERT_NE(device_, nullptr);
  FillEffectPool();
  ASSERT_EQ(LivingParticles(), kEffectParticleCount);
  constexpr int kTicks = 1000;  // more than any run of the full-pool benchmark
  for (int tick = 0; tick < kTicks; ++tick) {
    Manager::Get()->Update();
    ASSERT_EQ(LivingParticles(), kEffectParticleCount) << "after tick " << tick;
  }
}

}  // namespace
