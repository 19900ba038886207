// The OpenGL device but its draws: creation, frames, resources, bindings, state storage,
// targets and read-back. State is only recorded; the pipeline sends it when a draw needs it.
#include "platform/gfx/gl/gl_device.h"

#include <algorithm>

#ifndef __EMSCRIPTEN__
#include "platform/gfx/gl/fixed/gl_fixed_function.h"
#endif
#include "platform/gfx/gl/gl_buffers.h"
#include "platform/gfx/gl/gl_formats.h"
#include "platform/gfx/gl/gl_state_values.h"
#include "platform/gfx/gl/gl_texture.h"
#include "platform/gfx/gl/shader/gl_shader_pipeline.h"
#include "platform/gl/gl_work.h"

namespace platform::gfx {
namespace {

// Held references: the new one is taken before the old one goes, so re-binding is safe.
template <typename T>
void Rebind(T*& slot, T* object) {
  // A null object only releases the old one and leaves the slot null.
  if (object) object->AddRef();
  if (slot) slot->Release();
  slot = object;
}

// WebGL2 has no fixed function: in the browser only the ES device can start (ProbeGlContext).
std::unique_ptr<GlPipeline> MakePipeline(DeviceKind kind) {
#ifndef __EMSCRIPTEN__
  // Only kFixed gets the fixed-function pipeline; every other kind gets generated shaders for the
  // profile GlProfileOf picks.
  if (kind == DeviceKind::kFixed) return std::make_unique<GlFixedFunction>();
#endif
  return std::make_unique<GlShaderPipeline>(GlProfileOf(kind));
}

// The bits of a buffer of the window's framebuffer (0 when it has none), asked in a way every
// profile answers.
GLint WindowBufferBits(GLenum attachment, GLenum size) {
  // Framebuffer 0 is the window's own, and it stays bound afterwards, so callers bind their own
  // framebuffer again.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint type = GL_NONE;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
  // An attachment of type GL_NONE has no size to ask for; its 0 bits mean no such buffer.
  if (type == GL_NONE) return 0;
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, size, &bits);
  return bits;
}

GLint WindowDepthBits() { return WindowBufferBits(GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE); }

// The depth buffer the present parameters ask for: 16 bits for D16, otherwise 24; as deep as
// the window's own where that is deeper, so that depth tests decide alike whether the picture
// is drawn in the window or offscreen.
GLenum DepthFormat(const D3DPRESENT_PARAMETERS& params) {
  if (!params.EnableAutoDepthStencil) return 0;
  // With D16 and a 16-bit window depth the result is 16 bits; with D16 and a 24-bit window depth
  // it is 24; any other auto format gives 24.
  if (params.AutoDepthStencilFormat == D3DFMT_D16 && WindowDepthBits() < 24) return GL_DEPTH_COMPONENT16;
  return GL_DEPTH_COMPONENT24;
}

}  // namespace

HRESULT GlDevice::Create(platform::WindowHandle window, GlAcceleration acceleration, DeviceKind kind,
                         D3DPRESENT_PARAMETERS* params, Device** device) {
  GlContext* context = CreateGlContext(window, acceleration, GlProfileOf(kind));
  if (!context) return D3DERR_NOTAVAILABLE;
  int width = 0, height = 0;
  // A zero back-buffer size takes the drawable's: params of 0×0 on a 1280×720 drawable give a
  // 1280×720 back buffer.
  GlDrawableSize(context, &width, &height);
  if (params->BackBufferWidth == 0) params->BackBufferWidth = static_cast<std::uint32_t>(width);
  if (params->BackBufferHeight == 0) params->BackBufferHeight = static_cast<std::uint32_t>(height);
  if (params->BackBufferFormat == D3DFMT_UNKNOWN) params->BackBufferFormat = D3DFMT_X8R8G8B8;
  // Only D3DPRESENT_INTERVAL_IMMEDIATE gives interval 0; every other presentation interval waits
  // for the retrace.
  SetGlSwapInterval(context, params->PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
  // The device starts with one reference. When InitGl fails, Release drops it to zero and, with no
  // resources yet attached, ShutDown deletes the device and with it the context.
  auto* created = new GlDevice(context, kind, *params, static_cast<int>(params->BackBufferWidth),
                               static_cast<int>(params->BackBufferHeight));
  if (!created->InitGl(*params)) {
    created->Release();
    return D3DERR_NOTAVAILABLE;
  }
  *device = created;
  return S_OK;
}

// The back-buffer surface is owned by the device and never referenced, so target_ may point at it
// without AddRef.
GlDevice::GlDevice(GlContext* context, DeviceKind kind, const D3DPRESENT_PARAMETERS& params, int width, int height)
    : context_(context),
      kind_(kind),
      depth_(params.EnableAutoDepthStencil),
      width_(width),
      height_(height),
      pipeline_(MakePipeline(kind)),
      backBuffer_(new GlSurface(this)),
      target_(backBuffer_) {
  // The state starts from the back buffer's size and from whether a depth buffer was asked for.
  state_.Reset(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), depth_);
  // Retire appends and FlushRetired swaps the two vectors, so both keep their capacity and, up to
  // 64 queued names, neither reallocates.
  retired_.reserve(64);
  deleting_.reserve(64);
}

GlDevice::~GlDevice() {
  {
    // Every OpenGL deletion runs inside this scope, before DestroyGlContext at the end removes the
    // context they need; the back-buffer surface is deleted after the scope.
    GlWork work(context_, "Release");
    FlushRetired();
    back_.Destroy();
    streamVertices_.Destroy();
    streamIndices_.Destroy();
    pipeline_.reset();  // its programs go with the context
  }
  delete backBuffer_;
  DestroyGlContext(context_);
}

bool GlDevice::InitGl(const D3DPRESENT_PARAMETERS& params) {
  GlWork work(context_, "CreateDevice");
  // DepthFormat and CanDrawInWindow query the window's framebuffer before the back buffer is made.
  if (!back_.Create(width_, height_, DepthFormat(params), CanDrawInWindow(params))) return false;
  targetFramebuffer_ = back_.Framebuffer();
  glDisable(GL_DITHER);
  // Alignment 1 packs rows tightly: a 3-pixel RGB row of 9 bytes is read and written without
  // padding to 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Flat shading takes the first vertex; ES has no say in it (its pipeline reorders vertices).
  if (kind_ != DeviceKind::kEs) glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
  glActiveTexture(GL_TEXTURE0);
  pipeline_->Init();
  // False: the back buffer is not flipped, unlike the texture targets SetTarget passes true for.
  pipeline_->TargetChanged({width_, height_, false});
  pipeline_->Invalidate();
  return true;
}

// Drawing straight into the window saves a full-screen copy at every present, most of a frame's
// cost on a software rasteriser. It takes a back buffer that may be lost at each present, of
// the window's size, and a window framebuffer without alpha (the device's back buffer reads a
// destination alpha of one) with a depth buffer where one is asked for (it may be deeper).
bool GlDevice::CanDrawInWindow(const D3DPRESENT_PARAMETERS& params) const {
  // Only the discard swap effect lets the back buffer's contents be lost at each present.
  if (params.SwapEffect != D3DSWAPEFFECT_DISCARD) return false;
  int width = 0, height = 0;
  GlDrawableSize(context_, &width, &height);
  // A 800×600 back buffer on a 1024×768 drawable fails here and is drawn offscreen, to be
  // stretched by Present.
  if (width != width_ || height != height_) return false;
  // ES names the window's colour buffer without a side.
  const GLenum colour = kind_ == DeviceKind::kEs ? GL_BACK : GL_BACK_LEFT;
  const GLint alphaBits = WindowBufferBits(colour, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
  // A window with 8 alpha bits is refused; one with no alpha and a 24-bit depth buffer is accepted
  // when depth was asked for; a depth request on a window without depth is refused.
  return alphaBits == 0 && (!depth_ || WindowDepthBits() >= 16);
}

std::uint32_t GlDevice::AddRef() {
  // The same mutex guards references_, resources_ and shuttingDown_ for Release, Attach, Detach
  // and ShutDown, so each decision to delete sees all three together.
  std::lock_guard<std::mutex> lock(lifetime_);
  return ++references_;
}

std::uint32_t GlDevice::Release() {
  {
    std::lock_guard<std::mutex> lock(lifetime_);
    // While references remain, the remaining count is returned and nothing is torn down.
    if (--references_ > 0) return references_;
    // Set under the lock so that a Detach reaching zero resources while ShutDown still runs does
    // not delete the device under it; ShutDown decides afterwards.
    shuttingDown_ = true;
  }
  // ShutDown runs after the lock is dropped, since releasing resources can lead to Detach, which
  // takes the same non-recursive mutex.
  ShutDown();
  return 0;
}

void GlDevice::ShutDown() {
  // Let go of everything bound; resources still held elsewhere keep the context alive.
  {
    GlWork work(context_, "Release");
    batch_.Clear();
    Rebind(stream_, static_cast<GlVertexBuffer*>(nullptr));
    Rebind(indices_, static_cast<GlIndexBuffer*>(nullptr));
    for (GlTexture*& texture : textures_) Rebind(texture, static_cast<GlTexture*>(nullptr));
    // The target holds a reference only when it is not the back buffer, as SetTarget keeps it.
    if (target_ != backBuffer_) target_->Release();
    target_ = backBuffer_;
  }
  bool destroy = false;
  {
    std::lock_guard<std::mutex> lock(lifetime_);
    shuttingDown_ = false;
    // With resources still attached the device survives; the last Detach then deletes it, since
    // references_ is zero and shuttingDown_ is false again.
    destroy = resources_ == 0;
  }
  if (destroy) delete this;
}

void GlDevice::Attach() {
  std::lock_guard<std::mutex> lock(lifetime_);
  ++resources_;
}

void GlDevice::Detach() {
  bool destroy = false;
  {
    std::lock_guard<std::mutex> lock(lifetime_);
    // Deleted only when this was the last resource, nothing references the device and no ShutDown
    // is in progress: with references_ at 1 the device lives on until Release.
    destroy = --resources_ == 0 && references_ == 0 && !shuttingDown_;
  }
  if (destroy) delete this;
}

void GlDevice::Retire(GlObjectKind kind, GLuint name) {
  // Resources may be released on any thread, so the queue is guarded; the names are deleted later
  // on the drawing thread.
  std::lock_guard<std::mutex> lock(retiredMutex_);
  retired_.emplace_back(kind, name);
}

void GlDevice::FlushRetired() {
  {
    std::lock_guard<std::mutex> lock(retiredMutex_);
    if (retired_.empty()) return;
    // Only the swap happens under the lock; the OpenGL deletions below run outside it, so a Retire
    // from another thread waits for the swap alone.
    deleting_.swap(retired_);
  }
  for (const auto& [kind, name] : deleting_) {
    switch (kind) {
      case GlObjectKind::kBuffer: glDeleteBuffers(1, &name); break;
      case GlObjectKind::kTexture: glDeleteTextures(1, &name); break;
      case GlObjectKind::kFramebuffer: glDeleteFramebuffers(1, &name); break;
      case GlObjectKind::kRenderbuffer: glDeleteRenderbuffers(1, &name); break;
    }
  }
  // Cleared, not shrunk, so its capacity is reused at the next swap.
  deleting_.clear();
  // A deleted name may come back for a new object: forget what was bound.
  arrays_ = ArrayBinding{};
}

HRESULT GlDevice::Clear(std::uint32_t count, const D3DRECT* rects, std::uint32_t flags, D3DCOLOR color, float z,
                        std::uint32_t) {
  GlWork work(context_, __func__);
  // No stencil buffer exists, so any stencil clear is refused, as is a depth clear on a device
  // without depth.
  if ((flags & D3DCLEAR_STENCIL) || ((flags & D3DCLEAR_ZBUFFER) && !depth_)) return D3DERR_INVALIDCALL;
  GLbitfield mask = 0;
  if (flags & D3DCLEAR_TARGET) mask |= GL_COLOR_BUFFER_BIT;
  if (flags & D3DCLEAR_ZBUFFER) mask |= GL_DEPTH_BUFFER_BIT;
  // Flags asking for neither colour nor depth succeed without flushing anything.
  if (mask == 0) return S_OK;
  // Waiting draws must land before the clear covers them.
  FlushBatch();
  if (observer_) observer_->Cleared(flags, color);
  SendClearColour(color);
  glClearDepthf(z);
  glDepthMask(GL_TRUE);  // a clear ignores the depth write state
  // glClear ignores the viewport, so the scissor box confines it to the viewport or to each
  // rectangle.
  glEnable(GL_SCISSOR_TEST);
  const D3DVIEWPORT9& vp = state_.viewport;
  // Viewport edges as a rectangle: X 10 and Width 100 give left 10 and right 110.
  const platform::Rect viewport{static_cast<int>(vp.X), static_cast<int>(vp.Y), static_cast<int>(vp.X + vp.Width),
                                static_cast<int>(vp.Y + vp.Height)};
  // No rectangles, by a zero count or a null pointer, clear the whole viewport.
  if (count == 0 || !rects) {
    ClearRect(viewport, mask);
  } else {
    for (std::uint32_t i = 0; i < count; ++i) {
      const D3DRECT& r = rects[i];
      // Each rectangle is cut to the viewport: x1 0 and x2 50 against a left edge of 10 give 10 to
      // 50; one wholly outside comes out empty and ClearRect skips it.
      ClearRect({std::max(r.x1, viewport.left), std::max(r.y1, viewport.top), std::min(r.x2, viewport.right),
                 std::min(r.y2, viewport.bottom)},
                mask);
    }
  }
  glDisable(GL_SCISSOR_TEST);
  // The clear forced depth writes on; the recorded ZWRITEENABLE state is put back.
  glDepthMask(state_.render[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
  return S_OK;
}

void GlDevice::ClearRect(platform::Rect rect, GLbitfield mask) {
  // Empty or inverted rectangles are skipped, so glScissor never gets a negative size.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const GlTarget& target = pipeline_->Target();
  // OpenGL counts y from the bottom: on an unflipped target 600 high, top 100 and bottom 200 give
  // y 400; flipped targets use the top row as it is.
  const int y = target.flipped ? rect.top : target.height - rect.bottom;
  glScissor(rect.left, y, rect.Width(), rect.Height());
  glClear(mask);
}

HRESULT GlDevice::BeginScene() {
  GlWork work(context_, __func__);
  // Scenes do not nest; a second BeginScene without EndScene is refused.
  if (inScene_) return D3DERR_INVALIDCALL;
  inScene_ = true;
  // Names retired from other threads since the last flush are deleted here on the drawing thread.
  FlushRetired();
  return S_OK;
}

HRESULT GlDevice::EndScene() {
  GlWork work(context_, __func__);
  if (!inScene_) return D3DERR_INVALIDCALL;
  FlushBatch();
  inScene_ = false;
  return S_OK;
}

HRESULT GlDevice::Present(const platform::Rect*, const platform::Rect*, platform::WindowHandle, const void*) {
  GlWork work(context_, __func__);
  // Waiting draws go out before the back buffer is shown.
  FlushBatch();
  int width = 0, height = 0;
  GlDrawableSize(context_, &width, &height);
  // The back buffer is shown over the drawable's current size, which may differ from the back
  // buffer's.
  back_.Show(width, height);
  SwapGlContext(context_);
  // After the swap the target's framebuffer is bound again; for the back buffer its name is read
  // from back_ anew.
  if (target_ == backBuffer_) targetFramebuffer_ = back_.Framebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
  FlushRetired();
  return S_OK;
}

HRESULT GlDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf, D3DPOOL,
                                     VertexBuffer** buffer, void* shared) {
  // Shared handles are not supported and zero-length buffers are refused; a null result from
  // Create reports out of memory.
  if (!buffer || shared || length == 0) return D3DERR_INVALIDCALL;
  *buffer = GlVertexBuffer::Create(this, length, usage, fvf);
  return *buffer ? S_OK : E_OUTOFMEMORY;
}

HRESULT GlDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL,
                                    IndexBuffer** buffer, void* shared) {
  if (!buffer || shared || length == 0) return D3DERR_INVALIDCALL;
  // Only 16-bit and 32-bit indices are accepted.
  if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
  *buffer = GlIndexBuffer::Create(this, length, usage, format);
  return *buffer ? S_OK : E_OUTOFMEMORY;
}

HRESULT GlDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t usage,
                                D3DFORMAT format, D3DPOOL pool, Texture** texture, void* shared) {
  if (!texture || shared || width == 0 || height == 0) return D3DERR_INVALIDCALL;
  const GlTextureFormat* glFormat = FindTextureFormat(format);
  if (!glFormat) return D3DERR_INVALIDCALL;
  // A render-target texture must live in the default pool with at most one level; levels 0 passes
  // and becomes 1 below.
  if ((usage & D3DUSAGE_RENDERTARGET) && (pool != D3DPOOL_DEFAULT || levels > 1)) return D3DERR_INVALIDCALL;
  // Alpha and luminance textures cannot be drawn into on every context.
  if ((usage & D3DUSAGE_RENDERTARGET) && (format == D3DFMT_A8 || format == D3DFMT_L8)) return D3DERR_INVALIDCALL;
  if (usage & D3DUSAGE_RENDERTARGET) levels = 1;
  *texture = GlTexture::Create(this, width, height, levels, usage, *glFormat, pool);
  return *texture ? S_OK : E_OUTOFMEMORY;
}

HRESULT GlDevice::SetStreamSource(std::uint32_t stream, VertexBuffer* buffer, std::uint32_t offset,
                                  std::uint32_t stride) {
  GlWork work(context_, __func__);
  // Only stream 0 exists; the flush comes before the rebinding because waiting draws read the old
  // stream.
  if (stream != 0) return D3DERR_INVALIDCALL;
  FlushBatch();
  Rebind(stream_, static_cast<GlVertexBuffer*>(buffer));
  streamOffset_ = offset;
  streamStride_ = stride;
  return S_OK;
}

HRESULT GlDevice::SetFVF(std::uint32_t fvf) {
  GlWork work(context_, __func__);
  // An unchanged FVF keeps the batch and the computed layout.
  if (fvf != state_.fvf) {
    FlushBatch();
    state_.fvf = fvf;
    layout_ = LayoutOf(fvf);
  }
  return S_OK;
}

HRESULT GlDevice::GetFVF(std::uint32_t* fvf) {
  if (!fvf) return D3DERR_INVALIDCALL;
  *fvf = state_.fvf;
  return S_OK;
}

HRESULT GlDevice::SetIndices(IndexBuffer* buffer) {
  Rebind(indices_, static_cast<GlIndexBuffer*>(buffer));
  return S_OK;
}

HRESULT GlDevice::SetTexture(std::uint32_t stage, Texture* texture) {
  GlWork work(context_, __func__);
  if (stage >= DeviceState::kStages) return D3DERR_INVALIDCALL;
  // Setting the bound texture again returns before any flush.
  if (textures_[stage] == texture) return S_OK;
  FlushBatch();
  Rebind(textures_[stage], static_cast<GlTexture*>(texture));
  return S_OK;
}

HRESULT GlDevice::GetTexture(std::uint32_t stage, Texture** texture) {
  if (stage >= DeviceState::kStages || !texture) return D3DERR_INVALIDCALL;
  *texture = textures_[stage];
  // The caller receives its own reference.
  if (*texture) (*texture)->AddRef();
  return S_OK;
}

HRESULT GlDevice::SetRenderState(D3DRENDERSTATETYPE state, std::uint32_t value) {
  GlWork work(context_, __func__);
  if (state >= kRenderStateCount) return D3DERR_INVALIDCALL;
  // An unchanged value neither flushes the batch nor tells the pipeline.
  if (state_.render[state] != value) {
    FlushBatch();
    state_.render[state] = value;
    pipeline_->RenderStateChanged(state);
  }
  return S_OK;
}

HRESULT GlDevice::GetRenderState(D3DRENDERSTATETYPE state, std::uint32_t* value) {
  if (state >= kRenderStateCount || !value) return D3DERR_INVALIDCALL;
  *value = state_.render[state];
  return S_OK;
}

HRESULT GlDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state, std::uint32_t value) {
  GlWork work(context_, __func__);
  if (sampler >= DeviceState::kStages || state >= kSamplerStateCount) return D3DERR_INVALIDCALL;
  if (state_.sampler[sampler][state] == value) return S_OK;
  FlushBatch();
  state_.sampler[sampler][state] = value;  // applied to the texture when it is bound
  return S_OK;
}

HRESULT GlDevice::GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE state, std::uint32_t* value) {
  if (sampler >= DeviceState::kStages || state >= kSamplerStateCount || !value) return D3DERR_INVALIDCALL;
  *value = state_.sampler[sampler][state];
  return S_OK;
}

HRESULT GlDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state, std::uint32_t value) {
  GlWork work(context_, __func__);
  if (stage >= DeviceState::kStages || state >= kTextureStageStateCount) return D3DERR_INVALIDCALL;
  if (state_.stage[stage][state] != value) {
    FlushBatch();
    state_.stage[stage][state] = value;
    // Only stage 0 reaches the pipeline, and the caps report a single texture stage.
    if (stage == 0) pipeline_->StageChanged();
  }
  return S_OK;
}

HRESULT GlDevice::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE state, std::uint32_t* value) {
  if (stage >= DeviceState::kStages || state >= kTextureStageStateCount || !value) return D3DERR_INVALIDCALL;
  *value = state_.stage[stage][state];
  return S_OK;
}

HRESULT GlDevice::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
  GlWork work(context_, __func__);
  D3DMATRIX* slot = state_.Transform(state);
  // State_.Transform gives null for a transform type it does not store.
  if (!slot || !matrix) return D3DERR_INVALIDCALL;
  if (state != D3DTS_WORLD) FlushBatch();  // waiting draws carry their own world matrix
  *slot = *matrix;
  pipeline_->TransformChanged(state);
  return S_OK;
}

HRESULT GlDevice::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
  D3DMATRIX* slot = state_.Transform(state);
  if (!slot || !matrix) return D3DERR_INVALIDCALL;
  *matrix = *slot;
  return S_OK;
}

HRESULT GlDevice::SetViewport(const D3DVIEWPORT9* viewport) {
  GlWork work(context_, __func__);
  // A viewport of zero width or height is refused.
  if (!viewport || viewport->Width == 0 || viewport->Height == 0) return D3DERR_INVALIDCALL;
  FlushBatch();
  state_.viewport = *viewport;
  pipeline_->ViewportChanged();
  return S_OK;
}

HRESULT GlDevice::GetViewport(D3DVIEWPORT9* viewport) {
  if (!viewport) return D3DERR_INVALIDCALL;
  *viewport = state_.viewport;
  return S_OK;
}

HRESULT GlDevice::SetMaterial(const D3DMATERIAL9* material) {
  GlWork work(context_, __func__);
  if (!material) return D3DERR_INVALIDCALL;
  FlushBatch();
  state_.material = *material;
  pipeline_->MaterialChanged();
  return S_OK;
}

HRESULT GlDevice::GetMaterial(D3DMATERIAL9* material) {
  if (!material) return D3DERR_INVALIDCALL;
  *material = state_.material;
  return S_OK;
}

HRESULT GlDevice::SetLight(std::uint32_t index, const D3DLIGHT9* light) {
  GlWork work(context_, __func__);
  if (index >= DeviceState::kLights || !light) return D3DERR_INVALIDCALL;
  FlushBatch();
  state_.lights[index] = *light;
  pipeline_->LightsChanged();
  return S_OK;
}

HRESULT GlDevice::GetLight(std::uint32_t index, D3DLIGHT9* light) {
  if (index >= DeviceState::kLights || !light) return D3DERR_INVALIDCALL;
  *light = state_.lights[index];
  return S_OK;
}

HRESULT GlDevice::LightEnable(std::uint32_t index, bool enable) {
  GlWork work(context_, __func__);
  if (index >= DeviceState::kLights) return D3DERR_INVALIDCALL;
  FlushBatch();
  state_.lightEnabled[index] = enable;
  pipeline_->LightsChanged();
  return S_OK;
}

HRESULT GlDevice::GetLightEnable(std::uint32_t index, bool* enable) {
  if (index >= DeviceState::kLights || !enable) return D3DERR_INVALIDCALL;
  *enable = state_.lightEnabled[index];
  return S_OK;
}

HRESULT GlDevice::GetRenderTarget(std::uint32_t index, Surface** surface) {
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  *surface = target_;
  // The caller gets a reference even to the back buffer, which target_ itself does not hold one
  // on.
  target_->AddRef();
  return S_OK;
}

HRESULT GlDevice::SetRenderTarget(std::uint32_t index, Surface* surface) {
  GlWork work(context_, __func__);
  if (index != 0 || !surface) return D3DERR_INVALIDCALL;
  auto* target = static_cast<GlSurface*>(surface);
  // A surface other than the back buffer must belong to a render-target texture.
  if (target != backBuffer_ && !target->OwnerTexture()->IsRenderTarget()) return D3DERR_INVALIDCALL;
  FlushBatch();
  SetTarget(target);
  return S_OK;
}

void GlDevice::SetTarget(GlSurface* surface) {
  // The new target is referenced before the old one is released, so setting the same surface again
  // keeps it alive.
  if (surface != backBuffer_) surface->AddRef();
  if (target_ != backBuffer_) target_->Release();
  target_ = surface;
  D3DSURFACE_DESC desc{};
  surface->GetDesc(&desc);
  const bool texture = surface != backBuffer_;
  targetFramebuffer_ = texture ? surface->OwnerTexture()->Framebuffer() : back_.Framebuffer();
  glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
  pipeline_->TargetChanged({static_cast<int>(desc.Width), static_cast<int>(desc.Height), texture});
  // The viewport is reset to the whole target: a 256×128 texture gives {0, 0, 256, 128, 0, 1}.
  state_.viewport = {0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
}

void GlDevice::ReadPixels(GlTexture* texture, int width, int height, std::uint8_t* bits, std::uint32_t pitch) {
  GlWork work(context_, "LockRect");
  FlushBatch();
  // Texture targets are stored top row first; the back buffer, like a window, bottom row first.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, texture ? texture->Framebuffer() : back_.Framebuffer());
  // True for the back buffer, whose rows are turned over so that the result starts with the top
  // row.
  ReadGlFramebuffer(width, height, bits, pitch, texture == nullptr);
  // The read binding goes back to the current target.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFramebuffer_);
}

void GlDevice::ReadPresented(std::vector<std::uint32_t>& pixels, int* width, int* height) {
  GlWork work(context_, "ReadPresented");
  GlDrawableSize(context_, width, height);
  // One 32-bit word per pixel: a 1280×720 drawable gives 921600 words and a pitch of 5120 bytes.
  pixels.assign(static_cast<std::size_t>(*width) * static_cast<std::size_t>(*height), 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  const auto rows = reinterpret_cast<std::uint8_t*>(pixels.data());
  const auto pitch = static_cast<std::uint32_t>(*width) * 4;
  if (kind_ == DeviceKind::kEs) {
    // ES reads only the window's back buffer. An offscreen picture is shown there again; one
    // drawn in the window is still there after the swap where swaps copy (as the software
    // rasterisers' do), which is what this read-back is for.
    back_.Show(*width, *height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    ReadGlFramebuffer(*width, *height, rows, pitch, true);
  } else {
    GLint buffered = 0;
    GLint readBuffer = 0;
    // The read buffer is saved here and restored after the read.
    glGetIntegerv(GL_DOUBLEBUFFER, &buffered);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    // After the swap a double-buffered window shows its front buffer.
    glReadBuffer(buffered ? GL_FRONT : GL_BACK);
    ReadGlFramebuffer(*width, *height, rows, pitch, true);
    glReadBuffer(static_cast<GLenum>(readBuffer));
  }
  // The target's framebuffer is bound again for later draws.
  glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
}

HRESULT GlDevice::GetDeviceCaps(D3DCAPS9* caps) {
  GlWork work(context_, __func__);
  if (!caps) return D3DERR_INVALIDCALL;
  GLint maxTexture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  *caps = D3DCAPS9{};
  caps->DeviceType = D3DDEVTYPE_HAL;
  caps->Caps2 = D3DCAPS2_DYNAMICTEXTURES;
  caps->PresentationIntervals = D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_IMMEDIATE;
  caps->TextureCaps = D3DPTEXTURECAPS_ALPHA;  // any size, no power-of-two rule
  caps->MaxTextureWidth = caps->MaxTextureHeight = static_cast<std::uint32_t>(maxTexture);
  caps->MaxActiveLights = DeviceState::kLights;
  caps->MaxSimultaneousTextures = 1;
  caps->MaxPrimitiveCount = 0xFFFFFF;
  caps->MaxVertexIndex = 0xFFFFFF;
  caps->MaxStreams = 1;
  caps->MaxStreamStride = 255;
  return S_OK;
}

}  // namespace platform::gfx
