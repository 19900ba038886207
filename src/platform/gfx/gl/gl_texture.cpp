// Textures: CPU levels, lock/unlock across threads, upload on bind, sampler parameters kept per
// texture, framebuffers for render targets; and the surfaces that stand for levels and for the
// back buffer.
#include "platform/gfx/gl/gl_texture.h"

#include <new>

#include "platform/gfx/gl/gl_device.h"
#include "platform/gfx/gl/gl_state_values.h"

namespace platform::gfx {
namespace {

// Anisotropic filtering is sampled as linear; point, none and any other value are sampled as
// nearest.
bool Linear(std::uint32_t filter) { return filter == D3DTEXF_LINEAR || filter == D3DTEXF_ANISOTROPIC; }

GLint MinFilter(std::uint32_t min, std::uint32_t mip) {
  if (mip == D3DTEXF_NONE) return Linear(min) ? GL_LINEAR : GL_NEAREST;
  if (Linear(min)) return Linear(mip) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  // The min filter picks the first word of the name and the mip filter the second; D3DTEXF_NONE as
  // the mip filter gives a non-mipmap filter.
  return Linear(mip) ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

std::uint32_t FullChain(std::uint32_t width, std::uint32_t height) {
  std::uint32_t count = 1;
  // Counts halvings of the larger side down to 1. For 256x64 the sides run 256, 128, ..., 1, which
  // makes 9 levels.
  for (std::uint32_t size = width > height ? width : height; size > 1; size /= 2) ++count;
  return count;
}

// Offset of a rectangle's first pixel in a level; false when the rectangle lies outside it.
bool RectOffset(const platform::Rect* rect, std::uint32_t width, std::uint32_t height, std::uint32_t pitch,
                std::uint32_t bytesPerPixel, std::size_t* offset) {
  *offset = 0;
  if (!rect) return true;
  // Empty, inverted or negative rectangles are refused, and so are rectangles reaching past the
  // level; right and bottom are exclusive.
  if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
      static_cast<std::uint32_t>(rect->right) > width || static_cast<std::uint32_t>(rect->bottom) > height) {
    return false;
  }
  *offset = static_cast<std::size_t>(rect->top) * pitch + static_cast<std::size_t>(rect->left) * bytesPerPixel;
  return true;
}

void SendSwizzle(GlSwizzle swizzle) {
  // These are for formats uploaded to a single red channel. Alpha formats read it as alpha over
  // black colour; luminance formats read it as grey with full alpha.
  static constexpr GLint kAlpha[] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
  static constexpr GLint kLuminance[] = {GL_RED, GL_RED, GL_RED, GL_ONE};
  if (swizzle == GlSwizzle::kNone) return;
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle == GlSwizzle::kAlpha ? kAlpha : kLuminance);
}

}  // namespace

GlSurface::GlSurface(GlDevice* device) : device_(device) {}

GlSurface::GlSurface(GlTexture* texture, std::uint32_t level) : texture_(texture), level_(level) {}

// References are counted on the owning texture, or on the device for the back buffer; the surface
// keeps no count of its own.
std::uint32_t GlSurface::AddRef() { return texture_ ? texture_->AddRef() : device_->AddRef(); }

std::uint32_t GlSurface::Release() { return texture_ ? texture_->Release() : device_->Release(); }

HRESULT GlSurface::GetDesc(D3DSURFACE_DESC* desc) {
  if (texture_) return texture_->GetLevelDesc(level_, desc);
  // The back buffer is described as an X8R8G8B8 render target in the default pool, at the back
  // buffer's current size.
  if (!desc) return D3DERR_INVALIDCALL;
  *desc = {D3DFMT_X8R8G8B8,
           D3DRTYPE_SURFACE,
           D3DUSAGE_RENDERTARGET,
           D3DPOOL_DEFAULT,
           0,
           0,
           static_cast<std::uint32_t>(device_->BackBufferWidth()),
           static_cast<std::uint32_t>(device_->BackBufferHeight())};
  return S_OK;
}

HRESULT GlSurface::LockRect(D3DLOCKED_RECT* locked, const platform::Rect* rect, std::uint32_t flags) {
  if (texture_) return texture_->LockRect(level_, locked, rect, flags);
  // The back buffer can only be read.
  if (!locked || locked_ || !(flags & D3DLOCK_READONLY)) return D3DERR_INVALIDCALL;
  const auto width = static_cast<std::uint32_t>(device_->BackBufferWidth());
  const auto height = static_cast<std::uint32_t>(device_->BackBufferHeight());
  std::size_t offset = 0;
  // Rows are 4 bytes per pixel and tightly packed, which matches the buffer filled below.
  if (!RectOffset(rect, width, height, width * 4, 4, &offset)) return D3DERR_INVALIDCALL;
  pixels_.resize(static_cast<std::size_t>(width) * height * 4);
  // The whole back buffer is read at every lock, whatever the rectangle; pBits then points at the
  // rectangle's first pixel inside it.
  device_->ReadPixels(nullptr, static_cast<int>(width), static_cast<int>(height), pixels_.data(), width * 4);
  locked->Pitch = static_cast<std::int32_t>(width * 4);
  locked->pBits = pixels_.data() + offset;
  locked_ = true;
  return S_OK;
}

HRESULT GlSurface::UnlockRect() {
  if (texture_) return texture_->UnlockRect(level_);
  if (!locked_) return D3DERR_INVALIDCALL;
  locked_ = false;
  return S_OK;
}

GlTexture* GlTexture::Create(GlDevice* device, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                             std::uint32_t usage, const GlTextureFormat& format, D3DPOOL pool) {
  auto* texture = new GlTexture(device, usage, format, pool);
  // Zero levels means the full chain down to 1x1.
  const std::uint32_t count = levels == 0 ? FullChain(width, height) : levels;
  if (texture->AllocateLevels(width, height, count)) return texture;
  // On failure the half-built texture is released and null is returned.
  texture->Release();
  return nullptr;
}

GlTexture::GlTexture(GlDevice* device, std::uint32_t usage, const GlTextureFormat& format, D3DPOOL pool)
    : device_(device), usage_(usage), format_(format), pool_(pool) {
  device_->Attach();
}

GlTexture::~GlTexture() {
  if (name_) device_->Retire(GlObjectKind::kTexture, name_);
  if (framebuffer_) device_->Retire(GlObjectKind::kFramebuffer, framebuffer_);
  if (depth_) device_->Retire(GlObjectKind::kRenderbuffer, depth_);
  device_->Detach();  // may end the device: last
}

bool GlTexture::AllocateLevels(std::uint32_t width, std::uint32_t height, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) {
    // Pitch is the tight row size: width times bytes per pixel.
    levels_.push_back(Level{width, height, width * format_.bytesPerPixel, nullptr});
    surfaces_.push_back(std::make_unique<GlSurface>(this, i));
    // Render targets keep their pixels in OpenGL; CPU memory is taken only to read them back.
    if (!IsRenderTarget() && !AllocateBits(levels_.back())) return false;
    // Halving rounds down and stops at 1, so 5x3 gives 2x1 and then 1x1.
    width = width > 1 ? width / 2 : 1;
    height = height > 1 ? height / 2 : 1;
  }
  // Non-target levels start zeroed in memory and must reach OpenGL at the first Bind. Render
  // targets have nothing to send.
  dirty_ = !IsRenderTarget();
  return true;
}

bool GlTexture::AllocateBits(Level& level) {
  // The trailing () zero-fills the memory, and nothrow makes a failed allocation come back null
  // instead of throwing.
  level.bits.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(level.pitch) * level.height]());
  return level.bits != nullptr;
}

HRESULT GlTexture::GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) {
  if (!desc || level >= levels_.size()) return D3DERR_INVALIDCALL;
  *desc = {format_.format, D3DRTYPE_SURFACE, usage_, pool_, 0, 0, levels_[level].width, levels_[level].height};
  return S_OK;
}

HRESULT GlTexture::GetSurfaceLevel(std::uint32_t level, Surface** surface) {
  if (!surface || level >= surfaces_.size()) return D3DERR_INVALIDCALL;
  *surface = surfaces_[level].get();
  // Surfaces count on the texture, so handing one out takes a texture reference.
  AddRef();
  return S_OK;
}

HRESULT GlTexture::LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const platform::Rect* rect,
                            std::uint32_t flags) {
  if (!locked || level >= levels_.size()) return D3DERR_INVALIDCALL;
  // Render targets are read back (drawing thread only), never written from the CPU, and only into
  // levels of 32-bit pixels, which is what reading a framebuffer gives.
  if (IsRenderTarget() && (!(flags & D3DLOCK_READONLY) || format_.bytesPerPixel != 4)) return D3DERR_INVALIDCALL;
  Level& l = levels_[level];
  std::size_t offset = 0;
  if (!RectOffset(rect, l.width, l.height, l.pitch, format_.bytesPerPixel, &offset)) return D3DERR_INVALIDCALL;
  bool expected = false;
  // The flag, not the mutex, decides who locks: a second lock fails at once instead of waiting.
  if (!locked_.compare_exchange_strong(expected, true)) return D3DERR_INVALIDCALL;
  // Write locks tell the device before the mutex is taken.
  if (!(flags & D3DLOCK_READONLY)) device_->BeforeTextureWrite();
  // The mutex is held until UnlockRect, which keeps SendLevels on the drawing thread from reading
  // a half-written level.
  mutex_.lock();
  // Render-target levels get their memory at the first read-back. On failure the lock is undone in
  // reverse order.
  if (!l.bits && !AllocateBits(l)) {
    mutex_.unlock();
    locked_ = false;
    return E_OUTOFMEMORY;
  }
  if (IsRenderTarget()) {
    // The whole level is read back, whatever the rectangle.
    device_->ReadPixels(this, static_cast<int>(l.width), static_cast<int>(l.height), l.bits.get(),
                        l.pitch);
  }
  // Kept for UnlockRect, which marks the texture dirty only after a writable lock.
  lockFlags_ = flags;
  locked->Pitch = static_cast<std::int32_t>(l.pitch);
  locked->pBits = l.bits.get() + offset;
  return S_OK;
}

HRESULT GlTexture::UnlockRect(std::uint32_t level) {
  if (level >= levels_.size() || !locked_) return D3DERR_INVALIDCALL;
  // Set before the mutex is released, so the next Bind that gets the mutex sends the new pixels.
  if (!(lockFlags_ & D3DLOCK_READONLY)) dirty_ = true;
  mutex_.unlock();
  // Cleared last, so a new LockRect can claim the flag only after this lock's mutex has been
  // released.
  locked_ = false;
  return S_OK;
}

void GlTexture::CreateStorage() {
  // The upload form depends on the current context's profile, so it is chosen here on the drawing
  // thread rather than at creation.
  upload_ = format_.UploadOn(CurrentGlProfile());
  glGenTextures(1, &name_);
  glBindTexture(GL_TEXTURE_2D, name_);
  // Caps sampling at the levels that exist, so a texture with a short chain is still complete for
  // mipmap filters.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels_.size()) - 1);
  SendSwizzle(upload_.swizzle);
  for (std::size_t i = 0; i < levels_.size(); ++i) {
    // This allocates storage only, with no data. The pixels come from SendLevels, and render
    // targets get theirs from drawing.
    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), upload_.internalFormat, static_cast<GLsizei>(levels_[i].width),
                 static_cast<GLsizei>(levels_[i].height), 0, upload_.pixelFormat, upload_.pixelType, nullptr);
  }
}

void GlTexture::SendLevels() {
  // A level being written on another thread keeps the last picture until the next draw.
  std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;
  if (upload_.conversion != GlConversion::kNone && !converted_) {
    const Level& top = levels_[0];
    // One buffer of level 0's size, in the upload's bytes per pixel, is reused for every smaller
    // level.
    converted_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(top.width) * top.height *
                                                     upload_.bytesPerPixel]);
    if (!converted_) return;  // stays dirty: the next bind tries again
  }
  // Cleared while the mutex is held, so no write can slip in between clearing and sending.
  dirty_ = false;
  for (std::size_t i = 0; i < levels_.size(); ++i) SendLevel(i);
  // Restores OpenGL's default of tight rows for any later upload.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlTexture::SendLevel(std::size_t index) {
  const Level& l = levels_[index];
  const std::uint8_t* bytes = l.bits.get();
  // Row length is in pixels: a 1024-byte pitch at 4 bytes per pixel is 256.
  GLint rowLength = static_cast<GLint>(l.pitch / format_.bytesPerPixel);
  if (upload_.conversion != GlConversion::kNone) {
    ConvertPixels(upload_.conversion, bytes, l.pitch, converted_.get(), l.width * upload_.bytesPerPixel, l.width,
                  l.height);
    bytes = converted_.get();
    // Converted rows are tightly packed at the level's width.
    rowLength = static_cast<GLint>(l.width);
  }
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
  glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), 0, 0, static_cast<GLsizei>(l.width),
                  static_cast<GLsizei>(l.height), upload_.pixelFormat, upload_.pixelType, bytes);
}

void GlTexture::Bind() {
  if (name_ == 0) {
    CreateStorage();
  } else {
    glBindTexture(GL_TEXTURE_2D, name_);
  }
  if (dirty_) SendLevels();
}

GlSampler GlSampler::Of(const std::array<std::uint32_t, kSamplerStateCount>& sampler, std::size_t levelCount) {
  // A single level uses no mip filter, so MinFilter gives GL_LINEAR or GL_NEAREST.
  const std::uint32_t mip = levelCount > 1 ? sampler[D3DSAMP_MIPFILTER] : D3DTEXF_NONE;
  return {sampler[D3DSAMP_ADDRESSU],  sampler[D3DSAMP_ADDRESSV], sampler[D3DSAMP_MINFILTER],
          sampler[D3DSAMP_MAGFILTER], mip,                       sampler[D3DSAMP_BORDERCOLOR]};
}

GLint GlSampler::WrapMode(std::uint32_t address, GlProfile profile) {
  const bool es = profile == GlProfile::kEs;
  switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    // ES 3.0 has no border: the edge texel is the nearest thing to it.
    case D3DTADDRESS_BORDER: return es ? GL_CLAMP_TO_EDGE : GL_CLAMP_TO_BORDER;
    // Mirror-once came with OpenGL 4.4, after 3.3 core and ES 3.0: mirrored repeat samples the
    // same within one mirror of the texture.
    case D3DTADDRESS_MIRRORONCE:
      return profile == GlProfile::kCompatibility ? GL_MIRROR_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
  }
}

void GlSampler::Send() const {
  const GlProfile profile = CurrentGlProfile();
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapMode(addressU, profile));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapMode(addressV, profile));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, Linear(magFilter) ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, MinFilter(minFilter, mipFilter));
  if (profile == GlProfile::kEs) return;  // no border colour to send
  float colour[4];
  ColourToFloats(border, colour);
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, colour);
}

void GlTexture::ApplySampler(const std::array<std::uint32_t, kSamplerStateCount>& sampler) {
  const GlSampler key = GlSampler::Of(sampler, levels_.size());
  // Sampler parameters belong to the texture object, so they are sent again only when this
  // texture's states differ. samplerKnown_ keeps the first call from matching the
  // default-constructed applied_.
  if (samplerKnown_ && key == applied_) return;
  key.Send();
  applied_ = key;
  samplerKnown_ = true;
}

GLuint GlTexture::Framebuffer() {
  // The framebuffer is created once and kept until the texture is destroyed.
  if (framebuffer_) return framebuffer_;
  if (name_ == 0) CreateStorage();
  GLint previous = 0;
  // The framebuffer binding in force is saved here and restored below, so asking for the
  // framebuffer does not change the current target.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name_, 0);
  if (device_->HasDepthBuffer()) {
    // The back buffer's depth buffer has the back buffer's size: a texture target gets its own.
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(levels_[0].width),
                          static_cast<GLsizei>(levels_[0].height));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  return framebuffer_;
}

}  // namespace platform::gfx
