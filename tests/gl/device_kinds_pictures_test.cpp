// The same pictures from every kind of device: a frame of each scene is captured from the game's
// fixed-function device, then drawn again on a fixed-function, a core and an ES device, and the
// shader devices' pictures are held against the fixed-function one. The fixed-function replay
// drawn as the game drew is first held against the captured picture itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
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

using gltest::kWidth;
using gltest::kHeight;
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

// One hidden window per kind of the frame's size, as a window keeps the kind of context it had:
// the fixed-function kind shares the game's window. The window system has few slots.
platform::WindowHandle KindWindow(DeviceKind kind) {
  if (kind == DeviceKind::kFixed) return gltest::TestWindow(kWidth, kHeight);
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
  std::unique_ptr<Manager> manager = Manager::Create();
  manager->Init(gltest::TestWindow(kWidth, kHeight), true);
  Manager::SetFirstScene(std::nullopt);
  Device* device = GetDeviceDX9();
  CapturedFrame frame;
  if (device) {
    scene.run();
    EXPECT_TRUE(platform::gfx::CaptureDraws(device, &frame));
    manager->Draw();
    platform::gfx::CaptureDraws(device, nullptr);
    int width = 0, height = 0;
    EXPECT_TRUE(platform::gfx::ReadPresentedPicture(device, *picture, &width, &height));
  }
  manager.reset();
  ReleaseAllTextures();
  return frame;
}

// Where a replay draws: into the window's own framebuffer, as the game's device does (with the
// window's depth buffer), or into a back buffer of its own, as an ES device always does.
enum class Target { kWindow, kOffscreen };

// A device of the kind with the frame's resources made on it.
struct KindReplay {
  KindReplay(DeviceKind kind, Target target) : kind(kind) {
    platform::gfx::ChooseDeviceKind(kind);
    // The game's swap effect lets the device draw in the window; keeping the picture over
    // presents (0) keeps it offscreen.
    const std::uint32_t swapEffect = target == Target::kWindow ? D3DSWAPEFFECT_DISCARD : 0;
    device = gltest::CreateDevice(KindWindow(kind), 0, 0, swapEffect);
    platform::gfx::ChooseDeviceKind(DeviceKind::kFixed);
  }
  ~KindReplay() {
    if (device) device->Release();
  }
  bool Init(const CapturedFrame& frame) {
    std::string error;
    if (device && replay.Init(device, frame, &error)) return true;
    ADD_FAILURE() << platform::gfx::DeviceKindName(kind) << ": " << (device ? error : "no device");
    return false;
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
  FrameReplay replay;  // holds its own reference to the device
};

bool WithinBound(const PictureDifference& d) { return d.withinOneShare >= 0.999 && d.aboveEight == 0; }

PictureDifference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  return platform::gfx::ComparePictures(a, b, kWidth);
}

// For the failure message: each draw after which more pixels differ by more than one level, what
// the draw is and where the differing pixels lie.
std::string DrawsThatDiffer(const CapturedFrame& frame, KindReplay& fixed, KindReplay& other) {
  std::string text;
  int before = 0;
  for (std::size_t i = 0; i < frame.draws.size(); ++i) {
    const PictureDifference d = Compare(fixed.Picture(i + 1), other.Picture(i + 1));
    const int differing = static_cast<int>((1 - d.withinOneShare) * kWidth * kHeight + 0.5);
    if (differing <= before) continue;
    before = differing;
    const platform::gfx::CapturedDraw& draw = frame.draws[i];
    char line[256];
    std::snprintf(line, sizeof line,
                  "\n  after draw %zu (type %u, fvf 0x%x, texture %d, lighting %u, blend %u %u-%u, z write %u): "
                  "%d pixels beyond 1, largest %d, in x %d-%d y %d-%d",
                  i, draw.type, draw.state.fvf, draw.texture, draw.state.render[D3DRS_LIGHTING],
                  draw.state.render[D3DRS_ALPHABLENDENABLE], draw.state.render[D3DRS_SRCBLEND],
                  draw.state.render[D3DRS_DESTBLEND], draw.state.render[D3DRS_ZWRITEENABLE], differing, d.largest,
                  d.left, d.right, d.top, d.bottom);
    text += line;
  }
  return text;
}

void Report(const char* scene, DeviceKind kind, const char* against, const PictureDifference& d) {
  std::printf("pictures: %-22s %-5s vs %-8s %8.4f %% within 1, largest %3d, %d above 8\n", scene,
              platform::gfx::DeviceKindName(kind), against, 100 * d.withinOneShare, d.largest, d.aboveEight);
  std::fflush(stdout);
}

// The replay's own check: drawn as the game's device drew it, the picture is the captured one.
void ExpectReplayDrawsTheOriginal(const char* scene, const CapturedFrame& frame,
                                  const std::vector<std::uint32_t>& original) {
  KindReplay fixed(DeviceKind::kFixed, Target::kWindow);
  if (!fixed.Init(frame)) return;
  const PictureDifference d = Compare(fixed.Picture(), original);
  Report(scene, DeviceKind::kFixed, "original", d);
  EXPECT_TRUE(WithinBound(d)) << "the replay does not draw the captured picture";
}

// The kinds are held against each other on equal back buffers, each of its own: an ES device
// never draws in the window, whose depth buffer may be deeper than any a device makes, and where
// two surfaces nearly meet the depth's precision decides which one shows.
TEST(DeviceKindsPictures, EveryKindDrawsEveryScenesFrameAsTheFixedFunctionDeviceDoes) {
  for (const SceneCase& scene : kScenes) {
    SCOPED_TRACE(scene.name);
    std::vector<std::uint32_t> original;
    const CapturedFrame frame = CaptureScene(scene, &original);
    ASSERT_FALSE(frame.draws.empty());
    ExpectReplayDrawsTheOriginal(scene.name, frame, original);

    KindReplay fixed(DeviceKind::kFixed, Target::kOffscreen);
    ASSERT_TRUE(fixed.Init(frame));
    const std::vector<std::uint32_t> reference = fixed.Picture();
    for (DeviceKind kind : {DeviceKind::kCore, DeviceKind::kEs}) {
      KindReplay other(kind, Target::kOffscreen);
      ASSERT_TRUE(other.Init(frame));
      const PictureDifference d = Compare(other.Picture(), reference);
      Report(scene.name, kind, "fixed", d);
      EXPECT_TRUE(WithinBound(d)) << platform::gfx::DeviceKindName(kind) << " differs from fixed:"
                                   << DrawsThatDiffer(frame, fixed, other);
    }
  }
}

}  // namespace
