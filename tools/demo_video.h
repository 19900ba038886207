// The demo scene's video: moving shapes over a drifting gradient, with the frame number in
// seven-segment digits at the top left, written as an MPEG-4 AVI.
#pragma once
#include <string>

namespace gen {

inline constexpr int kDemoVideoWidth = 192;
inline constexpr int kDemoVideoHeight = 144;
inline constexpr int kDemoVideoFps = 15;
inline constexpr int kDemoVideoFrames = 60;

bool WriteDemoVideo(const std::string& path);

}  // namespace gen
