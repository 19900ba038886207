// The platform's filter graph at process exit: a graph nobody stopped is stopped, its worker
// joined, before the statics of the program go away, so its renderer never runs on a half-torn
// process.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/filter_graph.h"
#include "support/test_videos.h"

namespace {

using platform::media::MediaSample;
using platform::media::MediaType;

// A static made before the graph runs, so the exit destroys it after the graph's own statics.
struct Sentinel {
  std::atomic<bool> alive{true};
  ~Sentinel() {
    alive = false;
    // Room for a worker still running to deliver a sample and be caught.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
};

Sentinel& TheSentinel() {
  static Sentinel sentinel;
  return sentinel;
}

// Accepts everything; a sample after the sentinel is gone ends the process with status 3.
class SentinelRenderer : public platform::media::VideoRenderer {
 public:
  HRESULT CheckMediaType(const MediaType*) override { return S_OK; }
  HRESULT SetMediaType(const MediaType*) override { return S_OK; }
  HRESULT DoRenderSample(const MediaSample*) override {
    if (!TheSentinel().alive) std::_Exit(3);
    return S_OK;
  }
};

// Video time runs a thousand times faster than the steady clock: frames follow each other as
// fast as they decode.
std::int64_t FastClock() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count() * 1000;
}

}  // namespace

TEST(FilterGraphDeathTest, AGraphStillRunningAtExitIsStoppedBeforeTheStaticsGo) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = test_videos::WriteSolidColours("many_frames.avi", 16, 16, 25,
                                                          std::vector<std::uint32_t>(2000, 0x808080));
  ASSERT_FALSE(path.empty());
  EXPECT_EXIT(
      {
        TheSentinel();
        platform::media::SetPlaybackClock(&FastClock);
        static auto* renderer = new SentinelRenderer();
        static auto* graph = new platform::media::FilterGraph();
        if (FAILED(graph->AddFilter(renderer)) || FAILED(graph->AddSourceFilter(path.c_str())) ||
            FAILED(graph->FindOutputPin()) || FAILED(graph->Render()) || FAILED(graph->Run())) {
          std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
