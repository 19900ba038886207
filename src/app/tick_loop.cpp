// Pacing arithmetic is all unsigned 32-bit, so the clock may wrap past 2^32 freely.
#include "app/tick_loop.h"

#include <algorithm>

TickLoop::TickLoop(MessageSource& messages, MicrosecondClock& clock, Sleeper& sleeper, TickHandler& handler,
                   std::uint32_t& fps, platform::Message& lastMessage)
    : messages_(messages), clock_(clock), sleeper_(sleeper), handler_(handler), fps_(fps), message_(lastMessage) {}

void TickLoop::Run() {
  Start();
  while (Pass()) {
  }
}

void TickLoop::Start() {
  intervalStart_ = lastTick_ = clock_.Now();
  tickCount_ = 0;
}

bool TickLoop::RunFrame() {
  for (Taken taken = TakeMessage(); taken != Taken::kNone; taken = TakeMessage()) {
    if (taken == Taken::kQuit) return false;
  }
  if (messages_.HoldsTicks()) return true;
  if (const std::uint32_t remaining = TickIfDue()) Rest(remaining);
  return true;
}

bool TickLoop::Pass() {
  switch (TakeMessage()) {
    case Taken::kQuit:
      return false;
    case Taken::kDispatched:
      return true;
    case Taken::kNone:
      break;
  }
  if (const std::uint32_t remaining = TickIfDue()) Rest(remaining);
  return true;
}

TickLoop::Taken TickLoop::TakeMessage() {
  if (!messages_.Take(message_)) return Taken::kNone;
  if (message_.message == platform::WM_QUIT) return Taken::kQuit;
  messages_.Dispatch(message_);
  return Taken::kDispatched;
}

std::uint32_t TickLoop::TickIfDue() {
  const std::uint32_t now = clock_.Now();
  if (now - intervalStart_ >= kFpsIntervalUs) {
    // Over whole milliseconds: a measurement taken a few microseconds past 500 ms still gives 62.
    fps_ = tickCount_ * 1000u / ((now - intervalStart_) / 1000u);
    intervalStart_ = now;
    tickCount_ = 0;
  }
  const std::uint32_t sinceTick = now - lastTick_;
  if (sinceTick < kTickPeriodUs) {
    // Waking for the measurement too keeps its interval as close to 500 ms as polling did.
    return std::min(kTickPeriodUs - sinceTick, kFpsIntervalUs - (now - intervalStart_));
  }
  // No catch-up: a late tick restarts the period from now.
  lastTick_ = now;
  handler_.Tick(now);
  ++tickCount_;
  return 0;
}

// Spinning through the whole period would take the core that the software rasteriser and the
// display server need; the sleep ends early for a message, which the next pass then takes.
void TickLoop::Rest(std::uint32_t remaining) {
  if (remaining <= kPollMarginUs) return;
  sleeper_.Sleep(remaining - kPollMarginUs);
}
