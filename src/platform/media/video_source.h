// Reads an AVI video through FFmpeg: demuxes its first video stream, decodes it and converts
// each frame to 24-bit rows in blue-green-red byte order, padded to 4 bytes. Audio is skipped.
// Only the codecs the engine's videos use are opened, never at a size larger than a texture,
// and opening the file or decoding one frame that takes longer than kDecodeBudgetUs gives up.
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
  // Longest time opening the container, or reading and decoding one frame, may take.
  static constexpr std::int64_t kDecodeBudgetUs = 2000000;

  VideoSource();
  ~VideoSource();
  VideoSource(const VideoSource&) = delete;
  VideoSource& operator=(const VideoSource&) = delete;

  // The path resolves like every asset path. VFW_E_NOT_FOUND when no regular file has the name,
  // VFW_E_UNKNOWN_FILE_TYPE when it holds no AVI container FFmpeg can read.
  HRESULT Open(const char* path);
  // The same for an AVI held in memory, which must outlive the source.
  HRESULT OpenMemory(const std::uint8_t* data, std::size_t size);
  // Picks the video stream; VFW_E_UNSUPPORTED_STREAM when the file has none.
  HRESULT FindVideoStream();
  // Opens the stream's decoder and decodes the first frame, whose size becomes the size of
  // every frame read. VFW_E_CANNOT_RENDER, with the reason logged, for a codec the engine does
  // not play, a declared frame size beyond kMaxSide, or when no frame decodes in time.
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
