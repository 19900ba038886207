// A device that draws nothing and records every call, for tests of which device calls the
// engine makes, in which order, with which values. Its Get calls answer from what was set, its
// resources hold real memory, and any operation can be told to fail.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/device_state.h"

namespace recording {

using Log = std::vector<std::string>;

// One draw with the state it was made in.
struct DrawRecord {
  std::string call;  // "DrawPrimitive", "DrawIndexedPrimitive" or "DrawPrimitiveUP"
  D3DPRIMITIVETYPE type = 0;
  std::uint32_t primitives = 0;
  std::uint32_t fvf = 0;
  std::string stream;   // label of the bound vertex buffer, "null" when none
  std::string texture;  // label of the stage-0 texture, "null" when none
  D3DMATRIX world{};
  std::array<std::uint32_t, kRenderStateCount> render{};
};

class RecordingDevice : public platform::gfx::Device {
 public:
  RecordingDevice();

  // Calls as "Name(arg,arg)": states, their enumerated values, primitive types, formats, pools and
  // device types by name without the prefix ("SetRenderState(SRCBLEND,SRCALPHA)",
  // "DrawPrimitive(TRIANGLESTRIP,0,2)"); bit sets as names joined by "|" ("SetFVF(XYZ|DIFFUSE|TEX1)",
  // "Clear(0,TARGET|ZBUFFER,...)"), "0" when empty; colours (ARGB) in hexadecimal; switches, counts
  // and sizes in decimal; resources by label ("vb1", "ib2", "tex3", "surface:tex3:0", "backbuffer").
  // A value without a name is written as its number (d3d9_names.h). Shared with the device's
  // resources and kept alive by whoever holds it.
  std::shared_ptr<Log> log = std::make_shared<Log>();
  std::vector<DrawRecord> draws;
  // Operation names ("CreateVertexBuffer", "BeginScene"...) that return E_FAIL, recorded all the same.
  // "VertexBuffer.Lock" and "IndexBuffer.Lock" fail every lock of the buffers made meanwhile.
  std::set<std::string> failing;
  platform::gfx::DeviceState state;
  // What GetDeviceCaps answers (dynamic textures, no power-of-two rule unless a test sets it).
  D3DCAPS9 caps{};
  // When set, textures are made in this format whatever was asked: a device without the asked one.
  D3DFORMAT createdFormat = 0;

  std::uint32_t Release() override;

  HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color, float z,
                std::uint32_t stencil) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Present(const platform::Rect* source, const platform::Rect* dest, platform::WindowHandle window,
                  const void* dirtyRegion) override;
  HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                             platform::gfx::VertexBuffer** buffer, void* shared) override;
  HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            platform::gfx::IndexBuffer** buffer, void* shared) override;
  HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                        D3DFORMAT format, D3DPOOL pool, platform::gfx::Texture** texture, void* shared) override;
  HRESULT SetStreamSource(std::uint32_t stream, platform::gfx::VertexBuffer* buffer, std::uint32_t offset,
                          std::uint32_t stride) override;
  HRESULT SetFVF(std::uint32_t fvf) override;
  HRESULT GetFVF(std::uint32_t* fvf) override;
  HRESULT SetIndices(platform::gfx::IndexBuffer* buffer) override;
  HRESULT SetTexture(std::uint32_t stage, platform::gfx::Texture* texture) override;
  HRESULT GetTexture(std::uint32_t stage, platform::gfx::Texture** texture) override;
  HRESULT SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) override;
  HRESULT SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state, std::uint32_t value) override;
  HRESULT GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state, std::uint32_t* value) override;
  HRESULT SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state, std::uint32_t value) override;
  HRESULT GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state, std::uint32_t* value) override;
  HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT9* viewport) override;
  HRESULT SetMaterial(const D3DMATERIAL9* material) override;
  HRESULT GetMaterial(D3DMATERIAL9* material) override;
  HRESULT SetLight(std::uint32_t index, const D3DLIGHT9* light) override;
  HRESULT GetLight(std::uint32_t index, D3DLIGHT9* light) override;
  HRESULT LightEnable(std::uint32_t index, bool enable) override;
  HRESULT GetLightEnable(std::uint32_t index, bool* enable) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex, std::uint32_t primitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex, std::uint32_t minIndex,
                               std::uint32_t numVertices, std::uint32_t startIndex,
                               std::uint32_t primitiveCount) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void* vertices,
                          std::uint32_t stride) override;
  HRESULT GetRenderTarget(std::uint32_t index, platform::gfx::Surface** surface) override;
  HRESULT SetRenderTarget(std::uint32_t index, platform::gfx::Surface* surface) override;
  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;

  // Buffer bytes as the engine wrote them (through the buffer's own memory).
  static const std::vector<std::uint8_t>& BytesOf(platform::gfx::VertexBuffer* buffer);
  static const std::vector<std::uint8_t>& BytesOf(platform::gfx::IndexBuffer* buffer);
  // Numbers the next resources from 1 again, for tests that read only what they create after
  // the start-up's own resources.
  void RestartLabels() { nextLabel_ = 1; }
  // What the last SetStreamSource and SetIndices bound (not referenced).
  platform::gfx::VertexBuffer* BoundStream() const { return stream_; }
  platform::gfx::IndexBuffer* BoundIndices() const { return indices_; }

 private:
  ~RecordingDevice() override;
  HRESULT Record(const std::string& name, const std::string& arguments);
  void RecordDraw(const char* call, D3DPRIMITIVETYPE type, std::uint32_t primitives);

  int nextLabel_ = 1;
  // Not referenced: the recording device owns nothing.
  platform::gfx::VertexBuffer* stream_ = nullptr;
  platform::gfx::IndexBuffer* indices_ = nullptr;
  std::string streamLabel_ = "null";
  std::string textureLabel_ = "null";
  platform::gfx::Texture* texture0_ = nullptr;
  platform::gfx::Surface* backBuffer_;
  platform::gfx::Surface* target_;
};

// A device system whose CreateDevice makes RecordingDevices, failing the attempts it is told to.
class RecordingDirect3D : public platform::gfx::Direct3D {
 public:
  struct Config {
    bool unavailable = false;            // Direct3DCreate9 yields null
    bool displayModeFails = false;
    std::set<int> failingAttempts;       // 1-based CreateDevice calls that fail
  };
  static Config config;
  // "Direct3DCreate9(32)", "CreateDevice(0,HAL,MULTITHREADED|HARDWARE_VERTEXPROCESSING)", "Direct3D.Release()", ...
  static std::shared_ptr<Log> log;
  // The device the last successful CreateDevice made (not referenced by this).
  static RecordingDevice* lastDevice;
  // The presentation parameters of the last CreateDevice call.
  static D3DPRESENT_PARAMETERS lastParams;

  // Installs the recording factory with a fresh config and log; Uninstall restores OpenGL.
  static void Install();
  static void Uninstall();

  std::uint32_t Release() override;
  HRESULT GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) override;
  HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, platform::WindowHandle focusWindow,
                       std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params,
                       platform::gfx::Device** device) override;

 private:
  static platform::gfx::Direct3D* Factory(std::uint32_t sdkVersion);
  int attempts_ = 0;
};

}  // namespace recording
