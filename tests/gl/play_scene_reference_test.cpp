// The play scene's frame captured from the device and drawn again by the plain-OpenGL reference
// the benchmarks time it against: the same picture from fewer calls, and the frames the
// reference refuses to draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/manager.h"
#include "gl/gl_fixture.h"
#include "platform/gfx/device_kind.h"
#include "testing/frame_capture.h"
#include "testing/gl_reference_frame.h"
#include "testing/presented_picture.h"
#include "render/device/renderer_dx9.h"
#include "render/texture_registry.h"

namespace {

using platform::gfx::CapturedDraw;
using platform::gfx::CapturedFrame;
using platform::gfx::GlReferenceFrame;

// A second window of the device's size for the reference's context.
platform::WindowHandle ReferenceWindow() {
  static const platform::WindowHandle window =
      platform::CreateWindow(gltest::TestWindowClass(), "reference", 0, 0, 1280, 720);
  return window;
}

int LargestChannelDifference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift : {16, 8, 0}) {
    largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return largest;
}

TEST(PlaySceneReference, PlainOpenGlDrawsTheDevicesPictureFromFewerCalls) {
  std::unique_ptr<Manager> manager = Manager::Create();
  manager->Init(gltest::TestWindow(1280, 720), true);
  platform::gfx::Device* device = GetDeviceDX9();
  ASSERT_NE(device, nullptr);
  manager->Update();
  CapturedFrame frame;
  ASSERT_TRUE(platform::gfx::CaptureDraws(device, &frame));
  manager->Draw();
  platform::gfx::CaptureDraws(device, nullptr);
  int width = 0, height = 0;
  std::vector<std::uint32_t> drawn;
  ASSERT_TRUE(platform::gfx::ReadPresentedPicture(device, drawn, &width, &height));

  GlReferenceFrame reference;
  std::string error;
  ASSERT_TRUE(reference.Init(ReferenceWindow(), frame, &error)) << error;
  reference.Draw();
  const std::vector<std::uint32_t> redrawn = reference.ReadPixels();
  ASSERT_EQ(redrawn.size(), drawn.size());
  // The shader devices' generated programs may round a level away from fixed function.
  const int rounding = platform::gfx::ChosenDeviceKind() == platform::gfx::DeviceKind::kFixed ? 0 : 1;
  int differing = 0, largest = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const int difference = LargestChannelDifference(drawn[i], redrawn[i]);
    differing += difference > rounding;
    largest = std::max(largest, difference);
  }
  // Where the octopus's own surfaces nearly meet, a handful of pixels can end up the other way.
  EXPECT_LE(differing, static_cast<int>(drawn.size() / 10000)) << "largest difference " << largest;
  // The grid, the models' subsets and the overlay's lines of text, the lines as one draw.
  EXPECT_GE(frame.draws.size(), 6u);
  EXPECT_LT(reference.DrawCalls(), static_cast<int>(frame.draws.size()));

  manager.reset();
  ReleaseAllTextures();
}

CapturedFrame TwoDraws() {
  CapturedFrame frame;
  frame.width = 64;
  frame.height = 64;
  for (int i = 0; i < 2; ++i) {
    CapturedDraw& draw = frame.draws.emplace_back();
    draw.type = D3DPT_TRIANGLELIST;
    draw.stride = 16;
    draw.vertices.resize(48);
    draw.state.Reset(64, 64, true);
    draw.state.fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;
  }
  return frame;
}

TEST(PlaySceneReference, FramesItDoesNotDrawAreRefusedWithTheirReason) {
  struct Case {
    const char* reason;
    void (*change)(CapturedFrame&);
  };
  const Case cases[] = {
      {"the frame has no draws", [](CapturedFrame& f) { f.draws.clear(); }},
      {"the frame draws into texture targets", [](CapturedFrame& f) { f.otherTargetDraws = 1; }},
      {"the frame clears between its draws", [](CapturedFrame& f) { f.laterClears = 1; }},
      {"the frame has more than one viewport", [](CapturedFrame& f) { f.draws[1].state.viewport.Width = 32; }},
      {"lit draws of the frame have different lights or views",
       [](CapturedFrame& f) { f.draws[1].state.lights[0].Diffuse.r = 0.5f; }},
  };
  for (const Case& c : cases) {
    CapturedFrame frame = TwoDraws();
    c.change(frame);
    GlReferenceFrame reference;
    std::string error;
    EXPECT_FALSE(reference.Init(nullptr, frame, &error)) << c.reason;
    EXPECT_EQ(error, c.reason);
  }
}

}  // namespace
