// A playing video in the page: no worker thread, since the page's <video> element plays on its
// own. The game polls the graph's events every tick, and each poll hands the renderer the
// element's picture when it has moved on, so frames arrive on the game's thread between ticks.
#include "platform/media/filter_graph.h"

namespace platform::media {

HRESULT FilterGraph::Run() {
  if (!rendered_) return E_UNEXPECTED;
  stopping_ = false;
  // The page's graph has no clock of its own: origin_ keeps the time of the last picture handed
  // over instead.
  origin_ = -1;
  return S_OK;
}

HRESULT FilterGraph::Stop() {
  stopping_ = true;
  return S_OK;
}

HRESULT FilterGraph::GetEvent(long* code) {
  if (!code) return E_POINTER;
  if (!rendered_ || stopping_) return E_ABORT;
  std::int64_t time = 0;
  if (!source_.ReadFrame(frame_.get(), &time)) {
    *code = EC_COMPLETE;
    return S_OK;
  }
  if (time > origin_) {
    origin_ = time;
    const MediaSample sample{frame_.get(), source_.FrameBytes(), time};
    renderer_->DoRenderSample(&sample);
  }
  return E_ABORT;
}

HRESULT FilterGraph::SeekToStart() {
  source_.Rewind();
  origin_ = -1;
  return S_OK;
}

}  // namespace platform::media
