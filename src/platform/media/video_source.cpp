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
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/log.h"
#include "platform/path.h"

namespace platform::media {
namespace {

// Broken packets in a row after which the stream counts as ended.
constexpr int kMaxDecodeErrors = 64;
constexpr AVRational kMicroseconds{1, 1000000};

bool SizeAcceptable(int width, int height) {
  return width > 0 && height > 0 && width <= VideoSource::kMaxSide && height <= VideoSource::kMaxSide;
}

}  // namespace

struct VideoSource::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* decoder = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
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

  ~Impl() {
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
  }

  HRESULT Refuse(HRESULT hr, const char* why) const {
    platform::Log("video %s: %s", path.c_str(), why);
    return hr;
  }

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

  bool DecodeNext() {
    for (int errors = 0; errors < kMaxDecodeErrors;) {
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
  s.path = platform::ResolvePath(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(s.path, ec)) return VFW_E_NOT_FOUND;
  av_log_set_level(AV_LOG_QUIET);
  // Only local files and only AVI: a file posing as a playlist never reaches other files.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", "avi", 0);
  const int opened = avformat_open_input(&s.format, ("file:" + s.path).c_str(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) return s.Refuse(VFW_E_UNKNOWN_FILE_TYPE, "not an AVI file");
  if (avformat_find_stream_info(s.format, nullptr) < 0) return s.Refuse(VFW_E_UNKNOWN_FILE_TYPE, "no stream information");
  return S_OK;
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
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return s.Refuse(VFW_E_CANNOT_RENDER, "no decoder for the video stream");
  s.decoder = avcodec_alloc_context3(codec);
  s.frame = av_frame_alloc();
  s.packet = av_packet_alloc();
  if (!s.decoder || !s.frame || !s.packet) return E_OUTOFMEMORY;
  if (avcodec_parameters_to_context(s.decoder, stream->codecpar) < 0 || avcodec_open2(s.decoder, codec, nullptr) < 0) {
    return s.Refuse(VFW_E_CANNOT_RENDER, "the decoder does not open");
  }
  if (!s.DecodeNext() || !SizeAcceptable(s.frame->width, s.frame->height)) {
    return s.Refuse(VFW_E_CANNOT_RENDER, "no frame decodes");
  }
  s.width = s.frame->width;
  s.height = s.frame->height;
  s.pitch = (s.width * 3 + 3) & ~3;
  const AVRational rate = av_guess_frame_rate(s.format, const_cast<AVStream*>(stream), nullptr);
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
  if (!s.pending && !s.DecodeNext()) return false;
  s.pending = false;
  if (!s.Convert(rows)) return false;
  *timeUs = s.FrameTime();
  return true;
}

bool VideoSource::Rewind() {
  Impl& s = *impl_;
  if (!s.decoder) return false;
  if (av_seek_frame(s.format, s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
  avcodec_flush_buffers(s.decoder);
  s.pending = false;
  s.draining = false;
  s.lastTimeUs = 0;
  return true;
}

}  // namespace platform::media
