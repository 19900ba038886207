// The device system on OpenGL: reports the desktop's display mode and creates devices on windows,
// mapping the device type and vertex-processing flags onto the kind of OpenGL context asked for.
#include "platform/gfx/device.h"
#include "platform/gfx/device_kind.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/window/window.h"

namespace platform::gfx {
namespace {

// Supports only the default adapter.
class GlDirect3D final : public Direct3D {
 public:
  HRESULT GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) override {
    if (adapter != D3DADAPTER_DEFAULT || !mode) return D3DERR_INVALIDCALL;
    DisplayMode desktop;
    if (!GetDesktopDisplayMode(&desktop)) return D3DERR_NOTAVAILABLE;
    *mode = {static_cast<std::uint32_t>(desktop.width), static_cast<std::uint32_t>(desktop.height),
             static_cast<std::uint32_t>(desktop.refreshRate), D3DFMT_X8R8G8B8};
    return S_OK;
  }

  HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, platform::WindowHandle focusWindow,
                       std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params, Device** device) override {
    if (adapter != D3DADAPTER_DEFAULT || !params || !device) return D3DERR_INVALIDCALL;
    // The device window in the present parameters takes precedence over the focus window.
    platform::WindowHandle window = params->hDeviceWindow ? params->hDeviceWindow : focusWindow;
    if (!window) return D3DERR_INVALIDCALL;
    return GlDevice::Create(window, AccelerationOf(type, behaviorFlags), ChosenDeviceKind(), params, device);
  }

 private:
  // A reference device asks for software OpenGL, and hardware vertex processing asks for an
  // accelerated context. Any other device accepts either.
  static GlAcceleration AccelerationOf(D3DDEVTYPE type, std::uint32_t behaviorFlags) {
    if (type == D3DDEVTYPE_REF) return GlAcceleration::kSoftware;
    if (behaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING) return GlAcceleration::kRequired;
    return GlAcceleration::kAny;
  }
};

Direct3D* CreateGlDirect3D(std::uint32_t sdkVersion) {
  // A mismatched SDK version yields null.
  return sdkVersion == D3D_SDK_VERSION ? new GlDirect3D() : nullptr;
}

// When set, this replaces the OpenGL system in Direct3DCreate9.
Direct3DFactory gFactory = nullptr;

}  // namespace

Direct3D* Direct3DCreate9(std::uint32_t sdkVersion) { return (gFactory ? gFactory : CreateGlDirect3D)(sdkVersion); }

// Tries to create a context of the profile for that kind, and reports why when it cannot.
bool DeviceKindAvailable(DeviceKind kind, std::string* error) { return ProbeGlContext(GlProfileOf(kind), error); }

Direct3DFactory SetDirect3DFactory(Direct3DFactory factory) {
  const Direct3DFactory previous = gFactory;
  gFactory = factory;
  // The previous factory is returned so that a caller can put it back.
  return previous;
}

}  // namespace platform::gfx
