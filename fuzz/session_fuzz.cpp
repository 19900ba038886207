// Fuzz target for session files: the whole-file check, then, for a file it accepts, a replay
// that takes each recorded answer in turn until the recording ends or the replay leaves it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/session/session_replayer.h"

namespace {

// The call whose answer the recording gives next, or Count at a tick mark.
platform::Call NextCall(const platform::SessionReplayer& replayer) {
  for (std::size_t c = 0; c < platform::kCallCount; ++c) {
    if (replayer.Upcoming(static_cast<platform::Call>(c))) return static_cast<platform::Call>(c);
  }
  return platform::Call::Count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::SessionReplayer replayer;
  std::string error;
  if (!replayer.Load({data, data + size}, "1.01", error)) return 0;
  std::uint8_t answer[platform::kAnswerMax];
  while (!replayer.Ended() && replayer.Divergence().empty()) {
    const platform::Call call = NextCall(replayer);
    if (call == platform::Call::Count) {
      replayer.BeginTick();
      continue;
    }
    bool ok = false;
    replayer.Pass(call, 0, ok, answer, platform::kAnswerSizes[static_cast<std::size_t>(call)]);
  }
  return 0;
}
