// Building, looping and releasing the videos that play into textures.
#include "video/video_texture.h"

#include "platform/gfx/release_and_clear.h"
#include "platform/media/media_types.h"
#include "video/video_error.h"

using platform::media::FilterGraph;

CVideoTexture* CVideoTexture::table_[kMaxVideos] = {};

namespace {

VideoDeviceGetter deviceGetter = nullptr;

// The videos that found the table full. Nothing else ends them, so the exit does: each is
// stopped (its worker joined) and freed with its renderer and texture reference.
struct UnlistedVideos {
  CVideoTexture* first = nullptr;
  ~UnlistedVideos() {
    while (first) delete first;  // each unlinks itself
  }
};

UnlistedVideos& Unlisted() {
  static UnlistedVideos videos;
  return videos;
}

constexpr const char* kNotFoundText =
    "Could not add source filter to graph!  (hr==VFW_E_NOT_FOUND)\r\n\r\n"
    "This sample reads a media file from your windows directory.\r\n"
    "This file is missing from this machine.";

// Shows the step's box when it failed; passes the result on.
HRESULT Reported(HRESULT hr, const char* format) {
  if (FAILED(hr)) ShowVideoError(format, static_cast<unsigned>(hr));
  return hr;
}

HRESULT ReportedSource(HRESULT hr) {
  if (hr == platform::media::VFW_E_NOT_FOUND) {
    ShowVideoError("%s", kNotFoundText);
    return hr;
  }
  return Reported(hr, "Could not add source filter to graph!  hr=0x%x");
}

}  // namespace

CVideoTexture::CVideoTexture() {
  for (int i = 0; i < kMaxVideos; ++i) {
    if (table_[i]) continue;
    table_[i] = this;
    index_ = i;
    return;
  }
  UnlistedVideos& unlisted = Unlisted();
  nextUnlisted_ = unlisted.first;
  if (nextUnlisted_) nextUnlisted_->previousUnlisted_ = this;
  unlisted.first = this;
}

CVideoTexture::~CVideoTexture() {
  Cleanup();
  if (index_ >= 0) {
    table_[index_] = nullptr;
    return;
  }
  if (previousUnlisted_) previousUnlisted_->nextUnlisted_ = nextUnlisted_;
  if (nextUnlisted_) nextUnlisted_->previousUnlisted_ = previousUnlisted_;
  UnlistedVideos& unlisted = Unlisted();
  if (unlisted.first == this) unlisted.first = nextUnlisted_;
}

CVideoTexture* CVideoTexture::Get(int index) { return index >= 0 && index < kMaxVideos ? table_[index] : nullptr; }

HRESULT CVideoTexture::Open(const char* name, platform::gfx::Texture** textureSlot, platform::gfx::Device* device) {
  graph_ = std::make_unique<FilterGraph>();
  HRESULT hr = S_OK;
  renderer_ = std::make_unique<CTextureRenderer>(&hr, textureSlot, device);
  if (FAILED(hr)) {
    renderer_.reset();
    ShowVideoError("Could not create texture renderer object!  hr=0x%x", static_cast<unsigned>(hr));
    return E_FAIL;
  }
  hr = Reported(graph_->AddFilter(renderer_.get()), "Could not add renderer filter to graph!  hr=0x%x");
  if (SUCCEEDED(hr)) hr = ReportedSource(graph_->AddSourceFilter(name));
  if (SUCCEEDED(hr)) hr = Reported(graph_->FindOutputPin(), "Could not find output pin!  hr=0x%x");
  if (SUCCEEDED(hr)) hr = Reported(graph_->Render(), "Could not render source output pin!  hr=0x%x");
  if (SUCCEEDED(hr)) hr = Reported(graph_->Run(), "Could not run the DirectShow graph!  hr=0x%x");
  return hr;
}

void CVideoTexture::CheckStatus() {
  if (!graph_) return;
  long code = 0;
  if (FAILED(graph_->GetEvent(&code))) return;
  if (code == platform::media::EC_COMPLETE) graph_->SeekToStart();
}

// The graph goes first: its worker must be joined before the renderer it calls is deleted.
void CVideoTexture::Cleanup() {
  if (graph_) graph_->Stop();
  graph_.reset();
  renderer_.reset();
}

void CVideoTexture::UpdateAll() {
  for (CVideoTexture* video : table_) {
    if (video) video->CheckStatus();
  }
}

void CVideoTexture::ReleaseAll() {
  for (CVideoTexture*& video : table_) {
    delete video;  // leaves its slot itself
    video = nullptr;
  }
}

VideoDeviceGetter SetVideoDeviceGetter(VideoDeviceGetter getter) {
  const VideoDeviceGetter previous = deviceGetter;
  deviceGetter = getter;
  return previous;
}

HRESULT LoadVideoTexture(const char* name, platform::gfx::Texture** texture, platform::gfx::Device* device) {
  if (!name || !*name || !texture) return E_FAIL;
  if (!device && deviceGetter) device = deviceGetter();
  if (!device) return E_FAIL;
  auto* video = new CVideoTexture();
  platform::gfx::Texture* const before = *texture;
  if (SUCCEEDED(video->Open(name, texture, device))) return S_OK;
  delete video;
  // A texture made before a later step failed goes too: the caller is left as it was.
  if (*texture != before) ReleaseAndClear(*texture);
  return E_FAIL;
}
