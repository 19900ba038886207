// How far two pictures of one size are apart, channel by channel (red, green, blue; alpha is
// left out: back buffers without alpha read it as anything).
#pragma once
#include <cstdint>
#include <vector>

namespace platform::gfx {

struct PictureDifference {
  double withinOneShare = 0;  // share of pixels whose every channel differs by at most 1
  int largest = 0;            // the largest difference of one channel anywhere
  int aboveEight = 0;         // pixels with a channel differing by more than 8
  // The smallest box holding every pixel that differs by more than 1; empty (left > right)
  // when there is none.
  int left = 0, top = 0, right = -1, bottom = -1;
};

// Both pictures 0xAARRGGBB, top row first, rows of `width`. Pictures of different sizes are
// wholly apart.
PictureDifference ComparePictures(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                                  int width);

// The largest difference of red, green or blue between two 0xAARRGGBB pixels.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b);

}  // namespace platform::gfx
