// One manager per process: the manager is a singleton, and the window system has few slots.
#include "testing/bench_game.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/manager.h"
#include "platform/gfx/gl/gl_device.h"
#include "platform/gl/gl_context.h"
#include "platform/session/journaled_state_source.h"
#include "platform/window/window.h"
#include "render/device/renderer_dx9.h"

namespace {

std::intptr_t BenchWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

constexpr const char* kWindowClass = "tarkvane game bench";

platform::WindowHandle GameWindow() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("TARKVANE_HEADLESS_BOXES", "1", 0);
  platform::WindowClass windowClass;
  windowClass.name = kWindowClass;
  windowClass.procedure = BenchWindowProc;
  platform::RegisterWindowClass(windowClass);
  // The devices read through the session journal, so that a benchmark can record and replay the
  // game's input; while no journal is set they read the system as usual.
  static platform::JournaledStateSource journaled(platform::CurrentRawStateSource());
  platform::SetRawStateSource(&journaled);
  return platform::CreateWindow(kWindowClass, "bench", 0, 0, 1280, 720);
}

platform::gfx::GlDevice* GameDevice() { return static_cast<platform::gfx::GlDevice*>(GetDeviceDX9()); }

}  // namespace

bool StartBenchGame(platform::gfx::DeviceKind kind) {
  static const platform::WindowHandle window = GameWindow();
  static std::optional<platform::gfx::DeviceKind> running;
  // Never destroyed: the game stays to the process's exit, which takes its window and context.
  static std::unique_ptr<Manager>& manager = *new std::unique_ptr<Manager>;
  if (!window) return false;
  if (running == kind) return GetDeviceDX9() != nullptr;
  // Contexts of every profile can follow one another on the window.
  manager.reset();
  platform::gfx::ChooseDeviceKind(kind);
  manager = Manager::Create();
  manager->Init(window, true);
  running = kind;
  return GetDeviceDX9() != nullptr;
}

bool StartBenchGame() { return StartBenchGame(platform::gfx::ChosenDeviceKind()); }

void StartPipelineCounts() { GameDevice()->ResetPipelineCounters(); }

void ReportPipelineCounts(benchmark::State& state) {
  const platform::gfx::GlPipelineCounters& counts = GameDevice()->PipelineCounters();
  const auto perFrame = [&state](int count) {
    return benchmark::Counter(static_cast<double>(count), benchmark::Counter::kAvgIterations);
  };
  state.counters["compiled"] = perFrame(counts.programsCompiled);
  state.counters["switches"] = perFrame(counts.programSwitches);
  state.counters["uploads"] = perFrame(counts.uniformUploads);
}

platform::WindowHandle BenchReferenceWindow() {
  static const platform::WindowHandle window =
      StartBenchGame() ? platform::CreateWindow(kWindowClass, "reference", 0, 0, 1280, 720) : nullptr;
  return window;
}

void FinishedTick() {
  Manager::Get()->Update();
  Manager::Get()->Draw();
  platform::gfx::FinishGlWork();
}
