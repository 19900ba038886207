// Negotiation, texture creation and the per-frame copy of the video renderer.
#include "video/texture_renderer.h"

#include <cstdlib>

#include "platform/gfx/release_and_clear.h"
#include "platform/media/media_types.h"
#include "video/frame_copy.h"
#include "video/video_error.h"

using platform::media::MediaSample;
using platform::media::MediaType;

// Class-wide registry shared by every renderer: the constructor fills the first empty entry, the
// destructor empties it again, and Get only reads it.
CTextureRenderer* CTextureRenderer::table_[kMaxRenderers] = {};

namespace {

// Starts at 2, so a size of 0, 1 or 2 gives 2. For example, 240 doubles through 4, 8 and so on up
// to 256.
std::uint32_t PowerOfTwoAtLeast(std::uint32_t size) {
  std::uint32_t power = 2;
  while (power < size) power *= 2;
  return power;
}

}  // namespace

// When all 16 entries are taken, index_ stays -1: the renderer still works but Get can never
// return it. The result is always set to S_OK here.
CTextureRenderer::CTextureRenderer(HRESULT* result, platform::gfx::Texture** textureSlot,
                                   platform::gfx::Device* device)
    : textureSlot_(textureSlot), device_(device) {
  for (int i = 0; i < kMaxRenderers; ++i) {
    if (table_[i]) continue;
    table_[i] = this;
    index_ = i;
    break;
  }
  if (result) *result = S_OK;
}

// The table entry is cleared only when this renderer was registered, so an unregistered renderer
// never clears another renderer's entry.
CTextureRenderer::~CTextureRenderer() {
  ReleaseAndClear(texture_);
  if (index_ >= 0) table_[index_] = nullptr;
}

CTextureRenderer* CTextureRenderer::Get(int index) {
  return index >= 0 && index < kMaxRenderers ? table_[index] : nullptr;
}

HRESULT CTextureRenderer::CheckMediaType(const MediaType* type) {
  if (!type) return E_POINTER;
  if (type->formatType != platform::media::FormatType::kVideoInfo) return E_INVALIDARG;
  const bool rgb24 = type->major == platform::media::MajorType::kVideo && type->subtype == platform::media::SubType::kRgb24;
  return rgb24 ? S_OK : E_FAIL;
}

HRESULT CTextureRenderer::SetMediaType(const MediaType* type) {
  if (!type) return E_POINTER;
  if (!device_ || !textureSlot_) return E_UNEXPECTED;
  videoWidth_ = type->video.width;
  // Only the magnitude of the height is kept, so a negative height sizes the texture and the copy
  // like a positive one.
  videoHeight_ = std::abs(type->video.height);
  if (videoWidth_ <= 0 || videoHeight_ <= 0) return E_INVALIDARG;
  // Source rows hold 3 bytes per pixel, rounded up to a multiple of 4. A width of 5 gives 15
  // bytes, which becomes 18 & ~3 = 16.
  videoPitch_ = (videoWidth_ * 3 + 3) & ~3;
  D3DCAPS9 caps{};
  device_->GetDeviceCaps(&caps);
  dynamic_ = (caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES) != 0;
  auto width = static_cast<std::uint32_t>(videoWidth_), height = static_cast<std::uint32_t>(videoHeight_);
  // With this cap a 320 x 240 video gets a 512 x 256 texture. DoRenderSample fills only the
  // top-left 320 x 240 of it.
  if (caps.TextureCaps & D3DPTEXTURECAPS_POW2) {
    width = PowerOfTwoAtLeast(width);
    height = PowerOfTwoAtLeast(height);
  }
  // Runs before creation so that a second connection releases the first texture instead of leaking
  // it.
  DropTexture();
  const HRESULT created = CreateTexture(width, height);
  if (FAILED(created)) {
    ShowVideoError("Could not create the D3DX texture!  hr=0x%x", static_cast<unsigned>(created));
    return created;
  }
  texture_ = *textureSlot_;
  // This reference is taken on top of the slot's, and the destructor and DropTexture release it.
  texture_->AddRef();
  return LearnFormat();
}

// A connection made again replaces the texture: the slot's reference goes with the renderer's
// while the slot still holds it.
void CTextureRenderer::DropTexture() {
  if (!texture_) return;
  if (*textureSlot_ == texture_) ReleaseAndClear(*textureSlot_);
  ReleaseAndClear(texture_);
}

HRESULT CTextureRenderer::CreateTexture(std::uint32_t width, std::uint32_t height) {
  // A failed dynamic creation falls back to the managed pool and clears dynamic_. This keeps
  // DoRenderSample from locking with DISCARD.
  if (dynamic_ && SUCCEEDED(device_->CreateTexture(width, height, 1, D3DUSAGE_DYNAMIC, D3DFMT_X8R8G8B8,
                                                   D3DPOOL_DEFAULT, textureSlot_, nullptr))) {
    return S_OK;
  }
  dynamic_ = false;
  return device_->CreateTexture(width, height, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, textureSlot_, nullptr);
}

HRESULT CTextureRenderer::LearnFormat() {
  D3DSURFACE_DESC desc{};
  const HRESULT described = texture_->GetLevelDesc(0, &desc);
  if (FAILED(described)) {
    ShowVideoError("Could not get level Description of D3DX texture! hr = 0x%x", static_cast<unsigned>(described));
    return described;
  }
  platform::gfx::Surface* surface = nullptr;
  // If the surface cannot be fetched, textureFormat_ keeps its earlier value, which is 0 on first
  // use. That value then fails the format check below.
  if (SUCCEEDED(texture_->GetSurfaceLevel(0, &surface))) textureFormat_ = desc.Format;
  ReleaseAndClear(surface);
  if (textureFormat_ == D3DFMT_X8R8G8B8 || textureFormat_ == D3DFMT_A1R5G5B5) return S_OK;
  ShowVideoError("Texture is format we can't handle! Format = 0x%x", static_cast<unsigned>(textureFormat_));
  return platform::media::VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CTextureRenderer::DoRenderSample(const MediaSample* sample) {
  if (!sample || !sample->data) return E_POINTER;
  if (!texture_) return E_UNEXPECTED;
  // A sample shorter than the connected size would be read past its end.
  if (sample->size < static_cast<std::size_t>(videoPitch_) * static_cast<std::size_t>(videoHeight_)) return E_FAIL;
  D3DLOCKED_RECT locked{};
  // DISCARD is used only for dynamic textures, since every frame overwrites the whole video area.
  if (FAILED(texture_->LockRect(0, &locked, nullptr, dynamic_ ? D3DLOCK_DISCARD : 0))) return E_FAIL;
  auto* dest = static_cast<std::uint8_t*>(locked.pBits);
  // The destination pitch comes from the lock and can be wider than the video's rows.
  if (textureFormat_ == D3DFMT_X8R8G8B8) {
    CopyFrameToX8R8G8B8(sample->data, videoWidth_, videoHeight_, videoPitch_, dest, locked.Pitch);
  } else if (textureFormat_ == D3DFMT_A1R5G5B5) {
    CopyFrameToA1R5G5B5(sample->data, videoWidth_, videoHeight_, videoPitch_, dest, locked.Pitch);
  }
  return SUCCEEDED(texture_->UnlockRect(0)) ? S_OK : E_FAIL;
}
