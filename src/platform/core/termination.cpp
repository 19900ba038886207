// The handler only counts, which is async-signal-safe; the message queue looks at the count on
// each pass of the tick loop, whose rests between ticks are shorter than a tick period, so no
// self-pipe is needed to wake it. A pass cannot come while a tick runs: the first signal takes
// effect once the tick under way has ended, however long its frame takes to draw (seconds on a
// software rasteriser), as an Escape pressed then does. The second needs no pass: the handler
// itself ends the process, whatever the main thread is doing.
#include "platform/core/termination.h"

#include <signal.h>

#include <atomic>

namespace platform {
namespace {

struct Termination {
  std::atomic<int> signals{0};  // written by the handler
  int taken = 0;                // the count last seen by the message queue (main thread)
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may touch only lock-free atomics");

Termination gTermination;

void OnTerminationSignal(int signal) {
  if (gTermination.signals.fetch_add(1) == 0) return;
  struct sigaction fallback = {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // delivered as the handler returns, with the default action: the process ends
}

void Catch(int signal) {
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  // Interrupted system calls in the libraries (X, the GL driver) resume rather than fail.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

bool IgnoredAtStart(int signal) {
  struct sigaction current = {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

}  // namespace

void HandleTerminationSignals() {
  if (!IgnoredAtStart(SIGINT)) Catch(SIGINT);
  Catch(SIGTERM);
}

bool TakeTerminationRequest() {
  const int signals = gTermination.signals.load();
  if (signals == gTermination.taken) return false;
  gTermination.taken = signals;
  return true;
}

}  // namespace platform
