// One finished tick of the play scene as the game runs it (the manager's update, then its draw
// on the OpenGL device of an offscreen 1280 x 720 window, waited for until drawn), with no
// particle alive and with the whole effect pool alive on every tick; the empty scene's frame
// alone beside plain OpenGL drawing the same frame; and the full pool alone, drawn by the device
// beside plain OpenGL drawing the same quads. The plain-OpenGL sides draw on contexts of their
// own. Wall time beside the main thread's CPU (the benchmark's CPU column is the measuring
// thread's).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/manager.h"
#include "bench_game.h"
#include "effect_pool_fill.h"
#include "effects/effect.h"
#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/frame_capture.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_reference_frame.h"
#include "quad_reference.h"
#include "render/camera.h"
#include "render/matrix.h"
#include "render/renderer.h"
#include "render/renderer_dx9.h"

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

// The empty play scene after one tick: the grid, the models and the overlay's text.
bool StartEmptyScene(benchmark::State& state) {
  if (!StartBenchGame()) {
    state.SkipWithError("no offscreen OpenGL device");
    return false;
  }
  InitEffect();
  FinishedTick();
  return true;
}

// The frame the device draws each tick: clear, grid, models, overlay, present, waited for.
void BM_PlaySceneFrameDevice(benchmark::State& state) {
  if (!StartEmptyScene(state)) return;
  for (auto _ : state) {
    Manager::Get()->Draw();
    platform::gfx::FinishGlWork();
  }
}
BENCHMARK(BM_PlaySceneFrameDevice)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame captured from the device and drawn by plain OpenGL into a window of the same
// size: clear, the same draws from buffers and textures sent once (the overlay's lines of text
// as one draw), the swap, waited for.
void BM_PlaySceneFrameReference(benchmark::State& state) {
  if (!StartEmptyScene(state)) return;
  platform::gfx::CapturedFrame frame;
  platform::gfx::CaptureDraws(GetDeviceDX9(), &frame);
  Manager::Get()->Draw();
  platform::gfx::CaptureDraws(GetDeviceDX9(), nullptr);
  platform::gfx::GlReferenceFrame reference;
  std::string error;
  if (!reference.Init(BenchReferenceWindow(), frame, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The first frame compiles the rasteriser's code for these states, as the device's first did.
  reference.Draw();
  reference.PresentFinished();
  for (auto _ : state) {
    reference.Draw();
    reference.PresentFinished();
  }
  state.counters["device_draws"] = static_cast<double>(frame.draws.size());
  state.counters["gl_draws"] = reference.DrawCalls();
}
BENCHMARK(BM_PlaySceneFrameReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// The full pool after one tick of the play scene, whose camera the squares face.
bool StartFullPool(benchmark::State& state) {
  if (!StartBenchGame()) {
    state.SkipWithError("no offscreen OpenGL device");
    return false;
  }
  InitEffect();
  FillEffectPool();
  FinishedTick();
  return true;
}

// The full pool drawn by the device: clear, the pool's draws, the present, waited for.
void BM_EffectPoolDevice(benchmark::State& state) {
  if (!StartFullPool(state)) return;
  Renderer* renderer = Manager::GetRenderer();
  for (auto _ : state) {
    renderer->BeginDraw();
    DrawEffect();
    renderer->EndDraw();
    platform::gfx::FinishGlWork();
  }
  InitEffect();
}
BENCHMARK(BM_EffectPoolDevice)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every living particle's square turned towards the camera and placed, in pool order, in world
// space: the device's per-particle world matrices applied once.
std::vector<VERTEX_3D> PoolQuadsInWorld() {
  const Matrix facing = GetViewInverseRotation();
  std::vector<VERTEX_3D> quads;
  for (int i = 0; i < kEffectParticleCount; ++i) {
    const EffectParticle& particle = GetEffectParticle(i);
    if (particle.life == 0) continue;
    Matrix translation;
    translation.Translate(particle.position);
    const D3DXMATRIX world = (facing * translation).ToDevice();
    quads.resize(quads.size() + 4);
    VERTEX_3D* quad = &quads[quads.size() - 4];
    WriteEffectQuad(quad, particle);
    for (int v = 0; v < 4; ++v) {
      D3DXVECTOR3 position(quad[v].x, quad[v].y, quad[v].z);
      D3DXVec3TransformCoord(&position, &position, &world);
      quad[v].x = position.x;
      quad[v].y = position.y;
      quad[v].z = position.z;
    }
  }
  return quads;
}

D3DXMATRIX DeviceViewProjection() {
  D3DXMATRIX view;
  D3DXMATRIX projection;
  GetDeviceDX9()->GetTransform(D3DTS_VIEW, &view);
  GetDeviceDX9()->GetTransform(D3DTS_PROJECTION, &projection);
  D3DXMATRIX all;
  D3DXMatrixMultiply(&all, &view, &projection);
  return all;
}

// The same quads, texture, transform and additive blend drawn with plain OpenGL: one draw.
void BM_EffectPoolReference(benchmark::State& state) {
  if (!StartFullPool(state)) return;
  const std::vector<VERTEX_3D> quads = PoolQuadsInWorld();
  const D3DXMATRIX transform = DeviceViewProjection();
  InitEffect();
  // Every particle of the fill samples the first effect texture.
  RunQuadReference(state, "data/TEXTURE/effect000.jpg", transform, quads, platform::gfx::ReferenceBlend::kAdd);
}
BENCHMARK(BM_EffectPoolReference)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
