// One finished tick of the play scene as the game runs it (the manager's update, then its draw
// on the OpenGL device of an offscreen 1280 x 720 window, waited for until drawn), with no
// particle alive and with the whole effect pool alive on every tick; and the frames alone on
// each device kind (fixed function, generated shaders on core and on ES) beside plain OpenGL
// drawing the same frame, captured from the device: the empty scene's frame, and the full pool
// alone. The plain-OpenGL sides draw on a context of their own. Wall time beside the main
// thread's CPU (the benchmark's CPU column is the measuring thread's); the shader devices also
// count programs compiled, program switches and uniform uploads per frame.
#include <benchmark/benchmark.h>

#include "app/manager.h"
#include "testing/bench_game.h"
#include "testing/effect_pool_fill.h"
#include "effects/effect.h"
#include "testing/frame_reference.h"
#include "platform/gfx/device_kind.h"
#include "platform/gl/gl_context.h"
#include "render/renderer.h"

namespace {

using platform::gfx::DeviceKind;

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

// The play scene after one tick, with an empty pool (the grid, the models and the overlay's
// text) or a full one, whose squares face the camera of that tick.
bool StartPlayScene(benchmark::State& state, bool fullPool, DeviceKind kind = platform::gfx::ChosenDeviceKind()) {
  if (!StartBenchGame(kind)) {
    state.SkipWithError("no offscreen OpenGL device");
    return false;
  }
  InitEffect();
  if (fullPool) FillEffectPool();
  FinishedTick();
  return true;
}

// The frame the device draws each tick: clear, grid, models, overlay, present.
void DrawGameFrame() { Manager::Get()->Draw(); }

// The full pool alone: clear, the pool's draws.
void DrawPoolFrame() {
  Renderer* renderer = Manager::GetRenderer();
  renderer->BeginDraw();
  DrawEffect();
  renderer->EndDraw();
}

// Finished frames drawn by `draw` on the game's device, with the pipeline's counts; one frame
// first, untimed, builds what the frame's first draws build.
void TimeDeviceFrames(benchmark::State& state, void (*draw)()) {
  draw();
  platform::gfx::FinishGlWork();
  StartPipelineCounts();
  for (auto _ : state) {
    draw();
    platform::gfx::FinishGlWork();
  }
  ReportPipelineCounts(state);
}

void BM_PlaySceneFrameDevice(benchmark::State& state, DeviceKind kind) {
  if (!StartPlayScene(state, false, kind)) return;
  TimeDeviceFrames(state, DrawGameFrame);
}
BENCHMARK_CAPTURE(BM_PlaySceneFrameDevice, fixed, DeviceKind::kFixed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PlaySceneFrameDevice, core, DeviceKind::kCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PlaySceneFrameDevice, es, DeviceKind::kEs)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame drawn by plain OpenGL into a window of the same size: clear, the same draws from
// buffers and textures sent once (the overlay's lines of text as one draw), the swap.
void BM_PlaySceneFrameReference(benchmark::State& state) {
  if (!StartPlayScene(state, false)) return;
  RunFrameReference(state, DrawGameFrame, true);
}
BENCHMARK(BM_PlaySceneFrameReference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EffectPoolDevice(benchmark::State& state, DeviceKind kind) {
  if (!StartPlayScene(state, true, kind)) return;
  TimeDeviceFrames(state, DrawPoolFrame);
  InitEffect();
}
BENCHMARK_CAPTURE(BM_EffectPoolDevice, fixed, DeviceKind::kFixed)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EffectPoolDevice, core, DeviceKind::kCore)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_EffectPoolDevice, es, DeviceKind::kEs)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame drawn by plain OpenGL: the squares as the device gathered them, in world space,
// one texture, one buffer sent once, one draw.
void BM_EffectPoolReference(benchmark::State& state) {
  if (!StartPlayScene(state, true)) return;
  RunFrameReference(state, DrawPoolFrame, false);
  InitEffect();
}
BENCHMARK(BM_EffectPoolReference)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
