// Reads a video file through FFmpeg: demuxes its first video stream, decodes it and converts
// each frame to 24-bit rows in blue-green-red byte order, padded to 4 bytes. Audio is skipped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/media/media_types.h"

namespace platform::media {

class VideoSource {
 public:
  // Bytes a frame buffer needs beyond FrameBytes(): the converter may write a little past a row.
  static constexpr std::size_t kPadding = 64;
  // Larger frames are refused: no texture of ours is bigger.
  static constexpr int kMaxSide = 4096;

  VideoSource();
  ~VideoSource();
  VideoSource(const VideoSource&) = delete;
  VideoSource& operator=(const VideoSource&) = delete;

  // The path resolves like every asset path. VFW_E_NOT_FOUND when no regular file has the name,
  // VFW_E_UNKNOWN_FILE_TYPE when it holds no AVI container FFmpeg can read.
  HRESULT Open(const char* path);
  // Picks the video stream; VFW_E_UNSUPPORTED_STREAM when the file has none.
  HRESULT FindVideoStream();
  // Opens the stream's decoder and decodes the first frame, whose size becomes the size of
  // every frame read; VFW_E_CANNOT_RENDER when no frame can be had.
  HRESULT StartDecoding();

  // 24-bit RGB with rows top first (negative height), once decoding has started.
  MediaType OutputType() const;
  std::size_t FrameBytes() const;
  // The next frame into rows (FrameBytes() + kPadding bytes) and its time from the stream's
  // start, never earlier than the previous frame's; false at the end of the stream.
  bool ReadFrame(std::uint8_t* rows, std::int64_t* timeUs);
  // Back to the first frame; false when the stream cannot seek.
  bool Rewind();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::media
