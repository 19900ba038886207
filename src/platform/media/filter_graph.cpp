// The worker of a playing video: decode, wait for the frame's time, deliver; at the end post
// EC_COMPLETE and wait for a seek or a stop. The main thread only sets flags and joins.
#include "platform/media/filter_graph.h"

#include <algorithm>
#include <chrono>

namespace platform::media {
namespace {

// Longest single wait, so a clock set by hand is noticed soon.
constexpr std::int64_t kWaitSliceUs = 5000;

std::atomic<PlaybackClock> installedClock{nullptr};

std::int64_t Now() {
  if (const PlaybackClock clock = installedClock.load()) return clock();
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

// Every running graph, stopped by the destructor at process exit: a worker must not outlive
// the statics and the device objects it writes through.
struct RunningGraphs {
  std::mutex mutex;
  FilterGraph* first = nullptr;
  ~RunningGraphs();
};

RunningGraphs& Running() {
  static RunningGraphs graphs;
  return graphs;
}

}  // namespace

PlaybackClock SetPlaybackClock(PlaybackClock clock) { return installedClock.exchange(clock); }

RunningGraphs::~RunningGraphs() {
  for (;;) {
    FilterGraph* graph = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex);
      graph = first;
    }
    if (!graph) return;
    graph->Stop();
  }
}

HRESULT FilterGraph::Run() {
  if (!rendered_) return E_UNEXPECTED;
  if (worker_.joinable()) return S_OK;
  stopping_ = false;
  origin_ = Now();
  Enlist();
  worker_ = std::thread(&FilterGraph::Work, this);
  return S_OK;
}

HRESULT FilterGraph::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
  Leave();
  return S_OK;
}

HRESULT FilterGraph::GetEvent(long* code) {
  if (!code) return E_POINTER;
  if (!complete_.exchange(false)) return E_ABORT;
  *code = EC_COMPLETE;
  return S_OK;
}

HRESULT FilterGraph::SeekToStart() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    origin_ = Now();
    seeking_ = true;
  }
  wake_.notify_all();
  return S_OK;
}

void FilterGraph::Work() {
  bool ended = false;
  while (!stopping_) {
    if (seeking_.exchange(false)) {
      ended = !source_.Rewind();
      complete_ = ended;
      continue;
    }
    if (ended) {
      WaitForRequest();
      continue;
    }
    std::int64_t time = 0;
    if (!source_.ReadFrame(frame_.get(), &time)) {
      ended = true;
      complete_ = true;
      continue;
    }
    if (!WaitUntil(time)) continue;
    const MediaSample sample{frame_.get(), source_.FrameBytes(), time};
    renderer_->DoRenderSample(&sample);
  }
}

bool FilterGraph::WaitUntil(std::int64_t timeUs) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (stopping_ || seeking_) return false;
    const std::int64_t left = origin_ + timeUs - Now();
    if (left <= 0) return true;
    wake_.wait_for(lock, std::chrono::microseconds(std::min(left, kWaitSliceUs)));
  }
}

void FilterGraph::WaitForRequest() {
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || seeking_; });
}

void FilterGraph::Enlist() {
  RunningGraphs& running = Running();
  std::lock_guard<std::mutex> lock(running.mutex);
  next_ = running.first;
  if (next_) next_->previous_ = this;
  previous_ = nullptr;
  running.first = this;
  enlisted_ = true;
}

void FilterGraph::Leave() {
  if (!enlisted_) return;
  RunningGraphs& running = Running();
  std::lock_guard<std::mutex> lock(running.mutex);
  if (previous_) previous_->next_ = next_;
  if (next_) next_->previous_ = previous_;
  if (running.first == this) running.first = next_;
  previous_ = next_ = nullptr;
  enlisted_ = false;
}

}  // namespace platform::media
