// One finished tick of the play scene as the game runs it (the manager's update, then its draw
// on the OpenGL device of an offscreen 1280 x 720 window, waited for until drawn), with no
// particle alive and with the whole effect pool alive on every tick. Wall time beside the main
// thread's CPU (the benchmark's CPU column is the measuring thread's).
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "effect_pool_fill.h"
#include "effects/effect.h"

namespace {

void BM_PlaySceneTick(benchmark::State& state) {
  if (!StartBenchGame()) {
    state.SkipWithError("no offscreen OpenGL device");
    return;
  }
  // Each run starts from an empty pool, whatever ran before, and leaves one for what follows.
  InitEffect();
  if (state.range(0) != 0) FillEffectPool();
  for (auto _ : state) FinishedTick();
  InitEffect();
}
BENCHMARK(BM_PlaySceneTick)->ArgName("full_pool")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
