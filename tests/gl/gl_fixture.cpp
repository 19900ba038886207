// Offscreen windows, device creation and read-back for the OpenGL tests.
#include "gl/gl_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>

#include "platform/core/log.h"
#include "render/vertex_layouts.h"

namespace gltest {
namespace {

// The one class that every test window is created with.
constexpr const char* kClassName = "tarkvane gl tests";

// In checked builds the device reports OpenGL errors to the platform log: each one fails the
// test that caused it.
void FailOnGlErrors(const char* line) {
  // Every log line is echoed to stderr. Only lines starting with the 16 characters "gl device:
  // error" fail the running test.
  std::fprintf(stderr, "%s\n", line);
  if (std::strncmp(line, "gl device: error", 16) == 0) ADD_FAILURE() << line;
}

// The sink is set before the first test and cleared after the last. A test that swaps in its own
// sink must put the previous one back.
class GlErrorsFail : public ::testing::Environment {
 public:
  void SetUp() override { platform::SetLogSink(FailOnGlErrors); }
  void TearDown() override { platform::SetLogSink(nullptr); }
};

// Registered during static initialisation; gtest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const gGlErrorsFail = ::testing::AddGlobalTestEnvironment(new GlErrorsFail);

std::intptr_t TestWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

// Windows stay (hidden) until the program ends, and the window system is not shut down: that
// would unload the system's OpenGL driver, whose own leftovers the leak checker could then no
// longer tell apart from the program's.
const char* TestWindowClass() {
  // The static lambda registers the class once per process, and later calls reuse its result. The
  // EXPECT runs on every call, so a failed registration fails each test that asks for a window.
  static const bool registered = [] {
    platform::WindowClass windowClass;
    windowClass.name = kClassName;
    windowClass.procedure = TestWindowProc;
    windowClass.instance = platform::CurrentInstance();
    return platform::RegisterWindowClass(windowClass);
  }();
  EXPECT_TRUE(registered);
  return kClassName;
}

platform::WindowHandle TestWindow(int width, int height) {
  // One window per size, made on first request and reused afterwards. Successive devices of the
  // same size therefore share a window.
  static std::map<std::pair<int, int>, platform::WindowHandle> windows;
  platform::WindowHandle& window = windows[{width, height}];
  if (!window) window = platform::CreateWindow(TestWindowClass(), "gl test", 0, 0, width, height);
  return window;
}

platform::gfx::Device* CreateDevice(platform::WindowHandle window, int backBufferWidth, int backBufferHeight,
                                    std::uint32_t swapEffect) {
  // If CreateDevice fails, device stays null and is returned as such. Either way, the Direct3D
  // object is released here.
  platform::gfx::Direct3D* direct3d = platform::gfx::Direct3DCreate9(D3D_SDK_VERSION);
  if (!direct3d) return nullptr;
  D3DPRESENT_PARAMETERS params{};
  params.BackBufferWidth = static_cast<std::uint32_t>(backBufferWidth);
  params.BackBufferHeight = static_cast<std::uint32_t>(backBufferHeight);
  params.SwapEffect = swapEffect;
  params.Windowed = true;
  params.EnableAutoDepthStencil = true;
  params.AutoDepthStencilFormat = D3DFMT_D16;
  platform::gfx::Device* device = nullptr;
  direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                         D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED, &params, &device);
  direct3d->Release();
  return device;
}

void Quad(platform::gfx::Device* d, float x0, float y0, float x1, float y1, float z, D3DCOLOR color, float u1,
          float v1) {
  // Screen-space corners in strip order: top-left, top-right, bottom-left, bottom-right. u1 and v1
  // are the far corner's texture coordinates.
  const VERTEX_2D v[4] = {{x0, y0, z, 1, color, 0, 0},
                          {x1, y0, z, 1, color, u1, 0},
                          {x0, y1, z, 1, color, 0, v1},
                          {x1, y1, z, 1, color, u1, v1}};
  // The FVF is left set for later draws.
  d->SetFVF(FVF_VERTEX_2D);
  d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v, sizeof(VERTEX_2D));
}

std::vector<std::uint32_t> ReadSurface(platform::gfx::Surface* surface, int* width, int* height) {
  D3DSURFACE_DESC desc{};
  // The size is written before locking, so callers get it even when the lock fails and the pixels
  // stay zero.
  surface->GetDesc(&desc);
  *width = static_cast<int>(desc.Width);
  *height = static_cast<int>(desc.Height);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(desc.Width) * desc.Height);
  D3DLOCKED_RECT locked{};
  if (FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
    ADD_FAILURE() << "the surface cannot be read";
    return pixels;
  }
  // Copied row by row because Pitch can exceed Width * 4. Each pixel is taken as 4 bytes.
  for (std::uint32_t y = 0; y < desc.Height; ++y) {
    std::memcpy(&pixels[static_cast<std::size_t>(y) * desc.Width],
                static_cast<const std::uint8_t*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                desc.Width * 4);
  }
  surface->UnlockRect();
  return pixels;
}

std::vector<std::uint32_t> ReadTarget(platform::gfx::Device* device, int* width, int* height) {
  platform::gfx::Surface* target = nullptr;
  device->GetRenderTarget(0, &target);
  std::vector<std::uint32_t> pixels = ReadSurface(target, width, height);
  // Releases the reference GetRenderTarget added.
  target->Release();
  return pixels;
}

Pixel Project(platform::gfx::Device* device, const D3DXVECTOR3& point, int width, int height) {
  D3DMATRIX view, projection, both;
  device->GetTransform(D3DTS_VIEW, &view);
  device->GetTransform(D3DTS_PROJECTION, &projection);
  // View first, then projection. TransformCoord divides by w, giving x and y from -1 to 1.
  D3DXMatrixMultiply(&both, &view, &projection);
  D3DXVECTOR3 clip;
  D3DXVec3TransformCoord(&clip, &point, &both);
  // y is flipped because clip y points up while rows go down. For example, clip (0, 0) maps to
  // (width/2, height/2), and clip x = 1 maps to width, one past the last column.
  return {static_cast<int>(std::lround((clip.x + 1) * 0.5f * width)),
          static_cast<int>(std::lround((1 - clip.y) * 0.5f * height))};
}

bool Near(std::uint32_t argb, std::uint32_t rgb, int tolerance) {
  // Alpha is ignored. For example, 0xFFC08040 is near 0xC18040 with tolerance 1, but not with 0.
  for (int shift : {16, 8, 0}) {
    const int got = static_cast<int>((argb >> shift) & 0xFF);
    const int want = static_cast<int>((rgb >> shift) & 0xFF);
    if (std::abs(got - want) > tolerance) return false;
  }
  return true;
}

}  // namespace gltest
