// Pacing arithmetic is all unsigned 32-bit, so the clock may wrap past 2^32 freely.
#include "app/tick_loop.h"

TickLoop::TickLoop(MessageSource& messages, MillisecondClock& clock, TickHandler& handler, std::uint32_t& fps,
                   platform::Message& lastMessage)
    : messages_(messages), clock_(clock), handler_(handler), fps_(fps), message_(lastMessage) {}

void TickLoop::Run() {
  intervalStart_ = lastTick_ = clock_.Now();
  tickCount_ = 0;
  while (Pass()) {
  }
}

bool TickLoop::Pass() {
  if (messages_.Take(message_)) {
    if (message_.message == platform::WM_QUIT) return false;
    messages_.Dispatch(message_);
    return true;
  }
  const std::uint32_t now = clock_.Now();
  if (now - intervalStart_ >= kFpsIntervalMs) {
    fps_ = tickCount_ * 1000u / (now - intervalStart_);
    intervalStart_ = now;
    tickCount_ = 0;
  }
  // The loop spins rather than sleeps so a tick starts within a millisecond of its period.
  if (now - lastTick_ < kTickPeriodMs) return true;
  // No catch-up: a late tick restarts the period from now.
  lastTick_ = now;
  handler_.Tick();
  ++tickCount_;
  return true;
}
