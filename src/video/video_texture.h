// Video files played into a texture: the entry the Direct3D 9 texture loader calls for ".avi",
// and the class-wide table of 6 playing videos that loops and releases them. Videos beyond the
// six play all the same, unlooped, until the process exits.
#pragma once
#include <memory>

#include "platform/gfx/device.h"
#include "platform/media/filter_graph.h"
#include "video/texture_renderer.h"

class CVideoTexture {
 public:
  static constexpr int kMaxVideos = 6;

  // Takes the first free table slot. With all 6 taken the video is kept outside the table:
  // UpdateAll and ReleaseAll never see it, and the process exit stops and frees it.
  CVideoTexture();
  // Cleans up and leaves the table (or the videos outside it).
  ~CVideoTexture();
  CVideoTexture(const CVideoTexture&) = delete;
  CVideoTexture& operator=(const CVideoTexture&) = delete;

  // Builds the graph for the UTF-8 file name, creates the texture into *textureSlot on the device
  // and starts playing. Every failure is shown with ShowVideoError and returned.
  HRESULT Open(const char* name, platform::gfx::Texture** textureSlot, platform::gfx::Device* device);
  // Handles one pending event: at the end of the video, playback starts again at its beginning.
  void CheckStatus();
  // Stops playback (the worker is joined) and releases the graph and the renderer.
  void Cleanup();

  // CheckStatus on every registered video, once per tick: this is what makes videos loop.
  static void UpdateAll();
  // Cleanup and delete every registered video; the table is empty afterwards.
  static void ReleaseAll();
  // The registered video in table slot index, or none.
  static CVideoTexture* Get(int index);

  int GetIndex() const { return index_; }

 private:
  std::unique_ptr<platform::media::FilterGraph> graph_;
  std::unique_ptr<CTextureRenderer> renderer_;
  int index_ = -1;
  // The videos outside the table, linked through themselves.
  CVideoTexture* previousUnlisted_ = nullptr;
  CVideoTexture* nextUnlisted_ = nullptr;

  static CVideoTexture* table_[kMaxVideos];
};

// Where LoadVideoTexture takes the device when its caller gives none. The render layer installs
// its Direct3D 9 device accessor at start-up (this layer sits below it).
using VideoDeviceGetter = platform::gfx::Device* (*)();
// Installs the getter (null: none, and such calls fail) and returns the previous one.
VideoDeviceGetter SetVideoDeviceGetter(VideoDeviceGetter getter);

// Opens the video name (UTF-8) and plays it into *texture, created on the device (without one,
// on the installed getter's). 0 on success; E_FAIL when the name is empty, there is no device or
// the video cannot be opened (its box has then been shown, and nothing of it stays registered
// or running).
HRESULT LoadVideoTexture(const char* name, platform::gfx::Texture** texture, platform::gfx::Device* device = nullptr);
