// The device on OpenGL: keeps the device state and has its pipeline (fixed function, or generated
// shaders on a core or ES context) translate it at draw time. Internal to the platform layer;
// others see it only as a Device.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/device_state.h"
#include "platform/gfx/draw_observer.h"
#include "platform/gfx/fvf_layout.h"
#include "platform/gfx/gl/gl_back_buffer.h"
#include "platform/gfx/gl/gl_draw_batch.h"
#include "platform/gfx/gl/gl_pipeline.h"
#include "platform/gfx/gl/gl_stream_buffer.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/gl_context.h"

namespace platform::gfx {

class GlVertexBuffer;
class GlIndexBuffer;
class GlTexture;
class GlSurface;

enum class GlObjectKind { kBuffer, kTexture, kFramebuffer, kRenderbuffer };

class GlDevice final : public Device {
 public:
  // A device drawing into an offscreen back buffer of the size `params` gives (the window's
  // drawable size when zero), which Present stretches over the window. Fills in a zero
  // back-buffer size and an unknown back-buffer format in `params`.
  // The device draws on a context of the profile `kind` needs.
  static HRESULT Create(platform::WindowHandle window, GlAcceleration acceleration, DeviceKind kind,
                        D3DPRESENT_PARAMETERS* params, Device** device);

  // The device lives while it is referenced or any of its resources exists, so resources can
  // always delete their OpenGL objects in its context.
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;

  HRESULT Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color, float z,
                std::uint32_t stencil) override;
  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Present(const platform::Rect* source, const platform::Rect* dest, platform::WindowHandle window,
                  const void* dirtyRegion) override;

  HRESULT CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL pool,
                             VertexBuffer** buffer, void* shared) override;
  HRESULT CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            IndexBuffer** buffer, void* shared) override;
  HRESULT CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                        D3DFORMAT format, D3DPOOL pool, Texture** texture, void* shared) override;

  HRESULT SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                          std::uint32_t stride) override;
  HRESULT SetFVF(std::uint32_t fvf) override;
  HRESULT GetFVF(std::uint32_t* fvf) override;
  HRESULT SetIndices(IndexBuffer* buffer) override;
  HRESULT SetTexture(std::uint32_t stage, Texture* texture) override;
  HRESULT GetTexture(std::uint32_t stage, Texture** texture) override;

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

  HRESULT GetRenderTarget(std::uint32_t index, Surface** surface) override;
  HRESULT SetRenderTarget(std::uint32_t index, Surface* surface) override;
  HRESULT GetDeviceCaps(D3DCAPS9* caps) override;

  // For the device's resources.
  void Attach();
  void Detach();
  // Queues an OpenGL object for deletion on the drawing thread; callable from any thread.
  void Retire(GlObjectKind kind, GLuint name);
  bool HasDepthBuffer() const { return depth_; }
  int BackBufferWidth() const { return width_; }
  int BackBufferHeight() const { return height_; }
  // Reads the pixels of a render-target texture's level 0, or of the back buffer when null, as
  // 32-bit ARGB, top row first.
  void ReadPixels(GlTexture* texture, int width, int height, std::uint8_t* bits, std::uint32_t pitch);
  // Reads what the last Present put in the window, as ReadPixels does; the size is the drawable's.
  void ReadPresented(std::vector<std::uint32_t>& pixels, int* width, int* height);
  // A texture is about to be written: draws still waiting must sample what it holds now. Only
  // the drawing thread draws; a write from another thread is not ordered with draws anyway.
  void BeforeTextureWrite();
  // Tells `observer` of every draw and clear from now on (null: nobody); returns the one before.
  DrawObserver* ObserveDraws(DrawObserver* observer) { return std::exchange(observer_, observer); }
  // What the pipeline did since the last reset: programs compiled, switched, uniforms sent.
  const GlPipelineCounters& PipelineCounters() const { return pipeline_->Counters(); }
  void ResetPipelineCounters() { pipeline_->ResetCounters(); }

 private:
  struct ArrayBinding {
    GLuint buffer = ~0u;
    std::uintptr_t base = 0;
    std::uint32_t stride = 0;
    std::uint32_t fvf = 0;
    bool operator==(const ArrayBinding&) const = default;
  };

  GlDevice(GlContext* context, DeviceKind kind, const D3DPRESENT_PARAMETERS& params, int width, int height);
  ~GlDevice() override;

  // False when the back buffer cannot be made.
  bool InitGl(const D3DPRESENT_PARAMETERS& params);
  // Whether the window's own framebuffer can be the back buffer.
  bool CanDrawInWindow(const D3DPRESENT_PARAMETERS& params) const;
  void ShutDown();
  void FlushRetired();
  void ClearRect(platform::Rect rect, GLbitfield mask);
  // Sets OpenGL up for the draw, after showing it to the observer; false when the pipeline
  // refuses it.
  bool PrepareDraw(ObservedDraw draw);
  void BindArrays(GLuint buffer, std::uintptr_t base, std::uint32_t stride);
  // Sends the waiting run of draws to OpenGL. Every operation that changes what a draw would
  // look like, other than the world matrix, calls this first.
  void FlushBatch();
  // Draws vertices from CPU memory (through indices when given) under a world matrix other
  // than the current one.
  void DrawFromMemory(D3DPRIMITIVETYPE type, const std::uint8_t* vertices, const std::uint32_t* indices, std::uint32_t count,
                      std::uint32_t stride, const D3DMATRIX& world);
  // Binds `count` (at least one) vertices from memory as the vertex arrays: in place where the
  // pipeline reads memory, otherwise copied into the stream buffer.
  void BindMemoryVertices(const std::uint8_t* vertices, std::uint32_t count, std::uint32_t stride);
  // Draws `count` 32-bit indices from memory; the arrays are bound.
  void DrawMemoryIndices(GLenum mode, const std::uint32_t* indices, std::uint32_t count);
  // Draws from the bound arrays through `count` indices in memory, or `count` vertices in order
  // from `first` when `indices` is null; on ES, primitives it draws otherwise are rewritten.
  void DrawBound(D3DPRIMITIVETYPE type, const std::uint32_t* indices, std::uint32_t first, std::uint32_t count);
  // The bound index buffer's `count` indices from `startIndex`, in `sequence_`, each moved by
  // `baseVertex`.
  const std::uint32_t* IndicesInMemory(std::int32_t baseVertex, std::uint32_t startIndex, std::uint32_t count);
  // Whether vertices first to last of the bound stream lie inside its buffer: a draw reading
  // outside its buffers is refused, as Direct3D refuses it, rather than read past their ends.
  bool StreamHolds(std::int64_t first, std::int64_t last) const;
  // Whether an indexed draw's indices lie inside the bound index buffer and the vertices they
  // name inside the stream.
  bool IndexedDrawFits(std::int32_t baseVertex, std::uint32_t startIndex, std::uint32_t count) const;
  void SetTarget(GlSurface* surface);

  GlContext* context_;
  DeviceKind kind_;
  bool depth_;
  int width_;
  int height_;
  DeviceState state_;
  FvfLayout layout_;
  std::unique_ptr<GlPipeline> pipeline_;
  GlStreamBuffer streamVertices_{GL_ARRAY_BUFFER};
  GlStreamBuffer streamIndices_{GL_ELEMENT_ARRAY_BUFFER};
  std::vector<std::uint32_t> sequence_;   // indices of draws ES takes from memory
  std::vector<std::uint32_t> rewritten_;  // the same, rewritten for ES
  GlVertexBuffer* stream_ = nullptr;
  std::uint32_t streamOffset_ = 0;
  std::uint32_t streamStride_ = 0;
  GlIndexBuffer* indices_ = nullptr;
  std::array<GlTexture*, DeviceState::kStages> textures_{};
  GlBackBuffer back_;
  GlSurface* backBuffer_;
  GlSurface* target_;  // referenced unless it is the back buffer
  GLuint targetFramebuffer_ = 0;
  bool inScene_ = false;
  ArrayBinding arrays_;
  GlDrawBatch batch_;
  DrawObserver* observer_ = nullptr;
  std::thread::id drawingThread_ = std::this_thread::get_id();

  std::mutex lifetime_;
  std::uint32_t references_ = 1;
  std::uint32_t resources_ = 0;
  bool shuttingDown_ = false;

  std::mutex retiredMutex_;
  std::vector<std::pair<GlObjectKind, GLuint>> retired_;
  std::vector<std::pair<GlObjectKind, GLuint>> deleting_;
};

}  // namespace platform::gfx
