// Replaying a captured frame: resources made once from the captured bytes, then per draw only
// the state groups that differ from the draw before, as the game would set them.
#include "testing/frame_replay.h"

#include "platform/gfx/device_state.h"
#include "platform/gfx/release_and_clear.h"
#include "testing/same_bytes.h"

namespace platform::gfx {
namespace {

// The primitives `count` vertices (or indices) of `type` make.
std::uint32_t PrimitivesOf(D3DPRIMITIVETYPE type, std::uint32_t count) {
  // A list leaves out leftover vertices; for example, 7 triangle-list vertices make 2 triangles.
  // Strips and fans below their minimum make 0 primitives rather than wrapping round the unsigned
  // count.
  switch (type) {
    case D3DPT_POINTLIST: return count;
    case D3DPT_LINELIST: return count / 2;
    case D3DPT_LINESTRIP: return count > 0 ? count - 1 : 0;
    case D3DPT_TRIANGLELIST: return count / 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return count > 1 ? count - 2 : 0;
    default: return 0;
  }
}

// Locks the whole buffer (offset and size 0) and copies `size` bytes into it. Callers pass the
// size the buffer was made with. A failed lock is returned as it is, with nothing to unlock.
template <typename Buffer>
HRESULT Fill(Buffer* buffer, const void* bytes, std::size_t size) {
  void* data = nullptr;
  const HRESULT locked = buffer->Lock(0, 0, &data, 0);
  if (FAILED(locked)) return locked;
  std::memcpy(data, bytes, size);
  return buffer->Unlock();
}

// Copies a captured level into the texture's level of the same size, row by row.
HRESULT FillLevel(Texture* texture, std::uint32_t level, const CapturedTexture::Level& captured) {
  // The row length is worked out from the captured bytes, so they must split evenly over the
  // height; a zero height would divide by zero. The level's size must also match the texture's
  // level of the same number.
  D3DSURFACE_DESC desc{};
  if (FAILED(texture->GetLevelDesc(level, &desc)) || desc.Width != captured.width || desc.Height != captured.height ||
      captured.height == 0 || captured.bytes.size() % captured.height != 0) {
    return D3DERR_INVALIDCALL;
  }
  D3DLOCKED_RECT locked{};
  const HRESULT result = texture->LockRect(level, &locked, nullptr, 0);
  if (FAILED(result)) return result;
  // Captured rows have no padding, so a row is bytes / height. For example, 8192 bytes over 32
  // rows gives 256-byte rows. Each row is copied to the start of a pitch-spaced destination row,
  // which must hold at least that many bytes.
  const std::size_t row = captured.bytes.size() / captured.height;
  if (row > static_cast<std::size_t>(locked.Pitch)) {
    // Unlocks before failing, so the texture is not left locked.
    texture->UnlockRect(level);
    return D3DERR_INVALIDCALL;
  }
  for (std::uint32_t y = 0; y < captured.height; ++y) {
    std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                captured.bytes.data() + y * row, row);
  }
  return texture->UnlockRect(level);
}

// The current render target's size, and its pixels as 0xAARRGGBB, top row first, when `pixels`
// is given. False when the target cannot be had or read.
bool ReadTarget(Device* device, std::uint32_t* width, std::uint32_t* height, std::vector<std::uint32_t>* pixels) {
  // GetRenderTarget hands out a reference; it is released at the end on the success path as well
  // as the failure path.
  Surface* target = nullptr;
  if (FAILED(device->GetRenderTarget(0, &target))) return false;
  D3DSURFACE_DESC desc{};
  target->GetDesc(&desc);
  *width = desc.Width;
  *height = desc.Height;
  D3DLOCKED_RECT locked{};
  // With no `pixels`, only the size is wanted, so nothing is locked and the read counts as done.
  const bool read = !pixels || SUCCEEDED(target->LockRect(&locked, nullptr, D3DLOCK_READONLY));
  if (pixels && read) {
    // The target's rows lie `Pitch` bytes apart. They are packed here into rows of exactly Width
    // pixels of 4 bytes each.
    pixels->resize(static_cast<std::size_t>(desc.Width) * desc.Height);
    for (std::uint32_t y = 0; y < desc.Height; ++y) {
      std::memcpy(pixels->data() + static_cast<std::size_t>(y) * desc.Width,
                  static_cast<const std::uint8_t*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                  desc.Width * sizeof(std::uint32_t));
    }
    target->UnlockRect();
  }
  target->Release();
  return read;
}

std::string DrawError(std::size_t index, const char* what) {
  return "draw " + std::to_string(index) + ": " + what;
}

// What a draw reads lies within what the frame holds.
bool CheckDraw(const CapturedFrame& frame, std::size_t index, std::string* error) {
  const CapturedDraw& draw = frame.draws[index];
  // A zero stride is rejected here, before the divisions by stride in this check and in DrawOne.
  // For example, 100 bytes at stride 24 fails because they do not make whole vertices.
  if (draw.stride == 0 || draw.vertices.size() % draw.stride != 0) {
    *error = DrawError(index, "its vertices are not whole vertices of its stride");
    return false;
  }
  // Only the upper bound is checked; any negative index means the draw samples no texture.
  if (draw.texture >= static_cast<int>(frame.textures.size())) {
    *error = DrawError(index, "it samples a texture the frame does not hold");
    return false;
  }
  const std::size_t vertexCount = draw.vertices.size() / draw.stride;
  // Every index must name a captured vertex; with 4 vertices, index 4 fails.
  for (std::uint32_t vertex : draw.indices) {
    if (vertex >= vertexCount) {
      *error = DrawError(index, "an index lies beyond its vertices");
      return false;
    }
  }
  return true;
}

}  // namespace

// Releases every buffer and texture Init made, then the device reference Init took.
FrameReplay::~FrameReplay() {
  for (DrawBuffers& buffers : buffers_) {
    ReleaseAndClear(buffers.vertices);
    ReleaseAndClear(buffers.indices);
  }
  for (Texture*& texture : textures_) ReleaseAndClear(texture);
  ReleaseAndClear(device_);
}

bool FrameReplay::Init(Device* device, const CapturedFrame& frame, std::string* error) {
  // The frame is checked before anything is done on the device, so a frame that cannot be replayed
  // leaves the device untouched.
  if (frame.laterClears > 0) {
    *error = "the frame clears between its draws";
    return false;
  }
  for (std::size_t i = 0; i < frame.draws.size(); ++i) {
    if (!CheckDraw(frame, i, error)) return false;
  }
  // The reference is taken before the size check, so the destructor's release balances it even
  // when Init fails from here on.
  device_ = device;
  device_->AddRef();
  frame_ = &frame;
  std::uint32_t width = 0, height = 0;
  if (!ReadTarget(device, &width, &height, nullptr) || width != frame.width || height != frame.height) {
    *error = "the device's back buffer is not of the frame's size";
    return false;
  }
  // Textures are made before buffers; `&&` skips the buffers when a texture fails. Only a full
  // success sets `ready_`, which Draw needs.
  ready_ = MakeTextures(error) && MakeBuffers(error);
  return ready_;
}

bool FrameReplay::MakeBuffers(std::string* error) {
  // One entry per draw keeps buffers_[i] paired with draw i. Draws without vertices keep null
  // buffers, and DrawOne skips them.
  buffers_.resize(frame_->draws.size());
  for (std::size_t i = 0; i < frame_->draws.size(); ++i) {
    const CapturedDraw& draw = frame_->draws[i];
    DrawBuffers& buffers = buffers_[i];
    const auto vertexBytes = static_cast<std::uint32_t>(draw.vertices.size());
    // `continue` skips the index buffer as well, since there is nothing to index.
    if (vertexBytes == 0) continue;
    if (FAILED(device_->CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY, draw.state.fvf, D3DPOOL_MANAGED,
                                           &buffers.vertices, nullptr)) ||
        FAILED(Fill(buffers.vertices, draw.vertices.data(), vertexBytes))) {
      *error = DrawError(i, "its vertex buffer could not be made");
      return false;
    }
    // Captured indices are always 32-bit, so the buffer uses D3DFMT_INDEX32. With no indices it
    // stays null, and DrawOne draws the vertices in order.
    const auto indexBytes = static_cast<std::uint32_t>(draw.indices.size() * sizeof(std::uint32_t));
    if (indexBytes == 0) continue;
    if (FAILED(device_->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED,
                                          &buffers.indices, nullptr)) ||
        FAILED(Fill(buffers.indices, draw.indices.data(), indexBytes))) {
      *error = DrawError(i, "its index buffer could not be made");
      return false;
    }
  }
  return true;
}

bool FrameReplay::MakeTextures(std::string* error) {
  for (const CapturedTexture& captured : frame_->textures) {
    // The slot is added before the checks so that textures_[t] stays paired with frame texture t,
    // and a texture made before a failed copy is still released by the destructor.
    Texture*& texture = textures_.emplace_back();
    if (captured.levels.empty()) {
      *error = "a captured texture has no levels";
      return false;
    }
    const CapturedTexture::Level& top = captured.levels.front();
    // The mip level count is taken from the captured levels, so each one has a level to be copied
    // into.
    if (FAILED(device_->CreateTexture(top.width, top.height, static_cast<std::uint32_t>(captured.levels.size()), 0,
                                      captured.format, D3DPOOL_MANAGED, &texture, nullptr))) {
      *error = "the device refuses a texture of the frame";
      return false;
    }
    for (std::uint32_t i = 0; i < captured.levels.size(); ++i) {
      const CapturedTexture::Level& level = captured.levels[i];
      if (level.bytes.empty() || FAILED(FillLevel(texture, i, level))) {
        *error = "a texture level could not be copied";
        return false;
      }
    }
  }
  return true;
}

bool FrameReplay::Draw(std::string* error, std::size_t drawCount) {
  if (!ready_) {
    *error = "the replay has no frame";
    return false;
  }
  // The frame's clear covers the whole target, whatever viewport its first draw sets.
  const D3DVIEWPORT9 whole{0, 0, frame_->width, frame_->height, 0.0f, 1.0f};
  device_->SetViewport(&whole);
  // Colour and depth are cleared together, depth to 1.0 and stencil to 0, with the whole-target
  // viewport just set.
  device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, frame_->clearColour, 1.0f, 0);
  device_->BeginScene();
  // With no state before it, the first draw sets its whole state. Each Draw call therefore starts
  // from the frame's own state, whatever the device held before.
  const DeviceState* before = nullptr;
  for (std::size_t i = 0; i < frame_->draws.size() && i < drawCount; ++i) {
    const DeviceState& state = frame_->draws[i].state;
    ApplyState(state, before);
    before = &state;
    // EndScene still runs when a draw fails, so the scene is never left open.
    if (FAILED(DrawOne(i))) {
      *error = DrawError(i, "the device refuses it");
      device_->EndScene();
      return false;
    }
  }
  device_->EndScene();
  return true;
}

void FrameReplay::ApplyState(const DeviceState& s, const DeviceState* before) {
  for (std::uint32_t i = 0; i < kRenderStateCount; ++i) {
    // Each entry is compared on its own, and only entries that differ are sent. Matrices,
    // viewport, material and lights are compared by their bytes.
    if (!before || s.render[i] != before->render[i]) {
      device_->SetRenderState(static_cast<D3DRENDERSTATETYPE>(i), s.render[i]);
    }
  }
  for (std::uint32_t stage = 0; stage < DeviceState::kStages; ++stage) {
    for (std::uint32_t i = 0; i < kSamplerStateCount; ++i) {
      if (!before || s.sampler[stage][i] != before->sampler[stage][i]) {
        device_->SetSamplerState(stage, static_cast<D3DSAMPLERSTATETYPE>(i), s.sampler[stage][i]);
      }
    }
    for (std::uint32_t i = 0; i < kTextureStageStateCount; ++i) {
      if (!before || s.stage[stage][i] != before->stage[stage][i]) {
        device_->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(i), s.stage[stage][i]);
      }
    }
  }
  if (!before || !SameBytes(s.world, before->world)) device_->SetTransform(D3DTS_WORLD, &s.world);
  if (!before || !SameBytes(s.view, before->view)) device_->SetTransform(D3DTS_VIEW, &s.view);
  if (!before || !SameBytes(s.projection, before->projection)) device_->SetTransform(D3DTS_PROJECTION, &s.projection);
  if (!before || !SameBytes(s.viewport, before->viewport)) device_->SetViewport(&s.viewport);
  if (!before || !SameBytes(s.material, before->material)) device_->SetMaterial(&s.material);
  for (std::uint32_t i = 0; i < DeviceState::kLights; ++i) {
    if (!before || !SameBytes(s.lights[i], before->lights[i])) device_->SetLight(i, &s.lights[i]);
    if (!before || s.lightEnabled[i] != before->lightEnabled[i]) device_->LightEnable(i, s.lightEnabled[i]);
  }
  // The FVF is sent for every draw without a comparison.
  device_->SetFVF(s.fvf);
}

HRESULT FrameReplay::DrawOne(std::size_t index) {
  const CapturedDraw& draw = frame_->draws[index];
  const DrawBuffers& buffers = buffers_[index];
  // A draw without vertices has no buffer; it draws nothing and counts as a success.
  if (!buffers.vertices) return S_OK;
  // Stage 0 is bound on every draw; -1 unbinds it.
  device_->SetTexture(0, draw.texture >= 0 ? textures_[static_cast<std::size_t>(draw.texture)] : nullptr);
  device_->SetStreamSource(0, buffers.vertices, 0, draw.stride);
  // CheckDraw ensured the bytes divide evenly by the stride.
  const auto vertexCount = static_cast<std::uint32_t>(draw.vertices.size() / draw.stride);
  if (!buffers.indices) return device_->DrawPrimitive(draw.type, 0, PrimitivesOf(draw.type, vertexCount));
  device_->SetIndices(buffers.indices);
  const auto indexCount = static_cast<std::uint32_t>(draw.indices.size());
  // The whole vertex buffer is the index range, with base vertex and start index 0. The primitive
  // count comes from the indices; for example, 6 triangle-list indices give 2 triangles.
  return device_->DrawIndexedPrimitive(draw.type, 0, 0, vertexCount, 0, PrimitivesOf(draw.type, indexCount));
}

std::vector<std::uint32_t> FrameReplay::ReadPixels() {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  // Before a successful device assignment there is no device, so the result is empty. A failed
  // read also gives an empty vector.
  if (!device_ || !ReadTarget(device_, &width, &height, &pixels)) pixels.clear();
  return pixels;
}

}  // namespace platform::gfx
