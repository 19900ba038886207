// Replaying a captured frame on a device: the frame's clear and draws come out as captured, and a
// frame whose draws or textures reach beyond what it holds is refused with its reason before
// anything is read.
#include "testing/frame_replay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gl/gl_fixture.h"
#include "render/vertex_layouts.h"

namespace {

using platform::gfx::CapturedFrame;
using platform::gfx::FrameReplay;

using gltest::kSize;
// Distinct colours, so a pixel tells whether the triangle or the clear reached it.
constexpr D3DCOLOR kClear = 0xFF204060;
constexpr D3DCOLOR kTexel = 0xFFC08040;

// A textured triangle over the top-left half of the target, its texture one colour.
CapturedFrame Triangle() {
  CapturedFrame frame;
  // The frame's size matches the test window; a back buffer of another size is refused.
  frame.width = frame.height = kSize;
  frame.clearColour = kClear;
  // Draws name textures by their index in frame.textures, here 0.
  platform::gfx::CapturedTexture& texture = frame.textures.emplace_back();
  texture.format = D3DFMT_A8R8G8B8;
  platform::gfx::CapturedTexture::Level& level = texture.levels.emplace_back();
  level.width = level.height = 2;
  // A 2×2 A8R8G8B8 level is 4 texels of 4 bytes, 16 bytes. Every texel is kTexel, so any sample
  // gives that colour.
  level.bytes.resize(16);
  for (int i = 0; i < 4; ++i) std::memcpy(level.bytes.data() + 4 * i, &kTexel, 4);
  platform::gfx::CapturedDraw& draw = frame.draws.emplace_back();
  draw.type = D3DPT_TRIANGLELIST;
  draw.stride = sizeof(VERTEX_2D);
  // Screen-space vertices with rhw 1 at (0,0), (kSize,0) and (0,kSize) cover the half above the
  // diagonal x + y = kSize.
  const VERTEX_2D vertices[3] = {{0, 0, 0, 1, 0xFFFFFFFF, 0, 0},
                                 {kSize, 0, 0, 1, 0xFFFFFFFF, 1, 0},
                                 {0, kSize, 0, 1, 0xFFFFFFFF, 0, 1}};
  // Three whole vertices of the stride; the refusal cases break exactly this.
  draw.vertices.resize(sizeof vertices);
  std::memcpy(draw.vertices.data(), vertices, sizeof vertices);
  // Indices point into the draw's own three vertices, so 3 is one past them.
  draw.indices = {0, 1, 2};
  draw.texture = 0;
  draw.state.Reset(kSize, kSize, true);
  draw.state.fvf = FVF_VERTEX_2D;
  return frame;
}

class FrameReplayTest : public ::testing::Test {
 protected:
  // Creation is not asserted here; each test asserts device_ itself.
  void SetUp() override { device_ = gltest::CreateDevice(gltest::TestWindow(kSize, kSize)); }
  void TearDown() override {
    if (device_) device_->Release();
  }

  platform::gfx::Device* device_ = nullptr;
};

TEST_F(FrameReplayTest, DrawsTheFramesClearAndDraws) {
  ASSERT_NE(device_, nullptr);
  const CapturedFrame frame = Triangle();
  FrameReplay replay;
  std::string error;
  ASSERT_TRUE(replay.Init(device_, frame, &error)) << error;
  ASSERT_TRUE(replay.Draw(&error)) << error;
  const std::vector<std::uint32_t> pixels = replay.ReadPixels();
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kSize * kSize));
  // (8, 8) lies well inside the triangle. Only RGB is compared, with 1 per channel allowed for the
  // texel; the clear must match exactly.
  EXPECT_TRUE(gltest::Near(pixels[8 * kSize + 8], kTexel & 0xFFFFFF, 1)) << std::hex << pixels[8 * kSize + 8];
  EXPECT_TRUE(gltest::Near(pixels[56 * kSize + 56], kClear & 0xFFFFFF, 0)) << std::hex << pixels[56 * kSize + 56];
  // With 0 as the second argument, the test expects only the clear at the same pixel.
  ASSERT_TRUE(replay.Draw(&error, 0)) << error;
  EXPECT_TRUE(gltest::Near(replay.ReadPixels()[8 * kSize + 8], kClear & 0xFFFFFF, 0)) << "no draw: the clear alone";
}

TEST_F(FrameReplayTest, RefusesFramesReachingBeyondWhatTheyHold) {
  ASSERT_NE(device_, nullptr);
  struct Case {
    const char* reason;
    void (*change)(CapturedFrame&);
  };
  // Stride 0 and a dropped vertex byte give the same reason. A 256-byte level for a 2×2 texture
  // has rows too long. A 4×4 level added after the 2×2 one cannot be copied either.
  const Case cases[] = {
      {"the frame clears between its draws", [](CapturedFrame& f) { f.laterClears = 1; }},
      {"the device's back buffer is not of the frame's size", [](CapturedFrame& f) { f.width = kSize / 2; }},
      {"draw 0: its vertices are not whole vertices of its stride", [](CapturedFrame& f) { f.draws[0].stride = 0; }},
      {"draw 0: its vertices are not whole vertices of its stride",
       [](CapturedFrame& f) { f.draws[0].vertices.pop_back(); }},
      {"draw 0: it samples a texture the frame does not hold", [](CapturedFrame& f) { f.draws[0].texture = 1; }},
      {"draw 0: an index lies beyond its vertices", [](CapturedFrame& f) { f.draws[0].indices[2] = 3; }},
      {"a captured texture has no levels", [](CapturedFrame& f) { f.textures[0].levels.clear(); }},
      // Rows longer than the texture's: copied whole they would run past its level.
      {"a texture level could not be copied", [](CapturedFrame& f) { f.textures[0].levels[0].bytes.resize(256); }},
      {"a texture level could not be copied",
       [](CapturedFrame& f) { f.textures[0].levels.push_back({4, 4, std::vector<std::uint8_t>(64)}); }},
  };
  for (const Case& c : cases) {
    // A fresh frame for each case, so one change never stacks on another.
    CapturedFrame frame = Triangle();
    c.change(frame);
    FrameReplay replay;
    std::string error;
    EXPECT_FALSE(replay.Init(device_, frame, &error)) << c.reason;
    EXPECT_EQ(error, c.reason);
    // A refused Init leaves nothing to draw, so Draw must fail too.
    EXPECT_FALSE(replay.Draw(&error));
  }
}

}  // namespace
