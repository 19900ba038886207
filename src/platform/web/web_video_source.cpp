// Videos in the page: the build converts each AVI into a WebM of the same name, which a <video>
// element of the page plays; each frame read is the element's current picture, drawn into a
// canvas and turned into the rows the renderer takes. The element keeps its own time, so a read
// gives a frame only once the picture has moved on.
#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/fs/file_bytes.h"
#include "platform/fs/path.h"
#include "platform/media/video_source.h"
#include "platform/media/webm_size.h"

namespace platform::media {
namespace {

// Starts a muted, inline <video> on the bytes of the file; returns its number on the page.
EM_JS(int, OpenPageVideo, (const std::uint8_t* bytes, int size), {
  const video = document.createElement('video');
  video.muted = true;
  video.playsInline = true;
  video.src = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'video/webm'}));
  Module.videos = Module.videos || [];
  Module.videos.push({video: video, canvas: document.createElement('canvas'), shown: -1});
  return Module.videos.length - 1;
});

EM_JS(void, PlayPageVideo, (int id), {
  const v = Module.videos[id].video;
  v.currentTime = 0;
  v.play().catch(function(e) { console.log('video: ' + e); });
});

EM_JS(void, ClosePageVideo, (int id), {
  const entry = Module.videos[id];
  entry.video.pause();
  URL.revokeObjectURL(entry.video.src);
  Module.videos[id] = null;
});

// The element's picture as BGR rows, top first, when it moved on since the last call; the
// picture's time in microseconds, -1 when there is no new picture, -2 once the video has ended.
EM_JS(double, ReadPageVideo, (int id, int width, int height, std::uint8_t* rows, int stride), {
  const entry = Module.videos[id];
  const v = entry.video;
  if (v.ended) return -2;
  if (v.readyState < 2 || v.currentTime === entry.shown) return -1;
  entry.shown = v.currentTime;
  entry.canvas.width = width;
  entry.canvas.height = height;
  const context = entry.canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(v, 0, 0, width, height);
  const rgba = context.getImageData(0, 0, width, height).data;
  for (let y = 0; y < height; ++y) {
    let out = rows + y * stride;
    for (let x = 0, i = y * width * 4; x < width; ++x, i += 4, out += 3) {
      HEAPU8[out] = rgba[i + 2];
      HEAPU8[out + 1] = rgba[i + 1];
      HEAPU8[out + 2] = rgba[i];
    }
  }
  return Math.round(v.currentTime * 1e6);
});

constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

std::string WebmPathOf(const char* path) {
  std::string resolved = ResolvePath(path);
  const std::size_t dot = resolved.find_last_of('.');
  const std::size_t slash = resolved.find_last_of('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) resolved.resize(dot);
  return resolved + ".webm";
}

}  // namespace

struct VideoSource::Impl {
  int page = -1;  // the <video> element's number
  VideoSize size;
  bool started = false;
  std::int64_t lastTimeUs = -1;  // no picture yet
};

VideoSource::VideoSource() : impl_(std::make_unique<Impl>()) {}

VideoSource::~VideoSource() {
  if (impl_->page >= 0) ClosePageVideo(impl_->page);
}

HRESULT VideoSource::Open(const char* path) {
  const std::string webm = WebmPathOf(path);
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(webm.c_str(), kMaxFileBytes, &bytes)) return VFW_E_NOT_FOUND;
  return OpenMemory(bytes.data(), bytes.size());
}

HRESULT VideoSource::OpenMemory(const std::uint8_t* data, std::size_t size) {
  if (!ReadWebmSize(data, size, &impl_->size)) return VFW_E_UNKNOWN_FILE_TYPE;
  impl_->page = OpenPageVideo(data, static_cast<int>(size));
  return S_OK;
}

HRESULT VideoSource::FindVideoStream() { return impl_->page >= 0 ? S_OK : VFW_E_UNSUPPORTED_STREAM; }

HRESULT VideoSource::StartDecoding() {
  if (impl_->page < 0) return VFW_E_UNSUPPORTED_STREAM;
  if (impl_->size.width > kMaxSide || impl_->size.height > kMaxSide) {
    Log("video: %d x %d frames are larger than any texture", impl_->size.width, impl_->size.height);
    return VFW_E_CANNOT_RENDER;
  }
  if (!impl_->started) PlayPageVideo(impl_->page);
  impl_->started = true;
  return S_OK;
}

MediaType VideoSource::OutputType() const {
  MediaType type;
  type.video = {impl_->size.width, -impl_->size.height, 24};
  return type;
}

std::size_t VideoSource::FrameBytes() const {
  const std::size_t stride = (static_cast<std::size_t>(impl_->size.width) * 3 + 3) & ~std::size_t{3};
  return stride * static_cast<std::size_t>(impl_->size.height);
}

// The element plays on its own clock: a read while its picture has not moved on gives the
// previous picture again with its time (-1 before the first), and false only at the end.
bool VideoSource::ReadFrame(std::uint8_t* rows, std::int64_t* timeUs) {
  if (!impl_->started) return false;
  const int stride = static_cast<int>(FrameBytes() / static_cast<std::size_t>(impl_->size.height));
  const double time = ReadPageVideo(impl_->page, impl_->size.width, impl_->size.height, rows, stride);
  if (time == -2) return false;
  if (time >= 0) impl_->lastTimeUs = std::max(impl_->lastTimeUs, static_cast<std::int64_t>(time));
  *timeUs = impl_->lastTimeUs;
  return true;
}

bool VideoSource::Rewind() {
  if (!impl_->started) return false;
  PlayPageVideo(impl_->page);
  impl_->lastTimeUs = -1;
  return true;
}

}  // namespace platform::media
