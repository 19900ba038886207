// Video: one 640 x 480 frame decoded and copied into the video texture as the worker does it
// (FFmpeg decode, conversion to 24-bit rows, the renderer's lock and copy), beside FFmpeg's decode
// of the same frame alone, and the copy alone.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/bench_game.h"
#include "platform/gfx/release_and_clear.h"
#include "platform/media/video_source.h"
#include "platform/media/video_writer.h"
#include "render/device/renderer_dx9.h"
#include "video/frame_copy.h"
#include "video/texture_renderer.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// Frame count of the test video, also passed to Open beside the size.
constexpr int kFrames = 30;

// A second of moving gradients with fine noise, written once per run.
const std::string& TestVideo() {
  // The lambda runs once, on the first call, and its path is cached for the process.
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "tarkvane_bench_640x480.avi").string();
    platform::media::VideoWriter writer;
    writer.Open(file.c_str(), kWidth, kHeight, kFrames, 4);
    // One frame of 24-bit rows, reused for every frame.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(kWidth) * kHeight * 3);
    std::uint32_t noise = 12345;
    for (int f = 0; f < kFrames; ++f) {
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          // The same fixed-seed linear congruential step as the picture benchmarks, so the video
          // is identical on every run.
          noise = noise * 1664525u + 1013904223u;
          std::uint8_t* p = &rows[(static_cast<std::size_t>(y) * kWidth + x) * 3];
          // The f terms shift each gradient per frame so consecutive frames differ; the casts wrap
          // modulo 256.
          p[0] = static_cast<std::uint8_t>(x / 3 + f * 4 + (noise >> 29));
          p[1] = static_cast<std::uint8_t>(y / 2 + f * 2);
          p[2] = static_cast<std::uint8_t>((x + y + f * 8) / 5);
        }
      }
      // Row stride 640 x 3 = 1920 bytes.
      writer.AddFrame(rows.data(), kWidth * 3);
    }
    writer.Close();
    return file;
  }();
  return path;
}

void BM_VideoDecodeAndCopyToTexture_640x480(benchmark::State& state) {
  if (!StartBenchGame()) return state.SkipWithError("no OpenGL device");
  platform::media::VideoSource source;
  // Short-circuit order: decoding starts only after the file and a video stream are found.
  if (FAILED(source.Open(TestVideo().c_str())) || FAILED(source.FindVideoStream()) ||
      FAILED(source.StartDecoding())) {
    return state.SkipWithError("the video does not open");
  }
  platform::gfx::Texture* texture = nullptr;
  HRESULT hr = S_OK;
  CTextureRenderer renderer(&hr, &texture, GetDeviceDX9());
  const platform::media::MediaType type = source.OutputType();
  // The texture is set up from the source's output type before any sample arrives.
  if (FAILED(renderer.SetMediaType(&type))) return state.SkipWithError("no texture");
  // One frame plus kPadding extra bytes.
  std::vector<std::uint8_t> frame(source.FrameBytes() + platform::media::VideoSource::kPadding);
  for (auto _ : state) {
    std::int64_t time = 0;
    // At the end of the stream, rewind and read the first frame, so every iteration decodes
    // exactly one frame: after frame 30 comes frame 1.
    if (!source.ReadFrame(frame.data(), &time)) {
      source.Rewind();
      source.ReadFrame(frame.data(), &time);
    }
    const platform::media::MediaSample sample{frame.data(), source.FrameBytes(), time};
    // Conversion, lock and copy happen inside DoRenderSample; its result is kept from being
    // optimised away.
    benchmark::DoNotOptimize(renderer.DoRenderSample(&sample));
  }
  ReleaseAndClear(texture);
}
BENCHMARK(BM_VideoDecodeAndCopyToTexture_640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

// FFmpeg alone: demux and decode to its own planar frame, nothing converted or copied.
void BM_VideoDecodeAloneFfmpeg_640x480(benchmark::State& state) {
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, TestVideo().c_str(), nullptr, nullptr) < 0) return state.SkipWithError("no file");
  avformat_find_stream_info(format, nullptr);
  const AVCodec* codec = nullptr;
  const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  AVCodecContext* decoder = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(decoder, format->streams[stream]->codecpar);
  // A single decoding thread, so the decode runs on one thread only.
  decoder->thread_count = 1;
  avcodec_open2(decoder, codec, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  for (auto _ : state) {
    // Receive returns nonzero until the decoder has a frame, so packets are fed until one comes
    // out. Reaching the end of the file seeks to the start and flushes the decoder, so each
    // iteration ends with exactly one frame.
    while (avcodec_receive_frame(decoder, frame) != 0) {
      if (av_read_frame(format, packet) < 0) {
        av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(decoder);
        continue;
      }
      // Packets of other streams are dropped, and each packet is unreferenced so the same packet
      // can be reused.
      if (packet->stream_index == stream) avcodec_send_packet(decoder, packet);
      av_packet_unref(packet);
    }
    benchmark::DoNotOptimize(frame->data[0]);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
}
BENCHMARK(BM_VideoDecodeAloneFfmpeg_640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

// The group-of-four copy alone, from 24-bit rows into X8R8G8B8 memory.
void BM_VideoCopyX8R8G8B8_640x480(benchmark::State& state) {
  // Source rows are 640 x 3 = 1920 bytes and destination rows 640 x 4 = 2560 bytes.
  const int pitch = kWidth * 3;
  // Filled with a single byte value; only the copy is timed.
  std::vector<std::uint8_t> source(static_cast<std::size_t>(pitch) * kHeight, 0x5A);
  std::vector<std::uint8_t> dest(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (auto _ : state) {
    CopyFrameToX8R8G8B8(source.data(), kWidth, kHeight, pitch, dest.data(), kWidth * 4);
    benchmark::DoNotOptimize(dest.data());
  }
}
BENCHMARK(BM_VideoCopyX8R8G8B8_640x480)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
