// One manager per process: the manager is a singleton, and the window system has few slots.
#include "testing/bench_game.h"

#include <cstdlib>

#include "app/manager.h"
#include "platform/gfx/gl/gl_context.h"
#include "platform/session/journaled_state_source.h"
#include "platform/window/window.h"
#include "render/device/renderer_dx9.h"

namespace {

std::intptr_t BenchWindowProc(platform::WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) {
  return platform::DefWindowProc(window, message, wParam, lParam);
}

constexpr const char* kWindowClass = "tarkvane game bench";

bool Start() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("TARKVANE_HEADLESS_BOXES", "1", 0);
  platform::WindowClass windowClass;
  windowClass.name = kWindowClass;
  windowClass.procedure = BenchWindowProc;
  platform::RegisterWindowClass(windowClass);
  platform::WindowHandle window = platform::CreateWindow(kWindowClass, "bench", 0, 0, 1280, 720);
  if (!window) return false;
  // The devices read through the session journal, so that a benchmark can record and replay the
  // game's input; while no journal is set they read the system as usual.
  static platform::JournaledStateSource journaled(platform::CurrentRawStateSource());
  platform::SetRawStateSource(&journaled);
  Manager::Create()->Init(window, true);
  return GetDeviceDX9() != nullptr;
}

}  // namespace

bool StartBenchGame() {
  static const bool started = Start();
  return started;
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
