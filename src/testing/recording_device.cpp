// The recording device, its resources and the recording device system.
#include "testing/recording_device.h"

#include <sstream>
#include <thread>

#include "testing/d3d9_names.h"

namespace recording {
namespace {

void Put(std::ostringstream& out, std::uint32_t value) { out << value; }
void Put(std::ostringstream& out, std::int32_t value) { out << value; }
void Put(std::ostringstream& out, float value) { out << value; }
void Put(std::ostringstream& out, bool value) { out << (value ? 1 : 0); }
// bool is written as 1 or 0, so switches read as decimal in the log.
void Put(std::ostringstream& out, const std::string& value) { out << value; }

// The fold writes the separator before each argument and then sets it to ",". So Args(3,"a",true)
// gives "3,a,1", and Args() gives "".
template <typename... Arguments>
std::string Args(const Arguments&... arguments) {
  std::ostringstream out;
  const char* separator = "";
  ((out << separator, Put(out, arguments), separator = ","), ...);
  return out.str();
}

// Recording resources carry a label for the log.
class Labelled {
 public:
  // Recording resources derive from both a device interface and this class, so LabelOf can
  // cross-cast from Unknown to read the label.
  virtual ~Labelled() = default;
  std::string label;
};

// Null gives "null", and an object that is not a recording resource gives "foreign". Any other
// object gives its own label.
std::string LabelOf(const void* object, const Labelled* labelled) {
  if (!object) return "null";
  return labelled ? labelled->label : "foreign";
}

std::string LabelOf(platform::gfx::Unknown* object) {
  return LabelOf(object, dynamic_cast<const Labelled*>(object));
}

// The engine writes straight into bytes through the pointer that Lock returns, and BytesOf reads
// the same vector afterwards. Lock logs first, so a lock that fails still appears in the log.
class RecordingVertexBuffer final : public platform::gfx::VertexBuffer, public Labelled {
 public:
  RecordingVertexBuffer(std::shared_ptr<Log> log, std::uint32_t length, std::uint32_t fvf)
      : bytes(length), fvf_(fvf), log_(std::move(log)) {}
  HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) override {
    log_->push_back(label + ".Lock(" + Args(offset, size, LockNames(flags)) + ")");
    if (failLocks) return E_FAIL;
    if (!data || offset > bytes.size()) return D3DERR_INVALIDCALL;
    *data = bytes.data() + offset;
    return S_OK;
  }
  HRESULT Unlock() override {
    log_->push_back(label + ".Unlock()");
    return S_OK;
  }
  std::uint32_t GetSize() const override { return static_cast<std::uint32_t>(bytes.size()); }
  std::uint32_t GetFVF() const override { return fvf_; }
  std::uint32_t Release() override {
    log_->push_back(label + ".Release()");
    return Unknown::Release();
  }
  // Public so that the device's static BytesOf can return it.
  std::vector<std::uint8_t> bytes;
  // Copied from the device's failing set when the buffer is made. Changing that set later does not
  // affect this buffer.
  bool failLocks = false;

 private:
  std::uint32_t fvf_;
  std::shared_ptr<Log> log_;
};

// Mirrors RecordingVertexBuffer but keeps an index format instead of an FVF.
class RecordingIndexBuffer final : public platform::gfx::IndexBuffer, public Labelled {
 public:
  RecordingIndexBuffer(std::shared_ptr<Log> log, std::uint32_t length, D3DFORMAT format)
      : bytes(length), format_(format), log_(std::move(log)) {}
  HRESULT Lock(std::uint32_t offset, std::uint32_t size, void** data, std::uint32_t flags) override {
    log_->push_back(label + ".Lock(" + Args(offset, size, LockNames(flags)) + ")");
    if (failLocks) return E_FAIL;
    if (!data || offset > bytes.size()) return D3DERR_INVALIDCALL;
    *data = bytes.data() + offset;
    return S_OK;
  }
  HRESULT Unlock() override {
    log_->push_back(label + ".Unlock()");
    return S_OK;
  }
  std::uint32_t GetSize() const override { return static_cast<std::uint32_t>(bytes.size()); }
  D3DFORMAT GetFormat() const override { return format_; }
  std::uint32_t Release() override {
    log_->push_back(label + ".Release()");
    return Unknown::Release();
  }
  std::vector<std::uint8_t> bytes;
  bool failLocks = false;

 private:
  D3DFORMAT format_;
  std::shared_ptr<Log> log_;
};

// Declared ahead because RecordingSurface forwards its reference counting and locks to its
// texture. Those members are defined after RecordingTexture.
class RecordingTexture;

// A texture level or the back buffer; references count on the owner (none for the back buffer,
// which lives as long as its device).
class RecordingSurface final : public platform::gfx::Surface, public Labelled {
 public:
  // A null texture marks the back buffer, which is then locked through its own pixels_.
  RecordingSurface(RecordingTexture* texture, std::uint32_t level, D3DSURFACE_DESC desc)
      : texture_(texture), level_(level), desc_(desc) {}
  ~RecordingSurface() override = default;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override {
    *desc = desc_;
    return S_OK;
  }
  HRESULT LockRect(D3DLOCKED_RECT* locked, const platform::Rect* rect, std::uint32_t flags) override;
  HRESULT UnlockRect() override;

 private:
  // Not owned: the texture owns this surface through a unique_ptr.
  RecordingTexture* texture_;
  std::uint32_t level_;
  D3DSURFACE_DESC desc_;
  // Used only by the back buffer.
  std::vector<std::uint8_t> pixels_;
};

class RecordingTexture final : public platform::gfx::Texture, public Labelled {
 public:
  RecordingTexture(std::shared_ptr<Log> log, std::string name, std::uint32_t width, std::uint32_t height,
                   std::uint32_t levels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool)
      : log_(std::move(log)) {
    label = std::move(name);
    // A8 and L8 take 1 byte, the formats whose enum values lie from R5G6B5 to A4R4G4B4 take 2, and
    // every other format takes 4.
    const std::uint32_t bytesPerPixel = format == D3DFMT_A8 || format == D3DFMT_L8 ? 1
                                        : (format >= D3DFMT_R5G6B5 && format <= D3DFMT_A4R4G4B4) ? 2
                                                                                                   : 4;
    // A level count of 0 builds a single level. Each level halves width and height, stopping at 1,
    // so 256x64 with 4 levels gives 256x64, 128x32, 64x16 and 32x8. The pitch is width times bytes
    // per pixel, with no padding.
    for (std::uint32_t i = 0; i < (levels == 0 ? 1 : levels); ++i) {
      const D3DSURFACE_DESC desc{format, D3DRTYPE_SURFACE, usage, pool, 0, 0, width, height};
      pitches_.push_back(width * bytesPerPixel);
      bits_.emplace_back(static_cast<std::size_t>(width) * height * bytesPerPixel);
      surfaces_.push_back(std::make_unique<RecordingSurface>(this, i, desc));
      surfaces_.back()->label = "surface:" + label + ":" + std::to_string(i);
      descs_.push_back(desc);
      width = width > 1 ? width / 2 : 1;
      height = height > 1 ? height / 2 : 1;
    }
  }
  std::uint32_t GetLevelCount() override { return static_cast<std::uint32_t>(descs_.size()); }
  HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) override {
    log_->push_back(label + ".GetLevelDesc(" + Args(level) + ")");
    if (level >= descs_.size() || !desc) return D3DERR_INVALIDCALL;
    *desc = descs_[level];
    return S_OK;
  }
  // Adds a reference to the texture, not to the surface. The caller's later Surface::Release
  // therefore comes back to the texture.
  HRESULT GetSurfaceLevel(std::uint32_t level, platform::gfx::Surface** surface) override {
    log_->push_back(label + ".GetSurfaceLevel(" + Args(level) + ")");
    if (level >= surfaces_.size() || !surface) return D3DERR_INVALIDCALL;
    *surface = surfaces_[level].get();
    AddRef();
    return S_OK;
  }
  // The rectangle is ignored: the whole level is always handed out, and the same memory is
  // returned on each lock. Bad levels and null outputs are refused even when the lock is not
  // logged.
  HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const platform::Rect*, std::uint32_t flags) override {
    if (OnOwnThread()) log_->push_back(label + ".LockRect(" + Args(level, LockNames(flags)) + ")");
    if (level >= bits_.size() || !locked) return D3DERR_INVALIDCALL;
    locked->Pitch = static_cast<std::int32_t>(pitches_[level]);
    locked->pBits = bits_[level].data();
    return S_OK;
  }
  HRESULT UnlockRect(std::uint32_t level) override {
    if (OnOwnThread()) log_->push_back(label + ".UnlockRect(" + Args(level) + ")");
    return S_OK;
  }
  std::uint32_t Release() override {
    log_->push_back(label + ".Release()");
    return Unknown::Release();
  }

 private:
  // A video's worker locks its texture on its own thread: those locks are not recorded, so the
  // log is only ever touched by the test's thread.
  bool OnOwnThread() const { return std::this_thread::get_id() == owner_; }

  // The thread that created the texture. Only calls made on this thread are logged.
  std::thread::id owner_ = std::this_thread::get_id();
  std::shared_ptr<Log> log_;
  std::vector<D3DSURFACE_DESC> descs_;
  std::vector<std::uint32_t> pitches_;
  std::vector<std::vector<std::uint8_t>> bits_;
  // Destroyed with the texture, so a surface pointer must not outlive the texture's last Release.
  std::vector<std::unique_ptr<RecordingSurface>> surfaces_;
};

// The back buffer answers 1 and counts nothing: the device destructor deletes it.
std::uint32_t RecordingSurface::AddRef() { return texture_ ? texture_->AddRef() : 1; }
std::uint32_t RecordingSurface::Release() { return texture_ ? texture_->Release() : 1; }

// Each lock of the back buffer hands out a fresh zeroed buffer, so nothing written earlier is
// kept. At 1280x720 that is 3,686,400 bytes with a pitch of 5120.
HRESULT RecordingSurface::LockRect(D3DLOCKED_RECT* locked, const platform::Rect* rect, std::uint32_t flags) {
  if (texture_) return texture_->LockRect(level_, locked, rect, flags);
  pixels_.assign(static_cast<std::size_t>(desc_.Width) * desc_.Height * 4, 0);
  locked->Pitch = static_cast<std::int32_t>(desc_.Width * 4);
  locked->pBits = pixels_.data();
  return S_OK;
}

HRESULT RecordingSurface::UnlockRect() { return texture_ ? texture_->UnlockRect(level_) : S_OK; }

}  // namespace

// The back buffer is always 1280x720 X8R8G8B8, even when CreateDevice later resets the state to
// other sizes. The render target starts as the back buffer.
RecordingDevice::RecordingDevice() {
  caps.DeviceType = D3DDEVTYPE_HAL;
  caps.Caps2 = D3DCAPS2_DYNAMICTEXTURES;
  caps.MaxActiveLights = platform::gfx::DeviceState::kLights;
  state.Reset(1280, 720, true);
  auto* backBuffer = new RecordingSurface(
      nullptr, 0, D3DSURFACE_DESC{D3DFMT_X8R8G8B8, D3DRTYPE_SURFACE, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, 0, 0, 1280, 720});
  backBuffer->label = "backbuffer";
  backBuffer_ = target_ = backBuffer;
}

// The back buffer is stored as Surface* and not reference-counted, so it is deleted here through
// its concrete type.
RecordingDevice::~RecordingDevice() { delete static_cast<RecordingSurface*>(backBuffer_); }

std::uint32_t RecordingDevice::Release() {
  log->push_back("Release()");
  return Unknown::Release();
}

// Each call is logged first. A name listed in failing then returns E_FAIL. The Set calls update
// state before calling this, so a forced failure still leaves the value set.
HRESULT RecordingDevice::Record(const std::string& name, const std::string& arguments) {
  log->push_back(name + "(" + arguments + ")");
  return failing.count(name) ? E_FAIL : S_OK;
}

// Takes a copy of the FVF, the stream and texture labels, the world matrix and all render states
// at the moment of the draw.
void RecordingDevice::RecordDraw(const char* call, D3DPRIMITIVETYPE type, std::uint32_t primitives) {
  draws.push_back({call, type, primitives, state.fvf, streamLabel_, textureLabel_, state.world, state.render});
}

// Only valid for buffers made by a RecordingDevice; any other buffer is cast wrongly.
const std::vector<std::uint8_t>& RecordingDevice::BytesOf(platform::gfx::VertexBuffer* buffer) {
  return static_cast<RecordingVertexBuffer*>(buffer)->bytes;
}

const std::vector<std::uint8_t>& RecordingDevice::BytesOf(platform::gfx::IndexBuffer* buffer) {
  return static_cast<RecordingIndexBuffer*>(buffer)->bytes;
}

// The rectangles are not read; only their count is logged.
HRESULT RecordingDevice::Clear(std::uint32_t count, const D3DRECT*, std::uint32_t flags, D3DCOLOR color, float z,
                               std::uint32_t stencil) {
  return Record("Clear", Args(count, ClearNames(flags), Hex(color), z, stencil));
}

HRESULT RecordingDevice::BeginScene() { return Record("BeginScene", ""); }
HRESULT RecordingDevice::EndScene() { return Record("EndScene", ""); }

HRESULT RecordingDevice::Present(const platform::Rect*, const platform::Rect*, platform::WindowHandle, const void*) {
  return Record("Present", "");
}

// On failure the output pointer is left untouched. One counter numbers vertex buffers, index
// buffers and textures, so creating them in that order gives vb1, ib2 and tex3.
HRESULT RecordingDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                            D3DPOOL pool, platform::gfx::VertexBuffer** buffer, void*) {
  if (FAILED(Record("CreateVertexBuffer", Args(length, UsageNames(usage), FvfNames(fvf), PoolName(pool)))))
    return E_FAIL;
  auto* created = new RecordingVertexBuffer(log, length, fvf);
  created->label = "vb" + std::to_string(nextLabel_++);
  created->failLocks = failing.count("VertexBuffer.Lock") != 0;
  *buffer = created;
  return S_OK;
}

HRESULT RecordingDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                           platform::gfx::IndexBuffer** buffer, void*) {
  if (FAILED(Record("CreateIndexBuffer", Args(length, UsageNames(usage), FormatName(format), PoolName(pool)))))
    return E_FAIL;
  auto* created = new RecordingIndexBuffer(log, length, format);
  created->label = "ib" + std::to_string(nextLabel_++);
  created->failLocks = failing.count("IndexBuffer.Lock") != 0;
  *buffer = created;
  return S_OK;
}

HRESULT RecordingDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                       std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                       platform::gfx::Texture** texture, void*) {
  const std::string arguments = Args(width, height, levels, UsageNames(usage), FormatName(format), PoolName(pool));
  // The log shows the format that was asked for, while the texture takes createdFormat when that
  // is set.
  if (FAILED(Record("CreateTexture", arguments))) return E_FAIL;
  *texture = new RecordingTexture(log, "tex" + std::to_string(nextLabel_++), width, height, levels, usage,
                                  createdFormat ? createdFormat : format, pool);
  return S_OK;
}

// Remembers only the last buffer, whatever the stream index, and takes no reference.
HRESULT RecordingDevice::SetStreamSource(std::uint32_t stream, platform::gfx::VertexBuffer* buffer,
                                         std::uint32_t offset, std::uint32_t stride) {
  stream_ = buffer;
  streamLabel_ = LabelOf(buffer);
  return Record("SetStreamSource", Args(stream, streamLabel_, offset, stride));
}

HRESULT RecordingDevice::SetFVF(std::uint32_t fvf) {
  state.fvf = fvf;
  return Record("SetFVF", FvfNames(fvf));
}

HRESULT RecordingDevice::GetFVF(std::uint32_t* fvf) {
  *fvf = state.fvf;
  return Record("GetFVF", "");
}

HRESULT RecordingDevice::SetIndices(platform::gfx::IndexBuffer* buffer) {
  indices_ = buffer;
  return Record("SetIndices", LabelOf(buffer));
}

// Only stage 0 is tracked for GetTexture and for draw records. Other stages are only logged.
HRESULT RecordingDevice::SetTexture(std::uint32_t stage, platform::gfx::Texture* texture) {
  if (stage == 0) {
    texture0_ = texture;
    textureLabel_ = LabelOf(texture);
  }
  return Record("SetTexture", Args(stage, LabelOf(texture)));
}

// A texture handed out gains a reference, which the caller must release. Stages other than 0
// always answer null.
HRESULT RecordingDevice::GetTexture(std::uint32_t stage, platform::gfx::Texture** texture) {
  *texture = stage == 0 ? texture0_ : nullptr;
  if (*texture) (*texture)->AddRef();
  return Record("GetTexture", Args(stage));
}

HRESULT RecordingDevice::SetRenderState(D3DRENDERSTATETYPE type, std::uint32_t value) {
  // Types beyond the table are logged but not stored, and GetRenderState answers 0 for them.
  if (type < kRenderStateCount) state.render[type] = value;
  return Record("SetRenderState", Args(RenderStateName(type), RenderStateValue(type, value)));
}

HRESULT RecordingDevice::GetRenderState(D3DRENDERSTATETYPE type, std::uint32_t* value) {
  *value = type < kRenderStateCount ? state.render[type] : 0;
  return Record("GetRenderState", RenderStateName(type));
}

HRESULT RecordingDevice::SetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t value) {
  if (sampler < platform::gfx::DeviceState::kStages && type < kSamplerStateCount) state.sampler[sampler][type] = value;
  return Record("SetSamplerState", Args(sampler, SamplerStateName(type), SamplerStateValue(type, value)));
}

HRESULT RecordingDevice::GetSamplerState(std::uint32_t sampler, D3DSAMPLERSTATETYPE type, std::uint32_t* value) {
  *value = state.sampler[sampler][type];
  return Record("GetSamplerState", Args(sampler, SamplerStateName(type)));
}

HRESULT RecordingDevice::SetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                              std::uint32_t value) {
  if (stage < platform::gfx::DeviceState::kStages && type < kTextureStageStateCount) state.stage[stage][type] = value;
  return Record("SetTextureStageState", Args(stage, TextureStageStateName(type), TextureStageStateValue(type, value)));
}

HRESULT RecordingDevice::GetTextureStageState(std::uint32_t stage, D3DTEXTURESTAGESTATETYPE type,
                                              std::uint32_t* value) {
  *value = state.stage[stage][type];
  return Record("GetTextureStageState", Args(stage, TextureStageStateName(type)));
}

// Transform gives null for types that have no slot. Such a call is still logged, but nothing is
// stored, and GetTransform leaves the caller's matrix unchanged. The matrix values are never
// logged.
HRESULT RecordingDevice::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
  if (D3DMATRIX* slot = state.Transform(type)) *slot = *matrix;
  return Record("SetTransform", TransformName(type));
}

HRESULT RecordingDevice::GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) {
  if (D3DMATRIX* slot = state.Transform(type)) *matrix = *slot;
  return Record("GetTransform", TransformName(type));
}

HRESULT RecordingDevice::SetViewport(const D3DVIEWPORT9* viewport) {
  state.viewport = *viewport;
  return Record("SetViewport", Args(viewport->X, viewport->Y, viewport->Width, viewport->Height, viewport->MinZ,
                                    viewport->MaxZ));
}

HRESULT RecordingDevice::GetViewport(D3DVIEWPORT9* viewport) {
  *viewport = state.viewport;
  return Record("GetViewport", "");
}

HRESULT RecordingDevice::SetMaterial(const D3DMATERIAL9* material) {
  state.material = *material;
  return Record("SetMaterial", "");
}

HRESULT RecordingDevice::GetMaterial(D3DMATERIAL9* material) {
  *material = state.material;
  return Record("GetMaterial", "");
}

// Indices from kLights up are logged but not stored.
HRESULT RecordingDevice::SetLight(std::uint32_t index, const D3DLIGHT9* light) {
  if (index < platform::gfx::DeviceState::kLights) state.lights[index] = *light;
  return Record("SetLight", Args(index, LightTypeName(light->Type)));
}

HRESULT RecordingDevice::GetLight(std::uint32_t index, D3DLIGHT9* light) {
  *light = state.lights[index];
  return Record("GetLight", Args(index));
}

HRESULT RecordingDevice::LightEnable(std::uint32_t index, bool enable) {
  if (index < platform::gfx::DeviceState::kLights) state.lightEnabled[index] = enable;
  return Record("LightEnable", Args(index, enable));
}

HRESULT RecordingDevice::GetLightEnable(std::uint32_t index, bool* enable) {
  *enable = state.lightEnabled[index];
  return Record("GetLightEnable", Args(index));
}

HRESULT RecordingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                       std::uint32_t primitiveCount) {
  // The draw is recorded before Record, so a draw listed in failing still appears in draws.
  RecordDraw("DrawPrimitive", type, primitiveCount);
  return Record("DrawPrimitive", Args(PrimitiveName(type), startVertex, primitiveCount));
}

HRESULT RecordingDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertexIndex,
                                              std::uint32_t minIndex, std::uint32_t numVertices,
                                              std::uint32_t startIndex, std::uint32_t primitiveCount) {
  RecordDraw("DrawIndexedPrimitive", type, primitiveCount);
  return Record("DrawIndexedPrimitive",
                Args(PrimitiveName(type), baseVertexIndex, minIndex, numVertices, startIndex, primitiveCount));
}

HRESULT RecordingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount, const void*,
                                         std::uint32_t stride) {
  // The record keeps the stream bound before this call. The binding is cleared afterwards, so
  // later draws see no bound buffer.
  RecordDraw("DrawPrimitiveUP", type, primitiveCount);
  stream_ = nullptr;
  streamLabel_ = "null";
  return Record("DrawPrimitiveUP", Args(PrimitiveName(type), primitiveCount, stride));
}

HRESULT RecordingDevice::GetRenderTarget(std::uint32_t index, platform::gfx::Surface** surface) {
  *surface = target_;
  // When the target is the back buffer this counts nothing. For a texture level it adds a
  // reference to the texture.
  target_->AddRef();
  return Record("GetRenderTarget", Args(index));
}

HRESULT RecordingDevice::SetRenderTarget(std::uint32_t index, platform::gfx::Surface* surface) {
  // A null surface leaves the target as it was but is still logged, as "null".
  if (surface) target_ = surface;
  return Record("SetRenderTarget", Args(index, LabelOf(surface)));
}

HRESULT RecordingDevice::GetDeviceCaps(D3DCAPS9* answer) {
  *answer = caps;
  return Record("GetDeviceCaps", "");
}

// Shared by every instance and reset by Install, so each test begins with a fresh config, log,
// lastDevice and lastParams.
RecordingDirect3D::Config RecordingDirect3D::config;
std::shared_ptr<Log> RecordingDirect3D::log = std::make_shared<Log>();
RecordingDevice* RecordingDirect3D::lastDevice = nullptr;
D3DPRESENT_PARAMETERS RecordingDirect3D::lastParams{};

// Resets the statics before installing the factory, so nothing from an earlier test leaks into the
// next. attempts_ belongs to each RecordingDirect3D and starts at 0 in every new one.
void RecordingDirect3D::Install() {
  config = Config{};
  log = std::make_shared<Log>();
  lastDevice = nullptr;
  lastParams = {};
  platform::gfx::SetDirect3DFactory(&RecordingDirect3D::Factory);
}

void RecordingDirect3D::Uninstall() { platform::gfx::SetDirect3DFactory(nullptr); }

// The call is logged even when config.unavailable makes it return null.
platform::gfx::Direct3D* RecordingDirect3D::Factory(std::uint32_t sdkVersion) {
  log->push_back("Direct3DCreate9(" + Args(sdkVersion) + ")");
  return config.unavailable ? nullptr : new RecordingDirect3D();
}

std::uint32_t RecordingDirect3D::Release() {
  log->push_back("Direct3D.Release()");
  return Unknown::Release();
}

HRESULT RecordingDirect3D::GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* mode) {
  log->push_back("GetAdapterDisplayMode(" + Args(adapter) + ")");
  if (config.displayModeFails) return D3DERR_NOTAVAILABLE;
  *mode = {1920, 1080, 60, D3DFMT_X8R8G8B8};
  return S_OK;
}

HRESULT RecordingDirect3D::CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, platform::WindowHandle,
                                        std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* params,
                                        platform::gfx::Device** device) {
  // Counts this instance's calls from 1, so failingAttempts {1} fails the first call and lets the
  // second through.
  ++attempts_;
  log->push_back("CreateDevice(" + Args(adapter, DeviceTypeName(type), CreateFlagNames(behaviorFlags)) + ")");
  // Copied before the failure check, so lastParams also holds the parameters of a failed attempt.
  // On failure lastDevice keeps the earlier device, and *device is not written.
  lastParams = *params;
  if (config.failingAttempts.count(attempts_)) return D3DERR_NOTAVAILABLE;
  lastDevice = new RecordingDevice();
  // The new device's state takes the requested back buffer size and auto depth-stencil switch.
  lastDevice->state.Reset(params->BackBufferWidth, params->BackBufferHeight, params->EnableAutoDepthStencil);
  *device = lastDevice;
  return S_OK;
}

}  // namespace recording
