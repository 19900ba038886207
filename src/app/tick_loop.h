// The fixed-step loop: every pending message first, then at most one tick per 16 ms, and the
// tick rate measured over intervals of at least 500 ms. Clock, sleeper, messages and the tick
// itself are injected so the pacing can be tested without a window.
// Time is counted in microseconds: on a millisecond clock a tick can start anywhere in its
// millisecond, so half the intervals would come out a little under 16 ms.
#pragma once
#include <cstdint>

#include "platform/window/window.h"

class MessageSource {
 public:
  virtual ~MessageSource() = default;
  // Takes one pending message, if there is one.
  virtual bool Take(platform::Message& message) = 0;
  virtual void Dispatch(const platform::Message& message) = 0;
  // True while a message's handling keeps the ticks waiting (a question in the page that the
  // page cannot wait for inside the call that asked).
  virtual bool HoldsTicks() const { return false; }
};

class MicrosecondClock {
 public:
  virtual ~MicrosecondClock() = default;
  // Wraps past 2^32 (every 71 minutes); the loop only ever subtracts readings.
  virtual std::uint32_t Now() = 0;
};

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Sleeps up to `microseconds`, or less when a message arrives first; it may also overrun.
  virtual void Sleep(std::uint32_t microseconds) = 0;
};

class TickHandler {
 public:
  virtual ~TickHandler() = default;
  // `startUs` is the loop's clock reading that started this tick: pacing is judged on it, not on
  // a later reading that a preempted thread may take late.
  virtual void Tick(std::uint32_t startUs) = 0;
};

class TickLoop {
 public:
  static constexpr std::uint32_t kTickPeriodUs = 16'000;
  static constexpr std::uint32_t kFpsIntervalUs = 500'000;
  // A sleep may overrun by about a millisecond, so the loop polls the last one before a tick.
  static constexpr std::uint32_t kPollMarginUs = 1'000;

  // `fps` receives each new measurement; `lastMessage` ends as the WM_QUIT that stopped the loop.
  TickLoop(MessageSource& messages, MicrosecondClock& clock, Sleeper& sleeper, TickHandler& handler,
           std::uint32_t& fps, platform::Message& lastMessage);

  void Run();

  // For a loop driven from outside, by the browser's frame callback: Start once, then RunFrame
  // each frame takes every pending message and then ticks if the period has passed (or rests
  // until it has, which only a stepped clock notices), so a frame has at most one tick; none
  // while the messages hold the ticks. False once WM_QUIT was taken.
  void Start();
  bool RunFrame();

 private:
  // One pass of the loop; false once WM_QUIT was taken.
  bool Pass();
  // Takes and dispatches one pending message, if any: kNone, kDispatched or kQuit.
  enum class Taken { kNone, kDispatched, kQuit };
  Taken TakeMessage();
  // Measures the rate and ticks when the period has passed; the microseconds until the loop has
  // work again otherwise, 0 after a tick.
  std::uint32_t TickIfDue();
  // Sleeps through all but the polled margin of the `remaining` microseconds before the loop
  // has work again.
  void Rest(std::uint32_t remaining);

  MessageSource& messages_;
  MicrosecondClock& clock_;
  Sleeper& sleeper_;
  TickHandler& handler_;
  std::uint32_t& fps_;
  platform::Message& message_;
  std::uint32_t intervalStart_ = 0;
  std::uint32_t lastTick_ = 0;
  std::uint32_t tickCount_ = 0;
};
