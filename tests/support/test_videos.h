// Videos written by the tests themselves: every frame one solid colour, through the platform's
// video writer, into the scratch directory.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/video_writer.h"
#include "support/test_files.h"

namespace test_videos {

// Frame k is colours[k] (0xRRGGBB) all over. Empty on failure.
inline std::string WriteSolidColours(const std::string& name, int width, int height, int framesPerSecond,
                                     const std::vector<std::uint32_t>& colours) {
  const std::string path = (test_files::ScratchDir() / name).string();
  platform::media::VideoWriter writer;
  if (!writer.Open(path.c_str(), width, height, framesPerSecond, 2)) return {};
  const int pitch = width * 3;
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(pitch) * height);
  for (std::uint32_t colour : colours) {
    for (std::size_t i = 0; i < rows.size(); i += 3) {
      rows[i] = static_cast<std::uint8_t>(colour), rows[i + 1] = static_cast<std::uint8_t>(colour >> 8);
      rows[i + 2] = static_cast<std::uint8_t>(colour >> 16);
    }
    if (!writer.AddFrame(rows.data(), pitch)) return {};
  }
  return writer.Close() ? path : std::string();
}

}  // namespace test_videos
