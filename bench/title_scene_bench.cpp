// The title scene's tick on the OpenGL device of an offscreen 1280 x 720 window, on finished
// frames: during the approach, on the burst tick and 30 ticks after it; and the ink alone (its
// 1000 quads under the reverse-subtract blend) drawn by the device beside plain OpenGL drawing
// the same frame, captured from the device, on a context of its own.
#include <benchmark/benchmark.h>

#include <optional>

#include "app/manager.h"
#include "testing/bench_game.h"
#include "effects/smoke.h"
#include "testing/frame_reference.h"
#include "platform/gl/gl_context.h"
#include "render/renderer.h"
#include "render/yaw_camera.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"
#include "scene/title.h"
#include "scene/virtual.h"
#include "world/scene_model.h"
#include "world/world.h"

namespace {

constexpr int kMeetingUpdate = 192;
constexpr int kAfterBurst = 30;
// Half way through the approach: the world's buffers and textures are on the device by then.
constexpr int kApproach = 100;

// The title scene while it lives; the play scene again afterwards, for the other benchmarks.
class TitleScene {
 public:
  TitleScene() { SceneManager::ChangeSceneByKind(kSceneKindTitle); }
  ~TitleScene() { SceneManager::ChangeScene(CVirtual::Create()); }
  CWorld* World() const { return static_cast<CTitle*>(SceneManager::Get()->GetScene())->GetWorld(); }
  YawCamera* Camera() const { return static_cast<CTitle*>(SceneManager::Get()->GetScene())->GetCamera(); }

  // Whole updates of the scene. The run has one burst only, so a later world gets its ink
  // here, on the same update.
  void Update(int times) const {
    for (int i = 0; i < times; ++i) {
      SceneManager::Get()->GetScene()->Update();
      const bool met = World()->GetOctupas()->GetPosition()->y == 1.0f;
      if (met && World()->GetSmoke()->CountLiving() == 0) Burst();
    }
  }
  void Burst() const {
    for (int i = 0; i < CWorld::kBurstParticles; ++i) World()->GetSmoke()->Emit(CWorld::kBurstPosition);
  }
};

void BM_TitleTick(benchmark::State& state) {
  if (!StartBenchGame()) {
    state.SkipWithError("no offscreen OpenGL device");
    return;
  }
  const int phase = static_cast<int>(state.range(0));
  std::optional<TitleScene> title;
  for (auto _ : state) {
    state.PauseTiming();
    title.reset();
    title.emplace();
    title->Update(phase == 0 ? kApproach : phase == 1 ? kMeetingUpdate - 1 : kMeetingUpdate + kAfterBurst);
    const bool emulateBurst = phase == 1 && CWorld::GetMeetingCount() > 0;
    state.ResumeTiming();
    if (emulateBurst) title->Burst();
    FinishedTick();
  }
}
// Each iteration starts a fresh world and brings it to its phase untimed.
BENCHMARK(BM_TitleTick)
    ->ArgName("approach_burst_after30")
    ->DenseRange(0, 2)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The ink alone: clear, camera, the smoke's one draw.
void DrawInkFrame(const TitleScene& title) {
  Renderer* renderer = Manager::GetRenderer();
  renderer->BeginDraw();
  title.Camera()->Set();
  title.World()->GetSmoke()->Draw();
  renderer->EndDraw();
}

// The ink 30 ticks after the burst, drawn by a device of each kind.
void BM_InkDevice(benchmark::State& state, platform::gfx::DeviceKind kind) {
  if (!StartBenchGame(kind)) {
    state.SkipWithError("no offscreen OpenGL device");
    return;
  }
  TitleScene title;
  title.Update(kMeetingUpdate + kAfterBurst);
  DrawInkFrame(title);  // untimed: builds what the frame's first draws build
  platform::gfx::FinishGlWork();
  StartPipelineCounts();
  for (auto _ : state) {
    DrawInkFrame(title);
    platform::gfx::FinishGlWork();
  }
  ReportPipelineCounts(state);
  state.counters["quads"] = static_cast<double>(title.World()->GetSmoke()->GetActiveCount());
}
BENCHMARK_CAPTURE(BM_InkDevice, fixed, platform::gfx::DeviceKind::kFixed)
    ->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_InkDevice, core, platform::gfx::DeviceKind::kCore)
    ->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_InkDevice, es, platform::gfx::DeviceKind::kEs)
    ->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame, captured from the device, drawn with plain OpenGL: one buffer, one texture, one
// draw under the same reverse-subtract blend.
void BM_InkReference(benchmark::State& state) {
  if (!StartBenchGame()) {
    state.SkipWithError("no offscreen OpenGL device");
    return;
  }
  TitleScene title;
  title.Update(kMeetingUpdate + kAfterBurst);
  RunFrameReference(state, [&title] { DrawInkFrame(title); }, false);
}
BENCHMARK(BM_InkReference)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
