// Videos playing into textures on the OpenGL device of an offscreen window, with frames of
// distinct solid colours: each frame arrives at its own time (a clock stepped by hand), the end
// loops only through UpdateAll, the worker's picture reaches the screen, a Japanese file name
// opens, and videos nobody releases, in the table or beyond it, end with the process cleanly.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/manager.h"
#include "gl/gl_fixture.h"
#include "platform/gfx/release_and_clear.h"
#include "platform/media/filter_graph.h"
#include "render/renderer.h"
#include "render/device/renderer_dx9.h"
#include "render/texture_registry.h"
#include "scene/scene_manager.h"
#include "support/test_videos.h"
#include "video/video_texture.h"

namespace {

constexpr int kFps = 10;
constexpr std::int64_t kFrameUs = 1000000 / kFps;
const std::vector<std::uint32_t> kColours = {0xE02020, 0x20E020, 0x2020E0, 0xE0E020, 0x20E0E0, 0xE020E0};

std::atomic<std::int64_t> manualNow{0};
std::int64_t ManualClock() { return manualNow; }

// The colour at the middle of the video's part of the texture, read under the texture's lock.
std::uint32_t MiddleColour(platform::gfx::Texture* texture) {
  D3DLOCKED_RECT locked{};
  if (FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY))) return 0;
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(locked.pBits) + 24 * locked.Pitch);
  const std::uint32_t colour = row[32];
  texture->UnlockRect(0);
  return colour;
}

// Waits (generously: the machine may be loaded) until check() holds.
template <typename Check>
bool Eventually(Check check) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (check()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

bool Shows(platform::gfx::Texture* texture, std::uint32_t rgb) { return gltest::Near(MiddleColour(texture), rgb, 24); }

class VideoPlaybackOnGl : public ::testing::Test {
 protected:
  void SetUp() override {
    Manager::SetFirstScene(kSceneKindNull);
    manager_ = Manager::Create();
    manager_->Init(gltest::TestWindow(1280, 720), true);
    Manager::SetFirstScene(std::nullopt);
    manualNow = 0;
    platform::media::SetPlaybackClock(&ManualClock);
    path_ = test_videos::WriteSolidColours("colours.avi", 64, 48, kFps, kColours);
    ASSERT_FALSE(path_.empty());
  }
  void TearDown() override {
    CVideoTexture::ReleaseAll();
    platform::media::SetPlaybackClock(nullptr);
    ReleaseAndClear(texture_);
    manager_.reset();
    ReleaseAllTextures();
  }

  std::string path_;
  platform::gfx::Texture* texture_ = nullptr;
  std::unique_ptr<Manager> manager_;
};

}  // namespace

TEST_F(VideoPlaybackOnGl, EachFrameShowsAtItsTimeAndOnlyUpdateAllLoops) {
  ASSERT_EQ(LoadVideoTexture(path_.c_str(), &texture_, GetDeviceDX9()), S_OK);
  for (std::size_t k = 0; k < kColours.size(); ++k) {
    manualNow = static_cast<std::int64_t>(k) * kFrameUs + kFrameUs / 2;
    ASSERT_TRUE(Eventually([&] { return Shows(texture_, kColours[k]); })) << "frame " << k;
    // The next frame is due only at the next frame time.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_TRUE(Shows(texture_, kColours[k])) << "frame " << k << " replaced early";
  }
  // Past the end, without UpdateAll, the last frame stays.
  manualNow += 10 * kFrameUs;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(Shows(texture_, kColours.back()));
  // UpdateAll sees the end and starts again at frame 0, timed from now.
  EXPECT_TRUE(Eventually([&] {
    CVideoTexture::UpdateAll();
    return Shows(texture_, kColours[0]);
  }));
  manualNow += kFrameUs + kFrameUs / 2;
  EXPECT_TRUE(Eventually([&] { return Shows(texture_, kColours[1]); }));
}

// The worker writes the texture's memory; the drawing thread sends it when it draws.
TEST_F(VideoPlaybackOnGl, TheCurrentFrameIsWhatDraws) {
  ASSERT_EQ(LoadVideoTexture(path_.c_str(), &texture_, GetDeviceDX9()), S_OK);
  manualNow = 2 * kFrameUs + kFrameUs / 2;
  ASSERT_TRUE(Eventually([&] { return Shows(texture_, kColours[2]); }));
  Renderer* renderer = Manager::GetRenderer();
  ASSERT_TRUE(renderer->BeginDraw());
  platform::gfx::Device* device = GetDeviceDX9();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  device->SetTexture(0, texture_);
  gltest::Quad(device, 0, 0, 64, 48, 0.5f, 0xFFFFFFFF);
  device->SetTexture(0, nullptr);
  int width = 0, height = 0;
  const std::vector<std::uint32_t> pixels = gltest::ReadTarget(device, &width, &height);
  renderer->EndDraw();
  renderer->Present();
  EXPECT_TRUE(gltest::Near(pixels[static_cast<std::size_t>(24) * width + 32], kColours[2], 24));
}

TEST_F(VideoPlaybackOnGl, AJapaneseFileNameOpens) {
  const std::string japanese = test_videos::WriteSolidColours("動画テスト.avi", 64, 48, kFps, kColours);
  ASSERT_FALSE(japanese.empty());
  ASSERT_EQ(LoadVideoTexture(japanese.c_str(), &texture_, GetDeviceDX9()), S_OK);
  EXPECT_TRUE(Eventually([&] { return Shows(texture_, kColours[0]); }));
}

// The game never releases its videos: the worker is stopped at exit, after the device is gone,
// without a crash or a sanitizer report.
TEST_F(VideoPlaybackOnGl, AVideoNeverReleasedEndsWithTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::media::SetPlaybackClock(nullptr);
        if (FAILED(LoadVideoTexture(path_.c_str(), &texture_, GetDeviceDX9()))) std::exit(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        manager_.reset();
        ReleaseAllTextures();
        ReleaseAndClear(texture_);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// Seven videos, named without a device, none released: the one beyond the table plays too, and
// the exit stops and frees it after the device is gone, without a crash or a sanitizer report.
TEST_F(VideoPlaybackOnGl, AVideoBeyondTheTableEndsWithTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        platform::gfx::Texture* textures[CVideoTexture::kMaxVideos + 1] = {};
        for (platform::gfx::Texture*& texture : textures) {
          if (FAILED(LoadVideoTexture(path_.c_str(), &texture))) std::exit(1);
        }
        if (!Eventually([&] { return Shows(textures[CVideoTexture::kMaxVideos], kColours[0]); })) std::exit(2);
        manager_.reset();
        ReleaseAllTextures();
        for (platform::gfx::Texture*& texture : textures) ReleaseAndClear(texture);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}
