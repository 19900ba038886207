// Per-tick cost of drawing game models through the rendering order on the manager's OpenGL
// device (llvmpipe offscreen): the sample block mesh at several places under the play camera.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/manager.h"
#include "testing/bench_game.h"
#include "render/camera.h"
#include "render/mesh3d_object.h"
#include "render/mesh_renderer.h"

namespace {

void BM_MeshDrawsPerTick(benchmark::State& state) {
  // The play scene provides the camera "mainCamera" and the light "Directional".
  const bool started = StartBenchGame();
  std::unique_ptr<Mesh3DObject> mesh(Mesh3DObject::CreateMesh());
  if (!started || !mesh->Load("data\\MODEL\\octupas.x")) {
    state.SkipWithError("no offscreen device or no sample model (run from the repository root)");
    return;
  }
  const int draws = static_cast<int>(state.range(0));
  std::vector<Matrix> worlds(draws);
  Mesh3DObject* current = mesh.get();
  std::vector<MeshRenderer3D> renderers;
  renderers.reserve(draws);
  for (int i = 0; i < draws; ++i) {
    worlds[i].Scale({0.1f, 0.1f, 0.1f});
    worlds[i].Translate({static_cast<float>(i % 9 * 5 - 20), 0, static_cast<float>(i / 9 % 9 * 5 - 20)});
    renderers.emplace_back(&current, &worlds[i]);
  }
  Renderer* renderer = Manager::GetRenderer();
  Camera* camera = FindCamera("mainCamera");
  for (auto _ : state) {
    if (!renderer->BeginDraw()) continue;
    camera->Set();
    for (MeshRenderer3D& meshRenderer : renderers) meshRenderer.Draw();
    renderer->EndDraw();
    renderer->Present();
  }
  state.SetItemsProcessed(state.iterations() * draws);
  mesh->Release();
}
BENCHMARK(BM_MeshDrawsPerTick)->Arg(3)->Arg(81)->Unit(benchmark::kMillisecond);

}  // namespace
