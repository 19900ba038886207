// Writes frames of 24-bit blue-green-red rows as an MPEG-4 video in an AVI file, through
// FFmpeg. The same frames give the same bytes, so generated videos can be committed and checked.
#pragma once
#include <cstdint>
#include <memory>

namespace platform::media {

class VideoWriter {
 public:
  VideoWriter();
  // Closes the file if Close was not called.
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  // Even width and height; quantiser 2 (best) to 31 (smallest).
  bool Open(const char* path, int width, int height, int framesPerSecond, int quantiser);
  // One frame: height rows of width pixels, pitch bytes apart, top row first.
  bool AddFrame(const std::uint8_t* rows, int pitch);
  // Flushes the encoder and finishes the file.
  bool Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::media
