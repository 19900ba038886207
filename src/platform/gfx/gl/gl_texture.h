// Textures and surfaces of the OpenGL device. A texture's levels live in CPU memory in the
// texture's own format; the drawing thread sends changed levels when it binds the texture, so a
// texture may be locked and written from another thread. Render-target textures are drawn into
// through a framebuffer object.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/gl/gl_formats.h"
#include "platform/gl/gl_api.h"

namespace platform::gfx {

class GlDevice;
class GlTexture;

// How a texture is sampled, as a texture's own OpenGL parameters.
struct GlSampler {
  std::uint32_t addressU = 0, addressV = 0, minFilter = 0, magFilter = 0, mipFilter = 0, border = 0;
  bool operator==(const GlSampler&) const = default;

  // A stage's sampler states for a texture of `levelCount` levels (one level has no mip filter).
  static GlSampler Of(const std::array<std::uint32_t, kSamplerStateCount>& sampler, std::size_t levelCount);
  // Sends them to the bound texture.
  void Send() const;
  // The wrap mode of an address mode on the current context's profile.
  static GLint WrapMode(std::uint32_t address, GlProfile profile);
};

// A texture level, or the device's back buffer. Its references count on its owner.
class GlSurface final : public Surface {
 public:
  explicit GlSurface(GlDevice* device);                  // the back buffer
  GlSurface(GlTexture* texture, std::uint32_t level);  // a texture level
  ~GlSurface() override = default;

  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  HRESULT GetDesc(D3DSURFACE_DESC* desc) override;
  HRESULT LockRect(D3DLOCKED_RECT* locked, const platform::Rect* rect, std::uint32_t flags) override;
  HRESULT UnlockRect() override;

  GlTexture* OwnerTexture() const { return texture_; }

 private:
  GlDevice* device_ = nullptr;
  GlTexture* texture_ = nullptr;
  std::uint32_t level_ = 0;
  std::vector<std::uint8_t> pixels_;  // back buffer read back by LockRect
  bool locked_ = false;
};

class GlTexture final : public Texture {
 public:
  // Null when the memory cannot be had.
  static GlTexture* Create(GlDevice* device, std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                           std::uint32_t usage, const GlTextureFormat& format, D3DPOOL pool);

  std::uint32_t GetLevelCount() override { return static_cast<std::uint32_t>(levels_.size()); }
  HRESULT GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc) override;
  HRESULT GetSurfaceLevel(std::uint32_t level, Surface** surface) override;
  HRESULT LockRect(std::uint32_t level, D3DLOCKED_RECT* locked, const platform::Rect* rect,
                   std::uint32_t flags) override;
  HRESULT UnlockRect(std::uint32_t level) override;

  bool IsRenderTarget() const { return usage_ & D3DUSAGE_RENDERTARGET; }
  // Drawing thread: creates the OpenGL texture, sends changed levels and binds it.
  void Bind();
  // Drawing thread: makes the bound texture sample as the stage's sampler states say.
  void ApplySampler(const std::array<std::uint32_t, kSamplerStateCount>& sampler);
  // Drawing thread: the framebuffer that draws into level 0 of a render-target texture.
  GLuint Framebuffer();

 private:
  struct Level {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t pitch;
    std::unique_ptr<std::uint8_t[]> bits;  // render targets: filled only when read back
  };

  GlTexture(GlDevice* device, std::uint32_t usage, const GlTextureFormat& format, D3DPOOL pool);
  ~GlTexture() override;
  bool AllocateLevels(std::uint32_t width, std::uint32_t height, std::uint32_t count);
  bool AllocateBits(Level& level);
  void CreateStorage();
  void SendLevels();
  void SendLevel(std::size_t index);

  GlDevice* device_;
  std::uint32_t usage_;
  const GlTextureFormat& format_;
  GlTextureUpload upload_{};  // how levels go to OpenGL on the context's profile
  std::unique_ptr<std::uint8_t[]> converted_;  // a level rearranged for OpenGL, level 0's size
  D3DPOOL pool_;
  std::vector<Level> levels_;
  std::vector<std::unique_ptr<GlSurface>> surfaces_;
  std::mutex mutex_;  // held from LockRect to UnlockRect
  std::atomic<bool> locked_{false};
  std::atomic<bool> dirty_{false};
  std::uint32_t lockFlags_ = 0;
  GLuint name_ = 0;
  GLuint framebuffer_ = 0;
  GLuint depth_ = 0;
  GlSampler applied_;
  bool samplerKnown_ = false;
};

}  // namespace platform::gfx
