// The renderer end of a video's graph: accepts 24-bit RGB video only, creates the texture for
// the connected size on the device, and copies every frame into it on the graph's worker
// thread. A class-wide table of 16 renderers.
#pragma once
#include <cstdint>

#include "platform/gfx/device.h"
#include "platform/media/video_renderer.h"

class CTextureRenderer : public platform::media::VideoRenderer {
 public:
  static constexpr int kMaxRenderers = 16;

  // The texture is created into *textureSlot on the device when the graph connects. Takes the
  // first free table slot (none when all 16 are taken). *result becomes 0.
  CTextureRenderer(HRESULT* result, platform::gfx::Texture** textureSlot, platform::gfx::Device* device);
  // Releases its own texture reference and leaves the table.
  ~CTextureRenderer() override;
  CTextureRenderer(const CTextureRenderer&) = delete;
  CTextureRenderer& operator=(const CTextureRenderer&) = delete;

  // E_POINTER without a type, E_INVALIDARG without a video-info format, 0 for 24-bit RGB video,
  // E_FAIL for anything else.
  HRESULT CheckMediaType(const platform::media::MediaType* type) override;
  // Creates the texture, in place of one an earlier call made: the video's size (powers of two
  // where the device demands them), X8R8G8B8, dynamic where offered. VFW_E_TYPE_NOT_ACCEPTED
  // when the device gives a format other than X8R8G8B8 or A1R5G5B5.
  HRESULT SetMediaType(const platform::media::MediaType* type) override;
  // Copies the sample's rows into the top-left video-sized part of the texture.
  HRESULT DoRenderSample(const platform::media::MediaSample* sample) override;

  // The registered renderer in table slot index, or none.
  static CTextureRenderer* Get(int index);

  std::int32_t GetIndex() const { return index_; }
  D3DFORMAT GetTextureFormat() const { return textureFormat_; }
  bool IsDynamic() const { return dynamic_; }
  std::int32_t GetVideoWidth() const { return videoWidth_; }
  std::int32_t GetVideoHeight() const { return videoHeight_; }
  std::int32_t GetVideoPitch() const { return videoPitch_; }

 private:
  void DropTexture();
  HRESULT CreateTexture(std::uint32_t width, std::uint32_t height);
  HRESULT LearnFormat();

  platform::gfx::Texture** textureSlot_;
  D3DFORMAT textureFormat_ = 0;
  std::int32_t index_ = -1;
  bool dynamic_ = false;
  std::int32_t videoWidth_ = 0;
  std::int32_t videoHeight_ = 0;
  std::int32_t videoPitch_ = 0;
  // The renderer's own reference: frames go on arriving whatever the slot's owner releases.
  platform::gfx::Texture* texture_ = nullptr;
  platform::gfx::Device* device_;

  static CTextureRenderer* table_[kMaxRenderers];
};
