// Fuzz target for the video source of textures that play a video: an AVI in memory is opened,
// its video stream picked and a few frames decoded and converted, then once more from the start,
// as the graph's worker does. The source bounds each step's time itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "platform/core/log.h"
#include "platform/media/video_source.h"

namespace {

constexpr int kFrames = 4;

void ReadFrames(platform::media::VideoSource& source, std::uint8_t* rows) {
  std::int64_t timeUs = 0;
  for (int i = 0; i < kFrames && source.ReadFrame(rows, &timeUs); ++i) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Refusals are the expected outcome for most inputs: their lines would drown the fuzzer's.
  platform::SetLogSink([](const char*) {});
  platform::media::VideoSource source;
  if (FAILED(source.OpenMemory(data, size)) || FAILED(source.FindVideoStream()) || FAILED(source.StartDecoding())) {
    return 0;
  }
  const std::size_t bytes = source.FrameBytes() + platform::media::VideoSource::kPadding;
  const std::unique_ptr<std::uint8_t[]> rows(new (std::nothrow) std::uint8_t[bytes]);
  if (!rows) return 0;
  ReadFrames(source, rows.get());
  if (source.Rewind()) ReadFrames(source, rows.get());
  return 0;
}
