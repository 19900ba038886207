// Building a video's graph, the same with the desktop's decoding worker and the page's <video>:
// the renderer, the source, its video stream, and the renderer connected to the stream's format.
#include "platform/media/filter_graph.h"

#include <new>

namespace platform::media {

FilterGraph::FilterGraph() = default;

FilterGraph::~FilterGraph() { Stop(); }

HRESULT FilterGraph::AddFilter(VideoRenderer* renderer) {
  if (!renderer) return E_POINTER;
  if (renderer_) return E_UNEXPECTED;
  renderer_ = renderer;
  return S_OK;
}

HRESULT FilterGraph::AddSourceFilter(const char* path) {
  if (!path) return E_POINTER;
  return source_.Open(path);
}

HRESULT FilterGraph::FindOutputPin() { return source_.FindVideoStream(); }

HRESULT FilterGraph::Render() {
  if (!renderer_) return E_UNEXPECTED;
  const HRESULT started = source_.StartDecoding();
  if (FAILED(started)) return started;
  const MediaType type = source_.OutputType();
  if (FAILED(renderer_->CheckMediaType(&type))) return VFW_E_CANNOT_RENDER;
  const HRESULT set = renderer_->SetMediaType(&type);
  if (FAILED(set)) return set;
  frame_.reset(new (std::nothrow) std::uint8_t[source_.FrameBytes() + VideoSource::kPadding]);
  if (!frame_) return E_OUTOFMEMORY;
  rendered_ = true;
  return S_OK;
}

}  // namespace platform::media
