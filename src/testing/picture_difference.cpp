// Comparing pictures pixel by pixel.
#include "testing/picture_difference.h"

#include <algorithm>
#include <cstdlib>

namespace platform::gfx {

// Masks out the red, green and blue bytes at shifts 16, 8 and 0 and keeps the largest absolute
// difference. The alpha byte at shift 24 is never read. Example: 0xFF102030 against 0x00132030
// gives red 0x10 against 0x13, so the result is 3.
int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {16, 8, 0}) {
    const int difference = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    largest = std::max(largest, std::abs(difference));
  }
  return largest;
}

PictureDifference ComparePictures(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                                  int width) {
  PictureDifference difference;
  // Pictures of unequal length, or a width that is not positive, report the worst result: largest
  // is 255, and every pixel of the longer picture counts as above eight. The box stays empty.
  if (a.size() != b.size() || width <= 0) {
    difference.largest = 255;
    difference.aboveEight = static_cast<int>(std::max(a.size(), b.size()));
    return difference;
  }
  // Two empty pictures count as identical, with a share of 1 and an empty box.
  if (a.empty()) {
    difference.withinOneShare = 1;
    return difference;
  }
  std::size_t withinOne = 0;
  // left starts at width and top at the pixel count, so the first differing pixel lowers both.
  // right and bottom keep -1 when nothing differs.
  difference.left = width;
  difference.top = static_cast<int>(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int channel = LargestChannelDifference(a[i], b[i]);
    difference.largest = std::max(difference.largest, channel);
    difference.aboveEight += channel > 8;
    if (channel <= 1) {
      ++withinOne;
      continue;
    }
    // Turns the index into a column and a row. With width 4, index 9 gives x=1, y=2.
    const int x = static_cast<int>(i % static_cast<std::size_t>(width));
    const int y = static_cast<int>(i / static_cast<std::size_t>(width));
    difference.left = std::min(difference.left, x);
    difference.right = std::max(difference.right, x);
    difference.top = std::min(difference.top, y);
    difference.bottom = std::max(difference.bottom, y);
  }
  difference.withinOneShare = static_cast<double>(withinOne) / static_cast<double>(a.size());
  return difference;
}

}  // namespace platform::gfx
