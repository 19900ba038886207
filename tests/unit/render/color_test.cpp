// Colour packing and arithmetic.
#include <gtest/gtest.h>

#include <limits>

#include "render/color.h"

TEST(Color, PacksClampedRoundedChannelsAsARGB) {
  struct Case {
    Color color;
    std::uint32_t packed;
  } cases[] = {
      {{1.2f, 0.5f, -0.1f, 1.0f}, 0xFFFF8000u},  // over 1 clamps, 0.5 rounds up, below 0 clamps
      {{0.25f, 0.25f, 0.25f, 0.25f}, 0x40404040u},
      {Color(), 0x00000000u},
      {Color(1.0f), 0xFFFFFFFFu},
      {{0.999f, 0.001f, 0.5f, 0.002f}, 0x01FF0080u},
      {Color::FromARGB(0x00C0C0C0u), 0x00C0C0C0u},  // the renderer's grey survives the round trip
      {Color::FromARGB(0x80FF0001u), 0x80FF0001u},
  };
  for (const Case& c : cases) EXPECT_EQ(c.color.ToARGB(), c.packed) << std::hex << c.packed;
}

// Converting NaN to an integer is undefined; a constant expression refuses to compile on it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
static_assert(Color(kNaN, 1.0f, kNaN, kNaN).ToARGB() == 0x0000FF00u, "a NaN channel packs as 0");
static_assert(Color(1.0f, 0.5f, 0.0f, 1.0f).ToARGB() == 0xFFFF8000u);

TEST(Color, NotANumberChannelsPackAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Color(nan, 0.5f, -nan, 1.0f).ToARGB(), 0xFF008000u);
  EXPECT_EQ(Color(nan).ToARGB(), 0u);
}

TEST(Color, ArithmeticIsComponentWise) {
  const Color a(0.1f, 0.2f, 0.3f, 0.4f);
  const Color b(1.0f, 2.0f, 3.0f, 4.0f);
  EXPECT_EQ(a + b, Color(1.1f, 2.2f, 3.3f, 4.4f));
  EXPECT_EQ(b - b, Color());
  EXPECT_EQ(b * 2.0f, Color(2.0f, 4.0f, 6.0f, 8.0f));
  EXPECT_EQ(b / 2.0f, Color(0.5f, 1.0f, 1.5f, 2.0f));
  EXPECT_EQ(-b, Color(-1.0f, -2.0f, -3.0f, -4.0f));
  Color c = b;
  c += b;
  c -= a;
  c *= 0.5f;
  c /= 0.5f;
  EXPECT_EQ(c, Color(2.0f, 4.0f, 6.0f, 8.0f) - a);
  EXPECT_FALSE(a == b);
}
