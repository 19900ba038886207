// The fixed-function device: one interface with every device operation the engine draws with,
// its reference-counted resources, and the object that creates devices on a window.
// Numeric values and records are in d3d9_types.h; the matrix and vector helpers in d3dx_math.h.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/gfx/d3d9_types.h"
#include "platform/window/window.h"

namespace platform::gfx {

// Reference counting shared by every device object: created with one reference, deleted when
// the last one is released. Counts are atomic, so a resource may be released on any thread.
class Unknown {
 public:
  Unknown() = default;
  Unknown(const Unknown&) = delete;
  Unknown& operator=(const Unknown&) = delete;

  virtual std::uint32_t AddRef() { return ++references_; }
  virtual std::uint32_t Release() {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~Unknown() = default;

 private:
  std::atomic<std::uint32_t> references_{1};
};

// A vertex buffer: a byte array locked whole (offset 0, size 0) or in part for filling.
class VertexBuffer : public Unknown {
 public:
  virtual HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual std::uint32_t GetSize() const = 0;
  virtual std::uint32_t GetFVF() const = 0;
};

// An index buffer of 16-bit (D3DFMT_INDEX16) or 32-bit (D3DFMT_INDEX32) indices.
class IndexBuffer : public Unknown {
 public:
  virtual HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual std::uint32_t GetSize() const = 0;
  virtual D3DFORMAT GetFormat() const = 0;
};

// A two-dimensional image: a texture level or the back buffer. Back buffers and render-target
// levels can be locked with D3DLOCK_READONLY to read their pixels, top row first.
class Surface : public Unknown {
 public:
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const platform::Rect* rect, std::uint32_t flags) = 0;
  virtual HRESULT UnlockRect() = 0;
};

// A texture with its mip levels. Levels live in CPU memory in their own format until the device
// uploads them; LockRect may be called from another thread than the drawing one.
class Texture : public Unknown {
 public:
  virtual std::uint32_t GetLevelCount() = 0;
  virtual HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) = 0;
  // The level's surface; its references count on the texture.
  virtual HRESULT GetSurfaceLevel(std::uint32_t level, Surface** surface) = 0;
  virtual HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const platform::Rect* rect,
                           std::uint32_t flags) = 0;
  virtual HRESULT UnlockRect(std::uint32_t level) = 0;
};

// The device. State set here holds until set again and applies to every later draw.
class Device : public Unknown {
 public:
  // Frame.
  virtual HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color, float z,
                        std::uint32_t stencil) = 0;
  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  virtual HRESULT Present(const platform::Rect* source, const platform::Rect* dest, platform::WindowHandle window,
                          const void* dirtyRegion) = 0;

  // Resources. The last argument (shared handle) must be null.
  virtual HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                                     VertexBuffer** buffer, void* shared) = 0;
  virtual HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    IndexBuffer** buffer, void* shared) = 0;
  // Levels 0 makes the full chain down to 1 x 1.
  virtual HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                                D3DFORMAT format, D3DPOOL pool, Texture** texture, void* shared) = 0;

  // Input of the next draws. The device keeps a reference to what is bound.
  virtual HRESULT SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                  std::uint32_t stride) = 0;
  virtual HRESULT SetFVF(std::uint32_t fvf) = 0;
  virtual HRESULT GetFVF(std::uint32_t* fvf) = 0;
  virtual HRESULT SetIndices(IndexBuffer* buffer) = 0;
  virtual HRESULT SetTexture(std::uint32_t stage, Texture* texture) = 0;
  virtual HRESULT GetTexture(std::uint32_t stage, Texture** texture) = 0;

  // States.
  virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) = 0;
  virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) = 0;
  virtual HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state, std::uint32_t value) = 0;
  virtual HRESULT GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state, std::uint32_t* value) = 0;
  virtual HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state, std::uint32_t value) = 0;
  virtual HRESULT GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state, std::uint32_t* value) = 0;

  // Transform and lighting.
  virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT9* viewport) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL9* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL9* material) = 0;
  virtual HRESULT SetLight(std::uint32_t index, const D3DLIGHT9* light) = 0;
  virtual HRESULT GetLight(std::uint32_t index, D3DLIGHT9* light) = 0;
  virtual HRESULT LightEnable(std::uint32_t index, bool enable) = 0;
  virtual HRESULT GetLightEnable(std::uint32_t index, bool* enable) = 0;

  // Draws from stream 0 (and the index buffer). Counts are primitives, not vertices.
  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) = 0;
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex, std::uint32_t minIndex,
                                       std::uint32_t numVertices, std::uint32_t startIndex,
                                       std::uint32_t primitiveCount) = 0;
  // Draws vertices from caller memory; stream 0 is unbound afterwards.
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                                  std::uint32_t stride) = 0;

  // Render targets: index 0 only. The back buffer is the render target until another is set;
  // setting a target resets the viewport to the whole target.
  virtual HRESULT GetRenderTarget(std::uint32_t index, Surface** surface) = 0;
  virtual HRESULT SetRenderTarget(std::uint32_t index, Surface* surface) = 0;

  virtual HRESULT GetDeviceCaps(D3DCAPS9* caps) = 0;
};

// Creates devices on windows and reports the display.
class Direct3D : public Unknown {
 public:
  virtual HRESULT GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) = 0;
  // Device type and behaviour flags choose the rendering context: hardware with hardware vertex
  // processing asks for an accelerated context, hardware with software vertex processing takes
  // any context, the reference type asks for the software rasteriser. Fails when the window has
  // no such context.
  virtual HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, platform::WindowHandle focusWindow,
                               std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params, Device** device) = 0;
};

// The device system: null when the version is not D3D_SDK_VERSION.
Direct3D* Direct3DCreate9(std::uint32_t sdkVersion);

// Replaces what Direct3DCreate9 creates (tests install a recording one); null restores the
// OpenGL one. Returns the previous factory.
using Direct3DFactory = Direct3D* (*)(std::uint32_t sdkVersion);
Direct3DFactory SetDirect3DFactory(Direct3DFactory factory);

}  // namespace platform::gfx
