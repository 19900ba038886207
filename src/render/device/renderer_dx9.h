// The Direct3D 9 back-end: owns the device system and the device, sets the engine's initial
// states and runs the frame (clear to grey, begin, end, present).
#pragma once
#include "platform/gfx/device.h"
#include "render/renderer.h"

class RendererDX9 : public Renderer {
 public:
  static constexpr D3DCOLOR kClearColor = 0x00C0C0C0;

  static Renderer* Create();

  void Init(platform::WindowHandle window, bool windowed) override;
  void Uninit() override;
  bool BeginDraw() override;
  void EndDraw() override;
  void Present() override;

  platform::gfx::Device* GetDevice() const { return device_; }

 private:
  bool CreateDevice(platform::WindowHandle window, D3DPRESENT_PARAMETERS& params);
  void SetInitialStates();

  platform::gfx::Direct3D* direct3d_ = nullptr;
  platform::gfx::Device* device_ = nullptr;
};

// The device of the current renderer; null when the renderer is not a RendererDX9 or has no
// device. Callers ask at each use and never release it.
platform::gfx::Device* GetDeviceDX9();
