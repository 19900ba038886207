// Per-tick cost of drawing game models through the rendering order on the manager's OpenGL
// device (llvmpipe offscreen): the sample block mesh at several places under the play camera.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "app/manager.h"
#include "render/camera.h"
#include "render/light.h"
#include "render/mesh3d_object.h"
#include "render/mesh_renderer.h"
#include "render/renderer_dx9.h"

namespace {

std::intptr_t BenchWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

// One manager with the play scene's camera and light for every run (few window slots).
bool StartManager() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("TARKVANE_HEADLESS_BOXES", "1", 0);
  platform::WindowClass windowClass;
  windowClass.name = "tarkvane mesh bench";
  windowClass.procedure = BenchWindowProc;
  platform::RegisterWindowClass(windowClass);
  platform::WindowHandle window = platform::CreateWindow("tarkvane mesh bench", "bench", 0, 0, 1280, 720);
  if (!window) return false;
  Manager::Create()->Init(window, true);
  if (!GetDeviceDX9()) return false;
  CreateCamera("mainCamera")->SetDefault();
  CreateDirectionalLight("Directional");
  return true;
}

void BM_MeshDrawsPerTick(benchmark::State& state) {
  static const bool started = StartManager();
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
