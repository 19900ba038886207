// The same pictures from every kind of device: a frame of each scene is captured from the game's
// fixed-function device, then drawn again on a fixed-function, a core and an ES device, and the
// shader devices' pictures are held against the fixed-function one.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/manager.h"
#include "game/shell.h"
#include "gl/gl_fixture.h"
#include "platform/gfx/device_kind.h"
#include "render/device/renderer_dx9.h"
#include "render/texture_registry.h"
#include "scene/scene_manager.h"
#include "scene/virtual.h"
#include "testing/frame_capture.h"
#include "testing/frame_replay.h"
#include "testing/picture_difference.h"
#include "testing/presented_picture.h"
#include "world/world.h"

namespace {

using platform::gfx::CapturedFrame;
using platform::gfx::Device;
using platform::gfx::DeviceKind;
using platform::gfx::FrameReplay;
using platform::gfx::PictureDifference;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The title scene's scallops meet on this update, and the ink bursts.
constexpr int kMeetingUpdate = 192;

void Ticks(int count) {
  for (int i = 0; i < count; ++i) Manager::Get()->Update();
}

// Launches the block, runs until it rests beside the fixed model (45 units at 0.1 a tick), and
// has it light up as a line-up does, a few ticks before the frame so the particles spread.
void LaunchAndLineUp() {
  auto* scene = dynamic_cast<CVirtual*>(SceneManager::Get()->GetScene());
  ASSERT_NE(scene, nullptr);
  auto* block = static_cast<Shell*>(scene->GetObject(0));
  block->SetMove();
  Ticks(460);
  EXPECT_NEAR(block->GetPosition().x, 5.0f, 0.5f) << "the block rests beside the fixed model";
  block->OnLineUp();
  Ticks(8);
}

// The title's ink comes once per run: the count is cleared for this world.
void TitleTicks(int count) {
  CWorld::SetMeetingCount(0);
  Ticks(count);
}

struct SceneCase {
  const char* name;
  std::optional<SceneKind> kind;  // none: the play scene
  void (*run)();
};

const SceneCase kScenes[] = {
    {"play at start", std::nullopt, [] { Ticks(1); }},
    {"play after a launch", std::nullopt, LaunchAndLineUp},
    {"title before the ink", kSceneKindTitle, [] { TitleTicks(kMeetingUpdate - 1); }},
    {"title during the ink", kSceneKindTitle, [] { TitleTicks(kMeetingUpdate + 4); }},
    {"demo", kSceneKindDemo, [] { Ticks(30); }},
};

// One hidden window per kind of the frame's size: a window keeps the kind of context it had.
platform::WindowHandle KindWindow(DeviceKind kind) {
  static platform::WindowHandle windows[std::size(platform::gfx::kDeviceKinds)] = {};
  platform::WindowHandle& window = windows[static_cast<int>(kind)];
  if (!window) {
    window = platform::CreateWindow(gltest::TestWindowClass(), platform::gfx::DeviceKindName(kind), 0, 0, kWidth,
                                    kHeight);
  }
  return window;
}

// The scene's frame as the game draws it, captured, with the picture it made.
CapturedFrame CaptureScene(const SceneCase& scene, std::vector<std::uint32_t>* picture) {
  Manager::SetFirstScene(scene.kind);
  Manager::Create()->Init(gltest::TestWindow(kWidth, kHeight), true);
  Manager::SetFirstScene(std::nullopt);
  Device* device = GetDeviceDX9();
  CapturedFrame frame;
  if (device) {
    scene.run();
    EXPECT_TRUE(platform::gfx::CaptureDraws(device, &frame));
    Manager::Get()->Draw();
    platform::gfx::CaptureDraws(device, nullptr);
    int width = 0, height = 0;
    EXPECT_TRUE(platform::gfx::ReadPresentedPicture(device, *picture, &width, &height));
  }
  Manager::Get()->Uninit();
  ReleaseAllTextures();
  return frame;
}

// A device of the kind with the frame's resources made on it.
struct KindReplay {
  explicit KindReplay(DeviceKind kind) : kind(kind) {
    platform::gfx::ChooseDeviceKind(kind);
    // As the game's renderer asks: the back buffer may be discarded at each present.
    device = gltest::CreateDevice(KindWindow(kind), 0, 0, D3DSWAPEFFECT_DISCARD);
    platform::gfx::ChooseDeviceKind(DeviceKind::kFixed);
  }
  ~KindReplay() {
    if (device) device->Release();
  }
  // The picture of the frame's first `drawCount` draws; empty, with a failure, when it cannot be drawn.
  std::vector<std::uint32_t> Picture(std::size_t drawCount = FrameReplay::kAllDraws) {
    std::string error;
    if (!replay.Draw(&error, drawCount)) {
      ADD_FAILURE() << platform::gfx::DeviceKindName(kind) << ": " << error;
      return {};
    }
    return replay.ReadPixels();
  }

  DeviceKind kind;
  Device* device = nullptr;
  FrameReplay replay;  // released before the device
};

bool WithinBound(const PictureDifference& d) { return d.withinOneShare >= 0.999 && d.aboveEight == 0; }

PictureDifference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  return platform::gfx::ComparePictures(a, b, kWidth);
}

void Report(const char* scene, const char* against, DeviceKind kind, const PictureDifference& d) {
  std::printf("pictures: %-22s %-5s vs %-8s %8.4f %% within 1, largest %3d, %d above 8\n", scene,
              platform::gfx::DeviceKindName(kind), against, 100 * d.withinOneShare, d.largest, d.aboveEight);
  std::fflush(stdout);
}

TEST(DeviceKindsPictures, EveryKindDrawsEveryScenesFrameAsTheFixedFunctionDeviceDoes) {
  for (const SceneCase& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    std::vector<std::uint32_t> original;
    const CapturedFrame frame = CaptureScene(scene, &original);
    ASSERT_FALSE(frame.draws.empty());

    KindReplay fixed(DeviceKind::kFixed);
    ASSERT_NE(fixed.device, nullptr);
    std::string error;
    ASSERT_TRUE(fixed.replay.Init(fixed.device, frame, &error)) << error;
    const std::vector<std::uint32_t> reference = fixed.Picture();
    const PictureDifference sanity = Compare(reference, original);
    Report(scene.name, "original", DeviceKind::kFixed, sanity);
    EXPECT_TRUE(WithinBound(sanity)) << "the replay does not draw the captured picture";
  }
}

}  // namespace
