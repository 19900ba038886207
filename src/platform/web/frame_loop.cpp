// The page's animation frames drive the loop; the page itself says how the game ended.
#include "platform/web/frame_loop.h"

#include <emscripten.h>

namespace platform::web {
namespace {

struct Frames {
  bool (*frame)(void*) = nullptr;
  void* context = nullptr;
};

Frames gFrames;

void OnFrame(void*) {
  if (gFrames.frame(gFrames.context)) return;
  emscripten_cancel_main_loop();
}

}  // namespace

void RunOnFrames(bool (*frame)(void* context), void* context) {
  gFrames = {frame, context};
  // 0 frames per second: the browser's own animation frames.
  emscripten_set_main_loop_arg(OnFrame, nullptr, 0, false);
}

// The document timeline's time is the one the frame's callbacks are given; outside a page (the
// unit tests under Node) there are no frames, only the clock.
std::uint32_t FrameTimeMicroseconds() {
  const double ms = EM_ASM_DOUBLE({
    const frame = typeof document != 'undefined' && document.timeline ? document.timeline.currentTime : null;
    return frame == null ? performance.now() : frame;
  });
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms * 1000.0));
}

void ShowEnded(int exitCode) {
  EM_ASM({ if (Module.showEnded) Module.showEnded($0); }, exitCode);
}

}  // namespace platform::web
