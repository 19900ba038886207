// Present stretches the fixed-size back buffer over the window's whole drawable, as a present
// without rectangles does: scaled, not cropped or letterboxed, whatever size the window has. The
// back buffer itself keeps its size and pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gl/gl_fixture.h"
#include "testing/presented_picture.h"

using platform::gfx::Device;

namespace {

constexpr int kBack = 64;

struct WindowSize {
  int width, height;
};

void PrintTo(const WindowSize& s, std::ostream* out) { *out << s.width << "x" << s.height; }

using gltest::Channel;

// The back buffer: green, its left half red (drawn), its top-left 16 x 16 pixels blue (cleared).
void DrawPattern(Device* d) {
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0);
  d->BeginScene();
  gltest::Quad(d, 0, 0, kBack / 2, kBack, 0.5f, 0xFFFF0000);
  d->EndScene();
  const D3DRECT corner{0, 0, kBack / 4, kBack / 4};
  d->Clear(1, &corner, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
}

class PresentStretch : public ::testing::TestWithParam<WindowSize> {};

TEST_P(PresentStretch, CoversTheWholeWindowScaled) {
  const WindowSize size = GetParam();
  Device* device = gltest::CreateDevice(gltest::TestWindow(size.width, size.height), kBack, kBack);
  ASSERT_NE(device, nullptr);
  DrawPattern(device);
  ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);

  int width = 0, height = 0;
  const std::vector<std::uint32_t> back = gltest::ReadTarget(device, &width, &height);
  ASSERT_EQ(width, kBack);
  ASSERT_EQ(height, kBack);
  std::vector<std::uint32_t> shown;
  ASSERT_TRUE(platform::gfx::ReadPresentedPicture(device, shown, &width, &height));
  ASSERT_EQ(width, size.width);
  ASSERT_EQ(height, size.height);
  auto at = [&](int x, int y) { return shown[static_cast<std::size_t>(y) * width + x]; };

  EXPECT_TRUE(gltest::Near(at(0, 0), 0x0000FF, 0));
  EXPECT_TRUE(gltest::Near(at(width - 1, 0), 0x00FF00, 0));
  EXPECT_TRUE(gltest::Near(at(0, height - 1), 0xFF0000, 0));
  EXPECT_TRUE(gltest::Near(at(width - 1, height - 1), 0x00FF00, 0));
  // The red half ends at the window's middle column, the blue corner a quarter of the way down.
  int greenFrom = 0;
  while (greenFrom < width && Channel(at(greenFrom, height / 2), 8) < Channel(at(greenFrom, height / 2), 16)) {
    ++greenFrom;
  }
  EXPECT_NEAR(greenFrom, width / 2, 1);
  int blueTo = 0;
  while (blueTo < height && Channel(at(width / 16, blueTo), 0) >= 128) ++blueTo;
  EXPECT_NEAR(blueTo, height / 4, 1);
  if (size.width == kBack && size.height == kBack) {
    EXPECT_EQ(shown, back) << "a window of the back buffer's size shows it unchanged";
  }
  EXPECT_EQ(device->Release(), 0u);
}

// A back buffer of the window's size that may be lost at each present is the window's own: what
// is drawn into it is what the window shows, frame after frame.
TEST(PresentInWindow, ADiscardedBackBufferOfTheWindowsSizeShowsWhatWasDrawn) {
  Device* device = gltest::CreateDevice(gltest::TestWindow(kBack, kBack), kBack, kBack, D3DSWAPEFFECT_DISCARD);
  ASSERT_NE(device, nullptr);
  for (D3DCOLOR clear : {0xFF00FF00u, 0xFF8040C0u}) {
    DrawPattern(device);
    const D3DRECT middle{24, 24, 40, 40};
    device->Clear(1, &middle, D3DCLEAR_TARGET, clear, 1.0f, 0);
    int width = 0, height = 0;
    const std::vector<std::uint32_t> back = gltest::ReadTarget(device, &width, &height);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), S_OK);
    std::vector<std::uint32_t> shown;
    ASSERT_TRUE(platform::gfx::ReadPresentedPicture(device, shown, &width, &height));
    EXPECT_EQ(shown, back);
    EXPECT_TRUE(gltest::Near(shown[32 * kBack + 32], clear & 0xFFFFFF, 0));
  }
  EXPECT_EQ(device->Release(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Windows, PresentStretch,
                         ::testing::Values(WindowSize{kBack, kBack}, WindowSize{128, 128}, WindowSize{160, 96},
                                           WindowSize{40, 32}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
