// The fixed-step loop: every pending message first, then at most one tick per 16 ms, and the
// tick rate measured over intervals of at least 500 ms. Clock, messages and the tick itself are
// injected so the pacing can be tested without a window.
#pragma once
#include <cstdint>

#include "platform/window.h"

class MessageSource {
 public:
  virtual ~MessageSource() = default;
  // Takes one pending message, if there is one.
  virtual bool Take(platform::Message& message) = 0;
  virtual void Dispatch(const platform::Message& message) = 0;
};

class MillisecondClock {
 public:
  virtual ~MillisecondClock() = default;
  virtual std::uint32_t Now() = 0;
};

class TickHandler {
 public:
  virtual ~TickHandler() = default;
  virtual void Tick() = 0;
};

class TickLoop {
 public:
  static constexpr std::uint32_t kTickPeriodMs = 16;
  static constexpr std::uint32_t kFpsIntervalMs = 500;

  // `fps` receives each new measurement; `lastMessage` ends as the WM_QUIT that stopped the loop.
  TickLoop(MessageSource& messages, MillisecondClock& clock, TickHandler& handler, std::uint32_t& fps,
           platform::Message& lastMessage);

  void Run();

 private:
  // One pass of the loop; false once WM_QUIT was taken.
  bool Pass();

  MessageSource& messages_;
  MillisecondClock& clock_;
  TickHandler& handler_;
  std::uint32_t& fps_;
  platform::Message& message_;
  std::uint32_t intervalStart_ = 0;
  std::uint32_t lastTick_ = 0;
  std::uint32_t tickCount_ = 0;
};
