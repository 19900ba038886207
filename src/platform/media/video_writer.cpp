// The FFmpeg encoder and AVI muxer behind VideoWriter, in bit-exact mode (no version strings,
// one thread) so output depends only on the frames.
#include "platform/media/video_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "platform/core/log.h"

namespace platform::media {

// Impl owns every FFmpeg object of one file. Open creates them in order: the muxer context, the
// stream, the encoder, then the frame, packet and scaler. headerWritten is true only between a
// successful header write and Finish, and both AddFrame and Close check it.
struct VideoWriter::Impl {
  AVFormatContext* format = nullptr;
  AVCodecContext* encoder = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  std::int64_t nextPts = 0;
  bool headerWritten = false;

  ~Impl() {
    // A file that is still open is flushed and given its trailer before anything is freed, since
    // Finish needs the encoder and the muxer.
    if (headerWritten) Finish();
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&encoder);
    // avio_closep also sets pb to null, so a file already closed by Close is not closed twice
    // here.
    if (format) avio_closep(&format->pb);
    avformat_free_context(format);
  }

  // Returns false so callers can write `return Fail(...)` and have the reason logged.
  bool Fail(const char* what) {
    platform::Log("video writer: %s", what);
    return false;
  }

  bool CreateEncoder(int width, int height, int framesPerSecond, int quantiser) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) return Fail("no MPEG-4 encoder");
    encoder = avcodec_alloc_context3(codec);
    if (!encoder) return Fail("out of memory");
    encoder->width = width;
    encoder->height = height;
    // With a time base of one frame, each pts is a frame count; at 25 fps, pts 3 is 0.12 s.
    encoder->time_base = {1, framesPerSecond};
    encoder->framerate = {framesPerSecond, 1};
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // One key frame per second of video.
    encoder->gop_size = framesPerSecond;
    encoder->max_b_frames = 0;
    encoder->thread_count = 1;
    // QSCALE with global_quality fixes the quantiser for every frame; FF_QP2LAMBDA converts the
    // quantiser to the lambda scale the encoder expects.
    encoder->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    encoder->global_quality = FF_QP2LAMBDA * quantiser;
    // Reads format and uses stream below, so Open must have created both before this call.
    if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(encoder, codec, nullptr) < 0) return Fail("the encoder does not open");
    // Copies the opened encoder's parameters into the stream, so the muxer can write them in the
    // header.
    return avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
  }

  bool CreateFrame() {
    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!frame || !packet) return Fail("out of memory");
    frame->format = encoder->pix_fmt;
    frame->width = encoder->width;
    frame->height = encoder->height;
    if (av_frame_get_buffer(frame, 0) < 0) return Fail("out of memory");
    // Converts packed BGR24 to planar YUV420P at the same size; the accurate-rounding and
    // bit-exact flags keep the converted pixels identical from run to run.
    scaler = sws_getContext(encoder->width, encoder->height, AV_PIX_FMT_BGR24, encoder->width, encoder->height,
                            AV_PIX_FMT_YUV420P, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr,
                            nullptr);
    return scaler != nullptr;
  }

  // Sends a frame (null: the end) and writes every packet the encoder gives back.
  bool Encode(const AVFrame* input) {
    if (avcodec_send_frame(encoder, input) < 0) return Fail("the encoder refuses a frame");
    for (;;) {
      const int received = avcodec_receive_packet(encoder, packet);
      // EAGAIN means the encoder wants more input; EOF comes after the null flush frame and means
      // it is drained. Both end the loop as success.
      if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
      if (received < 0) return Fail("the encoder fails");
      // The muxer may change the stream's time base while writing the header, so each packet's
      // timestamps are converted from the encoder's base.
      av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
      packet->stream_index = stream->index;
      if (av_interleaved_write_frame(format, packet) < 0) return Fail("cannot write a packet");
    }
  }

  bool Finish() {
    // Cleared first, so the destructor never finishes a second time and AddFrame refuses frames
    // once the file is finished.
    headerWritten = false;
    const bool flushed = Encode(nullptr);
    // The trailer is written even when the flush failed; the result is true only when both steps
    // succeed.
    return av_write_trailer(format) >= 0 && flushed;
  }
};

VideoWriter::VideoWriter() : impl_(std::make_unique<Impl>()) {}

VideoWriter::~VideoWriter() = default;

bool VideoWriter::Open(const char* path, int width, int height, int framesPerSecond, int quantiser) {
  Impl& w = *impl_;
  // A second Open is refused because format is already set. Odd sizes are refused because YUV420P
  // halves the colour planes in both directions, so a width of 641 fails.
  if (w.format || width <= 0 || height <= 0 || width % 2 || height % 2 || framesPerSecond <= 0) {
    return w.Fail("bad arguments");
  }
  // Silences FFmpeg's own logging for the whole process.
  av_log_set_level(AV_LOG_QUIET);
  if (avformat_alloc_output_context2(&w.format, nullptr, "avi", path) < 0) return w.Fail("no AVI muxer");
  w.format->flags |= AVFMT_FLAG_BITEXACT;
  w.stream = avformat_new_stream(w.format, nullptr);
  // On failure the objects created so far stay in Impl and are freed by the destructor.
  // headerWritten is still false, so no trailer is attempted.
  if (!w.stream || !w.CreateEncoder(width, height, framesPerSecond, quantiser) || !w.CreateFrame()) return false;
  w.stream->time_base = w.encoder->time_base;
  if (avio_open(&w.format->pb, path, AVIO_FLAG_WRITE) < 0) return w.Fail("cannot create the file");
  if (avformat_write_header(w.format, nullptr) < 0) return w.Fail("cannot write the header");
  w.headerWritten = true;
  return true;
}

bool VideoWriter::AddFrame(const std::uint8_t* rows, int pitch) {
  Impl& w = *impl_;
  // The encoder may still hold a reference to the last frame; av_frame_make_writable gives the
  // frame its own buffers before the scaler overwrites them.
  if (!w.headerWritten || av_frame_make_writable(w.frame) < 0) return false;
  // BGR24 is a single packed plane, so only the first plane and stride are used.
  const std::uint8_t* planes[4] = {rows, nullptr, nullptr, nullptr};
  const int lines[4] = {pitch, 0, 0, 0};
  sws_scale(w.scaler, planes, lines, 0, w.encoder->height, w.frame->data, w.frame->linesize);
  // Frames are numbered from 0, one per call, in the encoder's one-frame time base.
  w.frame->pts = w.nextPts++;
  return w.Encode(w.frame);
}

bool VideoWriter::Close() {
  Impl& w = *impl_;
  // False when the file was never opened or is already finished.
  if (!w.headerWritten) return false;
  const bool finished = w.Finish();
  return avio_closep(&w.format->pb) >= 0 && finished;
}

}  // namespace platform::media
