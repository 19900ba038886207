// Per-tick cost of many small draws on the OpenGL device (llvmpipe offscreen): quads from one
// vertex buffer that differ only in their world matrix, as effect particles are drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "platform/gfx/d3dx_math.h"
#include "platform/gfx/device.h"
#include "platform/window/window.h"
#include "render/vertex_layouts.h"

namespace {

// Window procedure for the benchmark's window: it handles no message itself and passes each one to
// the default handler.
std::intptr_t BenchWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

// Declared ahead so that OffscreenDevice can call it before its definition.
platform::gfx::Device* CreateOffscreenDevice();

// One device for every run of the benchmark (the window system has few window slots).
platform::gfx::Device* OffscreenDevice() {
  // A function-local static is initialised once, on the first call. A null device is cached as
  // well, so every later run skips without trying again.
  static platform::gfx::Device* device = CreateOffscreenDevice();
  return device;
}

platform::gfx::Device* CreateOffscreenDevice() {
  // Overwrite flag 0: a video driver already chosen in the environment is kept.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::WindowClass windowClass;
  windowClass.name = "tarkvane bench";
  windowClass.procedure = BenchWindowProc;
  platform::RegisterWindowClass(windowClass);
  platform::WindowHandle window = platform::CreateWindow("tarkvane bench", "bench", 0, 0, 1280, 720);
  platform::gfx::Direct3D* direct3d = platform::gfx::Direct3DCreate9(D3D_SDK_VERSION);
  // A null return here leaves the cached device null, and each run of BM_SmallDrawsPerTick skips.
  if (!window || !direct3d) return nullptr;
  D3DPRESENT_PARAMETERS params{};
  params.Windowed = true;
  params.EnableAutoDepthStencil = true;
  params.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
  platform::gfx::Device* device = nullptr;
  // device starts as nullptr and is returned as CreateDevice leaves it.
  direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                         &device);
  // Only the device is kept; the Direct3D object is released once the device has been asked for.
  direct3d->Release();
  return device;
}

void BM_SmallDrawsPerTick(benchmark::State& state) {
  platform::gfx::Device* device = OffscreenDevice();
  if (!device) {
    state.SkipWithError("no offscreen OpenGL device");
    return;
  }
  // Four vertices in triangle-strip order (top-left, top-right, bottom-left, bottom-right), so two
  // triangles from vertex 0 cover the 2 x 2 square with texture coordinates 0 to 1.
  const VERTEX_3D quad[4] = {{-1, 1, 0, 0, 0, -1, 0xFFFFFFFF, 0, 0},
                             {1, 1, 0, 0, 0, -1, 0xFFFFFFFF, 1, 0},
                             {-1, -1, 0, 0, 0, -1, 0xFFFFFFFF, 0, 1},
                             {1, -1, 0, 0, 0, -1, 0xFFFFFFFF, 1, 1}};
  platform::gfx::VertexBuffer* buffer = nullptr;
  // One buffer per run, filled once through Lock, memcpy and Unlock; sizes of 0 in Lock take the
  // whole buffer.
  device->CreateVertexBuffer(sizeof(quad), D3DUSAGE_WRITEONLY, FVF_VERTEX_3D, D3DPOOL_MANAGED, &buffer, nullptr);
  void* bytes = nullptr;
  buffer->Lock(0, 0, &bytes, 0);
  std::memcpy(bytes, quad, sizeof(quad));
  buffer->Unlock();
  D3DXMATRIX view, projection;
  // The up vector is +z because the view direction, from 100 above and 25 behind, points almost
  // straight down -y.
  const D3DXVECTOR3 eye{0, 100, -25}, at{0, 0, 0}, up{0, 0, 1};
  D3DXMatrixLookAtLH(&view, &eye, &at, &up);
  // 1.0471976 radians is 60 degrees; 16/9 matches the 1280 x 720 window.
  D3DXMatrixPerspectiveFovLH(&projection, 1.0471976f, 16.0f / 9.0f, 1.0f, 10000.0f);
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  device->SetRenderState(D3DRS_LIGHTING, 0);
  // The Arg value, 100 or 1000 draws per tick.
  const int draws = static_cast<int>(state.range(0));
  for (auto _ : state) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00C0C0C0, 1.0f, 0);
    device->BeginScene();
    // Stream and FVF are set once per tick; inside the loop only the world matrix changes between
    // draws.
    device->SetStreamSource(0, buffer, 0, sizeof(VERTEX_3D));
    device->SetFVF(FVF_VERTEX_3D);
    for (int i = 0; i < draws; ++i) {
      D3DXMATRIX world;
      // The quads form a grid 40 wide: x = i % 40 - 20 runs from -20 to 19, and z = i / 40 - 10
      // grows every 40 draws. For example, i = 41 gives x -19, z -9, and i = 999 gives x 19, z 14.
      D3DXMatrixTranslation(&world, static_cast<float>(i % 40 - 20), 0, static_cast<float>(i / 40 - 10));
      device->SetTransform(D3DTS_WORLD, &world);
      device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
  }
  // Items per second then counts single draws, not ticks.
  state.SetItemsProcessed(state.iterations() * draws);
  // The buffer belongs to this run; the device stays for later runs.
  buffer->Release();
}
BENCHMARK(BM_SmallDrawsPerTick)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
