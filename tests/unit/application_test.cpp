// Window placement on the desktop.
#include <gtest/gtest.h>

#include "app/application.h"

TEST(CentredWindowRect, CentresOrClampsToZero) {
  struct Case {
    platform::Rect desktop;
    platform::Rect window;
    int left, top;
  } cases[] = {
      {{0, 0, 1920, 1080}, {0, 0, 1280, 720}, 320, 180},
      {{0, 0, 1281, 721}, {0, 0, 1280, 720}, 0, 0},      // odd difference truncates
      {{0, 0, 1024, 768}, {0, 0, 1280, 720}, 0, 24},     // narrower desktop: x = 0, not negative
      {{0, 0, 1920, 600}, {0, 0, 1280, 720}, 320, 0},    // lower desktop: y = 0
      {{0, 0, 0, 0}, {0, 0, 1280, 720}, 0, 0},           // no desktop known
  };
  for (const Case& c : cases) {
    const platform::Rect r = CentredWindowRect(c.desktop, c.window);
    EXPECT_EQ(r.left, c.left);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(r.Width(), 1280);
    EXPECT_EQ(r.Height(), 720);
  }
}
