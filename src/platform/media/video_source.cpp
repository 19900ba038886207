// The FFmpeg side of video playback: container, decoder and colour conversion, with every size
// and count the file gives checked before it is used.
#include "platform/media/video_source.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/fs/path.h"

namespace platform::media {
namespace {

// Broken packets in a row after which the stream counts as ended.
constexpr int kMaxDecodeErrors = 64;
constexpr AVRational kMicroseconds{1, 1000000};
constexpr int kIoBufferSize = 16384;

// The codecs the engine's videos are made with: MPEG-4 Part 2 (what its own video writer
// makes), Motion JPEG and uncompressed frames. FFmpeg opens no other decoder for an AVI, not
// even to probe the file; kPlayedDecoders names the same ones for its own whitelist.
constexpr AVCodecID kPlayedCodecs[] = {AV_CODEC_ID_MPEG4, AV_CODEC_ID_MJPEG, AV_CODEC_ID_RAWVIDEO};
constexpr const char* kPlayedDecoders = "mpeg4,mjpeg,rawvideo";

bool IsPlayed(AVCodecID id) {
  return std::find(std::begin(kPlayedCodecs), std::end(kPlayedCodecs), id) != std::end(kPlayedCodecs);
}

bool SizeAcceptable(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= VideoSource::kMaxSide && height <= VideoSource::kMaxSide;
}

// A negative declared height only means rows bottom first.
bool DeclaredSizeAcceptable(int width, int height) { return SizeAcceptable(width, std::abs(std::int64_t{height})); }

std::int64_t SteadyMicroseconds() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

// Reads an AVI held in memory for FFmpeg's I/O layer.
struct MemoryReader {
  const std::uint8_t* data = nullptr;
  std::int64_t size = 0;
  std::int64_t position = 0;

  static int Read(void* opaque, std::uint8_t* buffer, int wanted) {
    auto& reader = *static_cast<MemoryReader*>(opaque);
    const std::int64_t count = std::min<std::int64_t>(wanted, reader.size - reader.position);
    if (count <= 0) return AVERROR_EOF;
    std::memcpy(buffer, reader.data + reader.position, static_cast<std::size_t>(count));
    reader.position += count;
    return static_cast<int>(count);
  }

  static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
    auto& reader = *static_cast<MemoryReader*>(opaque);
    if (whence & AVSEEK_SIZE) return reader.size;
    const int from = whence & ~AVSEEK_FORCE;
    const std::int64_t base = from == SEEK_CUR ? reader.position : from == SEEK_END ? reader.size : 0;
    if (from != SEEK_SET && from != SEEK_CUR && from != SEEK_END) return AVERROR(EINVAL);
    if (offset < -base || offset > reader.size - base) return AVERROR(EINVAL);
    reader.position = base + offset;
    return reader.position;
  }
};

}  // namespace

struct VideoSource::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* decoder = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  AVIOContext* memory = nullptr;
  MemoryReader reader;
  std::string path;
  int stream = -1;
  int width = 0;
  int height = 0;
  int pitch = 0;
  bool pending = false;   // the frame decoded ahead has not been read yet
  bool draining = false;  // the demuxer is exhausted, the decoder gives back what it holds
  std::int64_t firstTimestamp = AV_NOPTS_VALUE;
  std::int64_t lastTimeUs = 0;
  std::int64_t frameDurationUs = 0;
  // When the step under way (opening, one frame, a seek) is given up.
  std::int64_t deadlineUs = 0;

  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    if (memory) av_freep(&memory->buffer);
    avio_context_free(&memory);
  }

  // Logs why the video cannot play, or stops playing, and passes hr on.
  __attribute__((format(printf, 3, 4))) HRESULT Refuse(HRESULT hr, const char* format, ...) const {
    char why[256];
    va_list args;
    va_start(args, format);
    FormatInto(why, format, args);
    va_end(args);
    platform::Log("video %s: %s", path.c_str(), why);
    return hr;
  }

  void StartBudget() { deadlineUs = SteadyMicroseconds() + kDecodeBudgetUs; }
  bool OverBudget() const { return SteadyMicroseconds() > deadlineUs; }
  // FFmpeg asks between reads and while probing: a step over its budget ends there.
  static int Interrupted(void* opaque) { return static_cast<const Impl*>(opaque)->OverBudget(); }

  // Reads the container's headers, through memory when set, else from url.
  HRESULT OpenContainer(const char* url) {
    av_log_set_level(AV_LOG_QUIET);
    format = avformat_alloc_context();
    if (!format) return E_OUTOFMEMORY;
    format->interrupt_callback = {&Impl::Interrupted, this};
    format->pb = memory;
    // Only local files and only AVI: a file posing as a playlist never reaches other files.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "avi", 0);
    av_dict_set(&options, "codec_whitelist", kPlayedDecoders, 0);
    StartBudget();
    const int opened = avformat_open_input(&format, url, nullptr, &options);  // frees format on failure
    av_dict_free(&options);
    if (opened >= 0) return S_OK;
    if (OverBudget()) return Refuse(VFW_E_UNKNOWN_FILE_TYPE, "the headers take longer than %d ms to read", BudgetMs());
    return Refuse(VFW_E_UNKNOWN_FILE_TYPE, "not an AVI file");
  }

  // Checked before any decoder opens: FFmpeg sizes a decoder's buffers from the declared frame.
  HRESULT CheckStream(const AVCodecParameters& codec) const {
    if (!IsPlayed(codec.codec_id)) {
      return Refuse(VFW_E_CANNOT_RENDER, "the codec %s is not one videos are played with",
                    avcodec_get_name(codec.codec_id));
    }
    if (!DeclaredSizeAcceptable(codec.width, codec.height)) {
      return Refuse(VFW_E_CANNOT_RENDER, "the declared frame of %dx%d is outside 1 to %d pixels a side", codec.width,
                    codec.height, kMaxSide);
    }
    return S_OK;
  }

  static int BudgetMs() { return static_cast<int>(kDecodeBudgetUs / 1000); }

  // Sends the next packet of the video stream, or enters draining at the end of the file.
  bool SendNextPacket() {
    for (;;) {
      if (av_read_frame(format, packet) < 0) {
        if (draining) return false;
        draining = true;
        return avcodec_send_packet(decoder, nullptr) >= 0;
      }
      if (packet->stream_index != stream) {
        av_packet_unref(packet);
        continue;
      }
      const int sent = avcodec_send_packet(decoder, packet);
      av_packet_unref(packet);
      return sent >= 0;
    }
  }

  // The next frame, within one budget; false at the end, after broken packets or over budget.
  bool DecodeNext() {
    StartBudget();
    for (int errors = 0; errors < kMaxDecodeErrors && !OverBudget();) {
      const int received = avcodec_receive_frame(decoder, frame);
      if (received == 0) return true;
      if (received == AVERROR_EOF) return false;
      if (received != AVERROR(EAGAIN) || !SendNextPacket()) ++errors;
    }
    return false;
  }

  bool Convert(std::uint8_t* rows) {
    if (!SizeAcceptable(frame->width, frame->height)) return false;
    scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                  width, height, AV_PIX_FMT_BGR24, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return false;
    std::uint8_t* planes[4] = {rows, nullptr, nullptr, nullptr};
    const int lines[4] = {pitch, 0, 0, 0};
    return sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, lines) == height;
  }

  // Presentation time from the stream's first timestamp; frames without one follow the last.
  std::int64_t FrameTime() {
    const std::int64_t timestamp = frame->best_effort_timestamp;
    std::int64_t time = lastTimeUs + frameDurationUs;
    if (timestamp != AV_NOPTS_VALUE) {
      if (firstTimestamp == AV_NOPTS_VALUE) firstTimestamp = timestamp;
      time = av_rescale_q(timestamp - firstTimestamp, format->streams[stream]->time_base, kMicroseconds);
    }
    lastTimeUs = std::max(time, lastTimeUs);
    return lastTimeUs;
  }
};

VideoSource::VideoSource() : impl_(std::make_unique<Impl>()) {}

VideoSource::~VideoSource() = default;

HRESULT VideoSource::Open(const char* path) {
  Impl& s = *impl_;
  if (s.format) return E_UNEXPECTED;
  s.path = platform::ResolvePath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(s.path, ec)) return VFW_E_NOT_FOUND;
  return s.OpenContainer(("file:" + s.path).c_str());
}

HRESULT VideoSource::OpenMemory(const std::uint8_t* data, std::size_t size) {
  Impl& s = *impl_;
  if (s.format || s.memory) return E_UNEXPECTED;
  if (!data && size) return E_POINTER;
  s.path = "in memory";
  s.reader = {data, static_cast<std::int64_t>(size), 0};
  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
  if (!buffer) return E_OUTOFMEMORY;
  s.memory = avio_alloc_context(buffer, kIoBufferSize, 0, &s.reader, &MemoryReader::Read, nullptr, &MemoryReader::Seek);
  if (!s.memory) {
    av_free(buffer);
    return E_OUTOFMEMORY;
  }
  return s.OpenContainer(nullptr);
}

HRESULT VideoSource::FindVideoStream() {
  Impl& s = *impl_;
  if (!s.format) return E_UNEXPECTED;
  s.stream = av_find_best_stream(s.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (s.stream < 0) return s.Refuse(VFW_E_UNSUPPORTED_STREAM, "no video stream");
  for (unsigned i = 0; i < s.format->nb_streams; ++i) {
    if (static_cast<int>(i) != s.stream) s.format->streams[i]->discard = AVDISCARD_ALL;
  }
  return S_OK;
}

HRESULT VideoSource::StartDecoding() {
  Impl& s = *impl_;
  if (s.stream < 0) return E_UNEXPECTED;
  const AVStream* stream = s.format->streams[s.stream];
  const HRESULT checked = s.CheckStream(*stream->codecpar);
  if (FAILED(checked)) return checked;
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return s.Refuse(VFW_E_CANNOT_RENDER, "no decoder for the video stream");
  s.decoder = avcodec_alloc_context3(codec);
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.decoder || !s.frame || !s.packet) return E_OUTOFMEMORY;
  // The bitstream may name a size of its own: FFmpeg refuses frames larger than a texture.
  AVDictionary* options = nullptr;
  av_dict_set_int(&options, "max_pixels", std::int64_t{kMaxSide} * kMaxSide, 0);
  av_dict_set(&options, "codec_whitelist", kPlayedDecoders, 0);
  const bool opened = avcodec_parameters_to_context(s.decoder, stream->codecpar) >= 0 &&
                      avcodec_open2(s.decoder, codec, &options) >= 0;
  av_dict_free(&options);
  if (!opened) return s.Refuse(VFW_E_CANNOT_RENDER, "the decoder does not open");
  const bool decoded = s.DecodeNext();
  if (!decoded && s.OverBudget()) return s.Refuse(VFW_E_CANNOT_RENDER, "no frame decodes in %d ms", Impl::BudgetMs());
  if (!decoded) return s.Refuse(VFW_E_CANNOT_RENDER, "no frame decodes");
  if (!SizeAcceptable(s.frame->width, s.frame->height)) {
    return s.Refuse(VFW_E_CANNOT_RENDER, "the first frame of %dx%d is outside 1 to %d pixels a side", s.frame->width,
                    s.frame->height, kMaxSide);
  }
  s.width = s.frame->width;
  s.height = s.frame->height;
  s.pitch = (s.width * 3 + 3) & ~3;
  const AVRational rate = stream->avg_frame_rate;  // the rate the AVI header declares
  s.frameDurationUs = rate.num > 0 && rate.den > 0 ? av_rescale_q(1, av_inv_q(rate), kMicroseconds) : 0;
  s.pending = true;
  return S_OK;
}

MediaType VideoSource::OutputType() const {
  return {MajorType::kVideo, SubType::kRgb24, FormatType::kVideoInfo, {impl_->width, -impl_->height, 24}};
}

std::size_t VideoSource::FrameBytes() const {
  return static_cast<std::size_t>(impl_->pitch) * static_cast<std::size_t>(impl_->height);
}

bool VideoSource::ReadFrame(std::uint8_t* rows, std::int64_t* timeUs) {
  Impl& s = *impl_;
  if (!s.decoder) return false;
  if (!s.pending && !s.DecodeNext()) {
    if (s.OverBudget()) s.Refuse(E_FAIL, "a frame takes longer than %d ms: playback ends", Impl::BudgetMs());
    return false;
  }
  s.pending = false;
  if (!s.Convert(rows)) return false;
  *timeUs = s.FrameTime();
  return true;
}

bool VideoSource::Rewind() {
  Impl& s = *impl_;
  if (!s.decoder) return false;
  s.StartBudget();
  if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(s.decoder);
  s.pending = false;
  s.draining = false;
  s.lastTimeUs = 0;
  return true;
}

}  // namespace platform::media
