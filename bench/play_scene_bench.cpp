// One tick of the play scene as the game runs it (the manager's update, then its draw on the
// OpenGL device of an offscreen 1280 x 720 window), with no particle alive and with the whole
// effect pool alive.
#include <benchmark/benchmark.h>

#include "app/manager.h"
#include "bench_game.h"
#include "effects/effect.h"

namespace {

// Burst particles around the fixed model until no pool entry is free.
void FillPool() {
  EffectEmission emission;
  emission.size = 5.0f;
  emission.baseSpeed = Vector3(2.5f, 2.5f, 2.5f);
  emission.speedFactor = Vector3(0.948f, 0.948f, 0.948f);
  emission.colour = Color(0.6f, 0.3f, 0.1f, 1.0f);
  emission.life = 10;
  emission.startRadius = 30;
  for (int i = 0; i < kEffectParticleCount; ++i) {
    if (GetEffectParticle(i).life == 0) EmitEffectParticle(emission);
  }
}

void BM_PlaySceneTick(benchmark::State& state) {
  if (!StartBenchGame()) {
    state.SkipWithError("no offscreen OpenGL device");
    return;
  }
  const bool fullPool = state.range(0) != 0;
  for (auto _ : state) {
    if (fullPool) {
      state.PauseTiming();
      FillPool();
      state.ResumeTiming();
    }
    Manager::Get()->Update();
    Manager::Get()->Draw();
  }
}
BENCHMARK(BM_PlaySceneTick)->ArgName("full_pool")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
