// Comparing pictures: the share of pixels within one level, the largest channel difference, the
// pixels above eight and the box around what differs, with alpha left out.
#include "testing/picture_difference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::gfx::ComparePictures;
using platform::gfx::PictureDifference;

TEST(PictureDifference, CountsWhatDiffersAndWhere) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> changed;  // against four grey pixels in rows of two
    double withinOneShare;
    int largest, aboveEight, left, top, right, bottom;
  };
  const std::uint32_t g = 0xFF808080;
  const Case cases[] = {
      {"the same", {g, g, g, g}, 1.0, 0, 0, 2, 4, -1, -1},
      {"alpha alone", {0x00808080, g, g, 0x12808080}, 1.0, 0, 0, 2, 4, -1, -1},
      {"one level in each channel", {0xFF818181, g, g, 0xFF7F7F7F}, 1.0, 1, 0, 2, 4, -1, -1},
      {"two levels of blue", {g, 0xFF808082, g, g}, 0.75, 2, 0, 1, 0, 1, 0},
      {"nine levels of red and two of green", {g, g, 0xFF898080, 0xFF808280}, 0.5, 9, 1, 0, 1, 1, 1},
  };
  for (const Case& c : cases) {
    const PictureDifference d = ComparePictures({g, g, g, g}, c.changed, 2);
    EXPECT_DOUBLE_EQ(d.withinOneShare, c.withinOneShare) << c.name;
    EXPECT_EQ(d.largest, c.largest) << c.name;
    EXPECT_EQ(d.aboveEight, c.aboveEight) << c.name;
    EXPECT_EQ(d.left, c.left) << c.name;
    EXPECT_EQ(d.top, c.top) << c.name;
    EXPECT_EQ(d.right, c.right) << c.name;
    EXPECT_EQ(d.bottom, c.bottom) << c.name;
  }
}

TEST(PictureDifference, PicturesOfDifferentSizesAreWhollyApart) {
  const PictureDifference d = ComparePictures({0, 0, 0, 0}, {0, 0}, 2);
  EXPECT_EQ(d.withinOneShare, 0.0);
  EXPECT_EQ(d.largest, 255);
  EXPECT_EQ(d.aboveEight, 4);
}

}  // namespace
