// Direct3D 9 back-end: device creation with two fallbacks, the engine's initial states and the
// per-frame protocol.
#include "render/device/renderer_dx9.h"

#include <iterator>

#include "math/screen_size.h"
#include "platform/window/message_box.h"
#include "render/color.h"
#include "render/render_context.h"
#include "video/video_texture.h"

namespace {

// One device type and behaviour-flag pair, tried as a unit.
struct CreationAttempt {
  D3DDEVTYPE type;
  std::uint32_t flags;
};

// Tried in this order: hardware vertex processing (multithreaded), software vertex processing on
// the hardware device, then the reference rasterizer.
constexpr CreationAttempt kAttempts[] = {
    {D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED},
    {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
    {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
};

}  // namespace

Renderer* RendererDX9::Create() { return new RendererDX9(); }

// Any failing step returns early with device_ null; BeginDraw, EndDraw and Present then do
// nothing.
void RendererDX9::Init(platform::WindowHandle window, bool windowed) {
  // Videos named without a device play on this one.
  SetVideoDeviceGetter(&GetDeviceDX9);
  direct3d_ = platform::gfx::Direct3DCreate9(D3D_SDK_VERSION);
  if (!direct3d_) return;
  D3DDISPLAYMODE mode{};
  if (FAILED(direct3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return;
  D3DPRESENT_PARAMETERS params{};
  params.BackBufferWidth = SCREEN_WIDTH;
  params.BackBufferHeight = SCREEN_HEIGHT;
  // The back buffer takes the desktop's current display format.
  params.BackBufferFormat = mode.Format;
  params.BackBufferCount = 1;
  params.SwapEffect = D3DSWAPEFFECT_DISCARD;
  params.Windowed = windowed;
  // A 16-bit depth buffer is created with the device; BeginDraw clears it to 1.0 each frame.
  params.EnableAutoDepthStencil = true;
  params.AutoDepthStencilFormat = D3DFMT_D16;
  params.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
  if (!CreateDevice(window, params)) return;
  SetInitialStates();
}

bool RendererDX9::CreateDevice(platform::WindowHandle window, D3DPRESENT_PARAMETERS& params) {
  for (std::size_t i = 0; i < std::size(kAttempts); ++i) {
    // The warning comes once, when the hardware vertex-processing device is refused.
    if (i == 1) platform::MessageBox("処理速度を下げます", "注意", platform::MB_OK);
    if (SUCCEEDED(direct3d_->CreateDevice(D3DADAPTER_DEFAULT, kAttempts[i].type, window, kAttempts[i].flags, &params,
                                          &device_))) {
      return true;
    }
    // A refused attempt leaves device_ null before the next try, and after the last one.
    device_ = nullptr;
  }
  return false;
}

void RendererDX9::SetInitialStates() {
  // Counter-clockwise triangles are culled, so geometry must wind its front faces clockwise to be
  // seen.
  device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  device_->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  // Standard alpha blending: the result is source times source alpha plus destination times one
  // minus source alpha.
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  device_->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
  // Alpha testing starts off; once it is enabled, only pixels with alpha at least 0x80 (128) pass.
  device_->SetRenderState(D3DRS_ALPHAREF, 0x80);
  device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);

  // U mirrors, V wraps.
  device_->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
  device_->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
  device_->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR);
  device_->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);

  // Colour and alpha both multiply the texture by the vertex diffuse, so a white, opaque vertex
  // shows the texture unchanged.
  device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
}

bool RendererDX9::BeginDraw() {
  if (!device_) return false;
  // The round trip gives back 0x00C0C0C0: each byte n becomes n / 255, then rounds back to n (0xC0
  // gives 192.5, truncated to 192).
  const D3DCOLOR grey = Color::FromARGB(kClearColor).ToARGB();
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, grey, 1.0f, 0);
  // False without a device or when the device refuses to begin the scene.
  return SUCCEEDED(device_->BeginScene());
}

void RendererDX9::EndDraw() {
  if (device_) device_->EndScene();
}

void RendererDX9::Present() {
  if (device_) device_->Present(nullptr, nullptr, nullptr, nullptr);
}

void RendererDX9::Uninit() {
  // The device is released before the Direct3D object that created it.
  if (device_) {
    device_->Release();
    device_ = nullptr;
  }
  if (direct3d_) {
    direct3d_->Release();
    direct3d_ = nullptr;
  }
}

platform::gfx::Device* GetDeviceDX9() {
  // dynamic_cast yields null for a renderer of another type, and so does an absent renderer.
  auto* renderer = dynamic_cast<RendererDX9*>(RenderContext::GetRenderer());
  return renderer ? renderer->GetDevice() : nullptr;
}
