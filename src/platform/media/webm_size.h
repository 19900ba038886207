// The picture size a WebM file declares, read from its first video track's header, so that the
// page knows a video's size before the browser has loaded any of it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::media {

struct VideoSize {
  int width = 0;
  int height = 0;
};

// False when the bytes hold no WebM segment with a video track declaring both sides.
bool ReadWebmSize(const std::uint8_t* data, std::size_t size, VideoSize* out);

}  // namespace platform::media
