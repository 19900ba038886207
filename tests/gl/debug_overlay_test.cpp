// The debug font and the frame-time graph window drawn on a real device.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "gl/gl_fixture.h"
#include "platform/d3dx/d3dx_font.h"
#include "platform/d3dx/d3dx_line.h"

namespace {

using platform::gfx::D3DXCreateFontA;
using platform::gfx::D3DXCreateLine;
using platform::gfx::D3DXVECTOR2;
using platform::gfx::DT_CENTER;
using platform::gfx::DT_LEFT;
using platform::gfx::DT_RIGHT;
using platform::gfx::DT_VCENTER;
using platform::gfx::Device;
using platform::gfx::Font;
using platform::gfx::Line;
using platform::gfx::TextRect;

using gltest::kGrey;

// The box starts inverted, so the first ink pixel sets all four sides. Right and bottom are
// exclusive, and Empty holds until a pixel is seen.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};

// The bounding box of pixels that are not the clear colour.
Box InkBox(const std::vector<std::uint32_t>& pixels, int width, int height) {
  Box box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixels within Near's tolerance of 8 of the clear grey count as background.
      if (gltest::Near(pixels[y * width + x], kGrey, 8)) continue;
      box.left = std::min(box.left, x), box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

class DebugOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The case rectangles below assume this 256 x 128 target.
    device_ = gltest::CreateDevice(gltest::TestWindow(256, 128));
    ASSERT_NE(device_, nullptr);
  }
  void TearDown() override {
    if (device_) device_->Release();
  }
  std::vector<std::uint32_t> Frame(int* w, int* h) { return gltest::ReadTarget(device_, w, h); }
  void Begin() {
    // Clearing to grey before each draw leaves only the new text or line for InkBox to find.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kGrey, 1.0f, 0);
    device_->BeginScene();
  }
  Device* device_ = nullptr;
};

TEST_F(DebugOverlayTest, TextLandsInItsLayoutRectangleInItsColour) {
  Font* font = nullptr;
  ASSERT_EQ(D3DXCreateFontA(device_, 18, 0, 0, 0, false, 128, 0, 0, 0, "terminal", &font), S_OK);
  // The expected widths use the atlas's own advance for 'M', so the cases follow whatever metrics
  // that atlas reports.
  const int advance = font->Atlas().GlyphFor('M').advance;
  // The heights follow from the 18-pixel font. Two lines end at 36. Centred, two lines sit from
  // (128 - 36) / 2 = 46 to 82, and a two-advance width a spans (256 - 2a) / 2 to (256 + 2a) / 2.
  struct Case {
    const char* text;
    std::uint32_t format;
    int left, top, right, bottom;  // the layout's block: ink must stay inside it
  } cases[] = {
      {"MM\nM", DT_LEFT, 0, 0, 2 * advance, 36},
      {"MM", DT_RIGHT, 256 - 2 * advance, 0, 256, 18},
      {"MM\nMM", DT_CENTER | DT_VCENTER, (256 - 2 * advance) / 2, 46, (256 + 2 * advance) / 2, 82},
  };
  for (const Case& c : cases) {
    Begin();
    const TextRect rect{0, 0, 256, 128};
    // A length of -1 draws up to the terminator. 0xFF00FFFF is opaque cyan in ARGB.
    font->DrawTextA(nullptr, c.text, -1, &rect, c.format, 0xFF00FFFF);
    device_->EndScene();
    int w = 0, h = 0;
    const auto pixels = Frame(&w, &h);
    const Box ink = InkBox(pixels, w, h);
    ASSERT_FALSE(ink.Empty()) << c.text;
    EXPECT_GE(ink.left, c.left) << c.text;
    EXPECT_GE(ink.top, c.top) << c.text;
    EXPECT_LE(ink.right, c.right) << c.text;
    EXPECT_LE(ink.bottom, c.bottom) << c.text;
    // The fullest ink is the text colour (cyan), not a blend with grey.
    bool cyan = false;
    for (std::uint32_t p : pixels) cyan |= gltest::Near(p, 0x00FFFF, 40);
    EXPECT_TRUE(cyan) << c.text;
  }
  font->Release();
}

// Japanese text draws its own glyphs, and keeps drawing the same after a flood of new
// characters has made the atlas grow into a new texture.
TEST_F(DebugOverlayTest, JapaneseDrawsItsGlyphsAcrossAtlasGrowth) {
  Font* font = nullptr;
  ASSERT_EQ(D3DXCreateFontA(device_, 18, 0, 0, 0, false, 128, 0, 0, 0, "terminal", &font), S_OK);
  const TextRect rect{0, 0, 256, 128};
  auto draw = [&](const std::string& text) {
    Begin();
    font->DrawTextA(nullptr, text.c_str(), -1, &rect, DT_LEFT, 0xFFFFFFFF);
    device_->EndScene();
    int w = 0, h = 0;
    return Frame(&w, &h);
  };
  // The Japanese frame must differ from a frame of two question marks, so drawing substitutes for
  // the characters fails the test.
  const auto questions = draw("??");
  const auto japanese = draw("終了");
  EXPECT_NE(japanese, questions);
  const Box ink = InkBox(japanese, 256, 128);
  const int advances = font->Atlas().GlyphFor(U'終').advance + font->Atlas().GlyphFor(U'了').advance;
  // Drawn left-aligned from x = 0, the ink must fill more than three quarters of the two advances
  // and end within them.
  EXPECT_GT(ink.right - ink.left, advances * 3 / 4);
  EXPECT_LE(ink.right, advances);

  const int heightBefore = font->Atlas().AtlasHeight();
  std::string flood;
  // 600 characters from U+4E00, each written as the three UTF-8 bytes that every code point from
  // U+0800 to U+FFFF takes.
  for (char32_t c = 0x4E00; c < 0x4E00 + 600; ++c) {
    flood += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
  }
  draw(flood);
  EXPECT_GT(font->Atlas().AtlasHeight(), heightBefore);
  // The frame must match the one drawn before the growth pixel for pixel.
  EXPECT_EQ(draw("終了"), japanese);
  font->Release();
}

TEST_F(DebugOverlayTest, WideLineCoversItsWidthAndRestoresState) {
  Line* line = nullptr;
  ASSERT_EQ(D3DXCreateLine(device_, &line), S_OK);
  line->SetWidth(5.0f);
  Begin();
  const D3DXVECTOR2 points[] = {{20, 64}, {200, 64}};
  // The sentinels 7 and 9 differ, so the comparison fails if either read leaves its value
  // unwritten.
  std::uint32_t blendBefore = 7;
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blendBefore);
  line->Begin();
  line->Draw(points, 2, 0xFFFF0000);
  line->End();
  std::uint32_t blendAfter = 9;
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blendAfter);
  EXPECT_EQ(blendAfter, blendBefore);
  device_->EndScene();
  int w = 0, h = 0;
  const auto pixels = Frame(&w, &h);
  const Box ink = InkBox(pixels, w, h);
  // The ends stay at the given x positions, while the 5-pixel width, give or take a pixel, runs
  // across the line.
  EXPECT_EQ(ink.left, 20);
  EXPECT_EQ(ink.right, 200);
  EXPECT_NEAR(ink.bottom - ink.top, 5, 1);
  // Pixel (100, 64) lies on the line's centre.
  EXPECT_TRUE(gltest::Near(pixels[64 * w + 100], 0xFF0000, 4));
  line->Release();
}

}  // namespace

#include "app/manager.h"
#include "debug/debug_manager.h"
#include "render/device/renderer_dx9.h"

// The picture-in-picture window: the background picture with the red graph line over it, on
// the 384 x 216 rectangle around (960, 180); everything else stays the clear grey.
TEST(DebugManagerOnGl, GraphWindowShowsBackgroundAndLine) {
  std::unique_ptr<Manager> manager = Manager::Create();
  manager->Init(gltest::TestWindow(1280, 720), true);
  Device* device = GetDeviceDX9();
  ASSERT_NE(device, nullptr);
  CDebugManager* debug = CDebugManager::Get(0);
  ASSERT_NE(debug, nullptr);
  ASSERT_TRUE(Manager::GetRenderer()->BeginDraw());
  debug->Update();
  debug->Draw();
  int w = 0, h = 0;
  const auto pixels = gltest::ReadTarget(device, &w, &h);
  Manager::GetRenderer()->EndDraw();
  const Box window = InkBox(pixels, w, h);
  // The 384 x 216 window around (960, 180) spans 960 ± 192 and 180 ± 108.
  EXPECT_EQ(window.left, 768);
  EXPECT_EQ(window.top, 72);
  EXPECT_EQ(window.right, 1152);
  EXPECT_EQ(window.bottom, 288);
  // The first graph points (5i, 360 + 10i) land at (768 + 1.5i, 180 + 3i) in the window.
  int red = 0;
  for (int i = 2; i < 30; ++i) {
    // (3 * i) / 2 rounds 1.5i down to a whole column. Of the 28 samples, i = 2 to 29, more than 20
    // must be strongly red.
    const std::uint32_t p = pixels[(180 + 3 * i) * w + 768 + (3 * i) / 2];
    red += ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
  }
  EXPECT_GT(red, 20);
  manager.reset();
}
