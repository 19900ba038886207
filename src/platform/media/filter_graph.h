// A playing video: the file's source, the one renderer it feeds and the worker thread that
// decodes each frame and hands it to the renderer at the frame's own time. Control (run, stop),
// position (back to the start) and events (the end of the stream) are operations of this one
// object. A graph still running when the process exits is stopped first, before anything it
// renders into goes away.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/media/video_renderer.h"
#include "platform/media/video_source.h"

namespace platform::media {

// Microseconds from any origin. Tests install their own to step playback by hand.
using PlaybackClock = std::int64_t (*)();
// Replaces the clock of every graph (null: the steady clock) and returns the previous one.
PlaybackClock SetPlaybackClock(PlaybackClock clock);

class FilterGraph {
 public:
  FilterGraph();
  // Stops the worker.
  ~FilterGraph();
  FilterGraph(const FilterGraph&) = delete;
  FilterGraph& operator=(const FilterGraph&) = delete;

  // The renderer (not owned; it must outlive the graph's running).
  HRESULT AddFilter(VideoRenderer* renderer);
  // Opens the file: VFW_E_NOT_FOUND when it is missing, another failure when it is no video file.
  HRESULT AddSourceFilter(const char* path);
  // Picks the source's video stream.
  HRESULT FindOutputPin();
  // Starts decoding and connects the renderer: CheckMediaType, then SetMediaType.
  HRESULT Render();
  // Starts the worker; frames are timed from here.
  HRESULT Run();
  // Ends and joins the worker. The renderer gets no sample afterwards.
  HRESULT Stop();
  // Time-out 0: the next event code, or E_ABORT when none is waiting.
  HRESULT GetEvent(long* code);
  // Playback goes on from the first frame, timed from this call.
  HRESULT SeekToStart();

 private:
  void Work();
  // Waits until the frame time, counted from the origin; false when a stop or a seek interrupts.
  bool WaitUntil(std::int64_t timeUs);
  void WaitForRequest();
  void Enlist();
  void Leave();

  VideoSource source_;
  VideoRenderer* renderer_ = nullptr;
  std::unique_ptr<std::uint8_t[]> frame_;
  bool rendered_ = false;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  // When frame time 0 is (set by Run and SeekToStart, under the mutex).
  std::int64_t origin_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> seeking_{false};
  std::atomic<bool> complete_{false};
  // The running graphs, linked through themselves, stopped at process exit.
  FilterGraph* previous_ = nullptr;
  FilterGraph* next_ = nullptr;
  bool enlisted_ = false;
};

}  // namespace platform::media
