// Capture once, then the reference's frames only: its buffers and textures are sent before timing.
#include "testing/frame_reference.h"

#include <string>

#include "testing/bench_game.h"
#include "testing/frame_capture.h"
#include "testing/gl_reference_frame.h"
#include "render/device/renderer_dx9.h"

void RunFrameReference(benchmark::State& state, const std::function<void()>& drawFrame, bool present) {
  platform::gfx::CapturedFrame frame;
  platform::gfx::CaptureDraws(GetDeviceDX9(), &frame);
  drawFrame();
  platform::gfx::CaptureDraws(GetDeviceDX9(), nullptr);
  platform::gfx::GlReferenceFrame reference;
  std::string error;
  if (!reference.Init(BenchReferenceWindow(), frame, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The first frame compiles the rasteriser's code for these states, as the device's first did.
  reference.Draw();
  reference.Finish(present);
  for (auto _ : state) {
    reference.Draw();
    reference.Finish(present);
  }
  state.counters["device_draws"] = static_cast<double>(frame.draws.size());
  state.counters["gl_draws"] = reference.DrawCalls();
}
