// Pacing of the fixed-step loop: a scripted clock and message queue for the loop's arithmetic, and
// a simulated clock with a sleeper that oversleeps for the sleeping between ticks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/tick_loop.h"

namespace {

// A clock that reads from a script of milliseconds: each Now() returns the next entry in
// microseconds; after the script runs out, the loop is asked to quit. The conversion wraps
// modulo 2^32 like the clock itself, so a script near 2^32 ms still crosses the wrap.
class ScriptedClock : public MicrosecondClock {
 public:
  explicit ScriptedClock(std::vector<std::uint32_t> times) : times_(std::move(times)) {}
  std::uint32_t Now() override {
    const std::uint32_t t = times_[index_ < times_.size() ? index_ : times_.size() - 1];
    ++index_;
    return t * 1000u;
  }
  bool Exhausted() const { return index_ >= times_.size(); }

 private:
  std::vector<std::uint32_t> times_;
  std::size_t index_ = 0;
};

// Delivers `pending[i]` messages before the i-th clock read, then WM_QUIT once the clock ran out.
class ScriptedMessages : public MessageSource {
 public:
  ScriptedMessages(const ScriptedClock& clock, std::vector<int> pending) : clock_(clock), pending_(std::move(pending)) {}
  bool Take(platform::Message& message) override {
    if (clock_.Exhausted()) {
      message = {nullptr, platform::WM_QUIT, 0, 0};
      return true;
    }
    if (pass_ < pending_.size() && pending_[pass_] > 0) {
      --pending_[pass_];
      message = {nullptr, platform::WM_MOUSEMOVE, 0, 0};
      return true;
    }
    ++pass_;
    return false;
  }
  void Dispatch(const platform::Message&) override { ++dispatched; }
  int dispatched = 0;

 private:
  const ScriptedClock& clock_;
  std::vector<int> pending_;
  std::size_t pass_ = 0;
};

// Returns at once: with the scripted clock, time moves only by reads.
class InstantSleeper : public Sleeper {
 public:
  void Sleep(std::uint32_t) override {}
};

class RecordingTick : public TickHandler {
 public:
  explicit RecordingTick(const std::uint32_t& fps) : fps_(fps) {}
  void Tick(std::uint32_t) override { fpsAtTick.push_back(fps_); ++count; }
  int count = 0;
  std::vector<std::uint32_t> fpsAtTick;

 private:
  const std::uint32_t& fps_;
};

struct LoopCase {
  const char* name;
  std::vector<std::uint32_t> clock;  // first entry is the loop's start time
  std::vector<int> messagesBeforeRead;
  int expectedTicks;
  std::uint32_t expectedFps;
  int expectedDispatched;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TickLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TickLoopTest, PacesTicks) {
  const LoopCase& c = GetParam();
  ScriptedClock clock(c.clock);
  ScriptedMessages messages(clock, c.messagesBeforeRead);
  std::uint32_t fps = 0;
  platform::Message last;
  RecordingTick tick(fps);
  InstantSleeper sleeper;
  TickLoop(messages, clock, sleeper, tick, fps, last).Run();
  EXPECT_EQ(tick.count, c.expectedTicks);
  EXPECT_EQ(fps, c.expectedFps);
  EXPECT_EQ(messages.dispatched, c.expectedDispatched);
  EXPECT_EQ(last.message, platform::WM_QUIT);
}

const uint32_t kNearWrap = 0xFFFFFFF0u;

INSTANTIATE_TEST_SUITE_P(
    Cases, TickLoopTest,
    ::testing::Values(
        LoopCase{"TicksEvery16ms", {0, 5, 15, 16, 20, 31, 32, 48}, {}, 3, 0, 0},
        // A tick at 40 (late) restarts the period: the next is due at 56, not 48.
        LoopCase{"NoCatchUpAfterLateTick", {0, 40, 41, 48, 55, 56}, {}, 2, 0, 0},
        // Clock wraps past 2^32: ticks continue every 16 ms.
        LoopCase{"ClockWrap", {kNearWrap, kNearWrap + 16, kNearWrap + 31, kNearWrap + 32, kNearWrap + 48}, {}, 3, 0, 0},
        // The fps interval spans the wrap: 2 ticks over 500 ms is 4 fps, not a huge figure.
        LoopCase{"FpsAcrossWrap", {kNearWrap, kNearWrap + 16, kNearWrap + 32, kNearWrap + 500}, {}, 3, 4, 0},
        // Messages pending before a read are all handled before the tick; none is dropped.
        LoopCase{"MessagesPostponeTicks", {0, 16, 32}, {5, 3}, 2, 0, 8},
        LoopCase{"MessagesOnlyNoTicks", {0, 4}, {50}, 0, 0, 50}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Ticks every 16 ms up to 496, a measurement at 500 (31 ticks over 500 ms), one more tick.
std::vector<std::uint32_t> HalfSecondOfTicks() {
  std::vector<std::uint32_t> times;
  for (std::uint32_t t = 0; t <= 496; t += 16) times.push_back(t);
  times.push_back(500);
  times.push_back(512);
  return times;
}

TEST(TickLoop, MeasuresTickRateOverHalfSecond) {
  ScriptedClock clock(HalfSecondOfTicks());
  ScriptedMessages messages(clock, {});
  std::uint32_t fps = 0;
  platform::Message last;
  RecordingTick tick(fps);
  InstantSleeper sleeper;
  TickLoop(messages, clock, sleeper, tick, fps, last).Run();
  EXPECT_EQ(fps, 62u);
  EXPECT_EQ(tick.fpsAtTick.front(), 0u);
  EXPECT_EQ(tick.fpsAtTick.back(), 62u);
}

TEST(TickLoop, MessageStreamWithoutTicksMeasuresZeroFps) {
  std::vector<std::uint32_t> times = HalfSecondOfTicks();
  times.back() = 1100;  // after the measurement at 500, 600 ms of nothing but messages
  std::vector<int> pending(times.size() - 1, 0);
  pending.back() = 200;
  ScriptedClock clock(times);
  ScriptedMessages messages(clock, pending);
  std::uint32_t fps = 0;
  platform::Message last;
  RecordingTick tick(fps);
  InstantSleeper sleeper;
  TickLoop(messages, clock, sleeper, tick, fps, last).Run();
  EXPECT_EQ(messages.dispatched, 200);
  EXPECT_EQ(tick.fpsAtTick.back(), 0u);
}

// Time in microseconds that moves only when the loop reads the clock (a little), sleeps (as long
// as asked plus the oversleep) or ticks (the tick's work).
struct SimulatedTime {
  std::uint64_t us = 0;
  std::uint64_t readCostUs = 0;
  std::uint64_t oversleepUs = 0;
  std::uint64_t tickWorkUs = 0;
  std::uint64_t polledUs = 0;  // spent reading the clock: the loop's spinning
};

class SimulatedClock : public MicrosecondClock {
 public:
  explicit SimulatedClock(SimulatedTime& time) : time_(time) {}
  std::uint32_t Now() override {
    const auto us = static_cast<std::uint32_t>(time_.us);
    time_.us += time_.readCostUs;
    time_.polledUs += time_.readCostUs;
    return us;
  }

 private:
  SimulatedTime& time_;
};

class OversleepingSleeper : public Sleeper {
 public:
  explicit OversleepingSleeper(SimulatedTime& time) : time_(time) {}
  void Sleep(std::uint32_t microseconds) override { time_.us += microseconds + time_.oversleepUs; }

 private:
  SimulatedTime& time_;
};

// When each tick ran (the loop's clock reading it was given), and how long the loop had polled by then.
struct TickRecord {
  std::uint64_t us;
  std::uint64_t polledUs;
};

class TimedTick : public TickHandler {
 public:
  explicit TimedTick(SimulatedTime& time) : time_(time) {}
  void Tick(std::uint32_t startUs) override {
    // The reading that started the tick is the clock's latest one: only its read cost ago.
    EXPECT_EQ(static_cast<std::uint32_t>(time_.us - time_.readCostUs), startUs);
    ticks.push_back({startUs, time_.polledUs});
    time_.us += time_.tickWorkUs;
  }
  std::vector<TickRecord> ticks;

 private:
  SimulatedTime& time_;
};

// No messages until `ticks` ticks ran, then WM_QUIT.
class QuitAfterTicks : public MessageSource {
 public:
  QuitAfterTicks(const TimedTick& tick, std::size_t ticks) : tick_(tick), ticks_(ticks) {}
  bool Take(platform::Message& message) override {
    if (tick_.ticks.size() < ticks_) return false;
    message = {nullptr, platform::WM_QUIT, 0, 0};
    return true;
  }
  void Dispatch(const platform::Message&) override {}

 private:
  const TimedTick& tick_;
  std::size_t ticks_;
};

struct SleepCase {
  const char* name;
  std::uint64_t startUs;
  std::uint64_t oversleepUs;
  std::uint64_t tickWorkUs;
  // The loop wakes for the rate measurement too, so it is taken at 500 ms as polling took it,
  // unless a tick's work spans that moment.
  std::uint32_t fps;
};

void PrintTo(const SleepCase& c, std::ostream* os) { *os << c.name; }

class TickLoopSleepTest : public ::testing::TestWithParam<SleepCase> {};

// Each tick is due 16 ms after the previous one; the loop must sleep in between, never tick
// early, and tick within a millisecond of the due time however much of its last millisecond the
// sleeper overran (plus the clock reads around the sleep).
TEST_P(TickLoopSleepTest, SleepsBetweenTicksAndTicksOnTime) {
  const SleepCase& c = GetParam();
  constexpr std::uint64_t kReadCostUs = 5;
  constexpr std::size_t kTicks = 40;  // 640 ms: one rate measurement
  SimulatedTime time{c.startUs, kReadCostUs, c.oversleepUs, c.tickWorkUs};
  SimulatedClock clock(time);
  OversleepingSleeper sleeper(time);
  TimedTick tick(time);
  QuitAfterTicks messages(tick, kTicks);
  std::uint32_t fps = 0;
  platform::Message last;
  TickLoop(messages, clock, sleeper, tick, fps, last).Run();

  ASSERT_EQ(tick.ticks.size(), kTicks);
  constexpr std::uint64_t kMarginUs = 1000 + 2 * kReadCostUs;
  std::uint64_t dueUs = c.startUs + TickLoop::kTickPeriodUs;
  std::uint64_t polledBeforeUs = 0;
  for (std::size_t i = 0; i < tick.ticks.size(); ++i) {
    const TickRecord& t = tick.ticks[i];
    SCOPED_TRACE(i);
    EXPECT_GE(t.us, dueUs) << "early";
    EXPECT_LE(t.us, dueUs + kMarginUs) << "more than a millisecond late";
    // The last millisecond before the tick, and at most once the one before the measurement.
    EXPECT_LE(t.polledUs - polledBeforeUs, 2 * kMarginUs) << "spun instead of sleeping";
    dueUs = t.us + TickLoop::kTickPeriodUs;
    polledBeforeUs = t.polledUs;
  }
  EXPECT_LE(tick.ticks.back().polledUs, (kTicks + 1) * kMarginUs) << "spun instead of sleeping";
  EXPECT_EQ(fps, c.fps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickLoopSleepTest,
    ::testing::Values(SleepCase{"ExactSleeper", 0, 0, 0, 62},
                      SleepCase{"ExactSleeperLateInItsMillisecond", 999, 0, 0, 62},
                      SleepCase{"HalfMillisecondOversleep", 300, 500, 0, 62},
                      SleepCase{"FullMillisecondOversleep", 0, 1000, 0, 62},
                      SleepCase{"FullMillisecondOversleepLateStart", 990, 1000, 0, 62},
                      SleepCase{"OversleepWithTickWork", 500, 1000, 3000, 62},
                      // The tick at 496 ms works until 510 ms: 31 ticks over 510 ms.
                      SleepCase{"TickWorkOfMostOfThePeriod", 0, 1000, 14500, 60}),
    [](const ::testing::TestParamInfo<SleepCase>& info) { return std::string(info.param.name); });

// A sleep ends early when a message arrives: the message is handled before the tick, which still
// runs on time.
TEST(TickLoop, MessageDuringSleepIsHandledBeforeTheTick) {
  SimulatedTime time{0, 5, 0, 0};
  SimulatedClock clock(time);
  struct WokenSleeper : Sleeper {
    SimulatedTime& time;
    bool& pending;
    WokenSleeper(SimulatedTime& t, bool& p) : time(t), pending(p) {}
    void Sleep(std::uint32_t microseconds) override {
      if (time.us < 5000 && time.us + microseconds > 5000) {
        time.us = 5000;
        pending = true;
        return;
      }
      time.us += microseconds;
    }
  };
  struct OneMessage : MessageSource {
    bool pending = false;
    int dispatched = 0;
    int ticks = 0;
    bool Take(platform::Message& message) override {
      if (ticks >= 1) {
        message = {nullptr, platform::WM_QUIT, 0, 0};
        return true;
      }
      if (!pending) return false;
      pending = false;
      message = {nullptr, platform::WM_KEYDOWN, 0, 0};
      return true;
    }
    void Dispatch(const platform::Message&) override { ++dispatched; }
  } messages;
  WokenSleeper sleeper(time, messages.pending);
  struct CountingTick : TickHandler {
    OneMessage& messages;
    SimulatedTime& time;
    std::uint64_t atUs = 0;
    CountingTick(OneMessage& m, SimulatedTime& t) : messages(m), time(t) {}
    void Tick(std::uint32_t) override {
      EXPECT_EQ(messages.dispatched, 1);
      atUs = time.us;
      ++messages.ticks;
    }
  } tick(messages, time);
  std::uint32_t fps = 0;
  platform::Message last;
  TickLoop(messages, clock, sleeper, tick, fps, last).Run();
  EXPECT_EQ(messages.dispatched, 1);
  EXPECT_EQ(messages.ticks, 1);
  EXPECT_GE(tick.atUs, 16000u);
  EXPECT_LT(tick.atUs, 17000u);
}


// The loop driven by frames from outside: a clock the test sets, a queue the test fills.
class FrameDriven : public ::testing::Test {
 protected:
  struct SetClock : MicrosecondClock {
    std::uint32_t us = 0;
    std::uint32_t Now() override { return us; }
  };
  struct Queue : MessageSource {
    std::vector<platform::Message> pending;
    std::size_t next = 0;
    int dispatched = 0;
    bool Take(platform::Message& message) override {
      if (next == pending.size()) return false;
      message = pending[next++];
      return true;
    }
    void Dispatch(const platform::Message&) override { ++dispatched; }
    bool HoldsTicks() const override { return holding; }
    bool holding = false;
  };
  struct CountingTick : TickHandler {
    const Queue& queue;
    int count = 0;
    int dispatchedAtLastTick = 0;
    explicit CountingTick(const Queue& q) : queue(q) {}
    void Tick(std::uint32_t) override {
      ++count;
      dispatchedAtLastTick = queue.dispatched;
    }
  };

  // Runs one frame at `ms` after `messages` more messages were posted.
  bool FrameAt(std::uint32_t ms, int messages = 0) {
    for (int i = 0; i < messages; ++i) queue_.pending.push_back({nullptr, platform::WM_MOUSEMOVE, 0, 0});
    clock_.us = ms * 1000u;
    return loop_.RunFrame();
  }

  SetClock clock_;
  Queue queue_;
  CountingTick tick_{queue_};
  InstantSleeper sleeper_;
  std::uint32_t fps_ = 0;
  platform::Message last_;
  TickLoop loop_{queue_, clock_, sleeper_, tick_, fps_, last_};
};

// However late a frame comes, it ticks once, after every message that was waiting.
TEST_F(FrameDriven, AFrameTakesEveryMessageThenTicksAtMostOnce) {
  loop_.Start();
  EXPECT_TRUE(FrameAt(100, 5));
  EXPECT_EQ(queue_.dispatched, 5);
  EXPECT_EQ(tick_.count, 1);
  EXPECT_EQ(tick_.dispatchedAtLastTick, 5);
}

TEST_F(FrameDriven, AFrameBeforeThePeriodDoesNotTick) {
  loop_.Start();
  EXPECT_TRUE(FrameAt(5, 1));
  EXPECT_TRUE(FrameAt(15));
  EXPECT_EQ(tick_.count, 0);
  EXPECT_EQ(queue_.dispatched, 1);
  EXPECT_TRUE(FrameAt(16));
  EXPECT_EQ(tick_.count, 1);
  // The period runs from the tick: 31 ms is too early, 32 is due.
  EXPECT_TRUE(FrameAt(31));
  EXPECT_EQ(tick_.count, 1);
  EXPECT_TRUE(FrameAt(32));
  EXPECT_EQ(tick_.count, 2);
}

// WM_QUIT ends the loop at once: the messages behind it stay, and no tick runs.
TEST_F(FrameDriven, QuitEndsTheFrameWithoutATick) {
  loop_.Start();
  queue_.pending = {{nullptr, platform::WM_KEYDOWN, 0, 0},
                    {nullptr, platform::WM_QUIT, 0, 0},
                    {nullptr, platform::WM_KEYDOWN, 0, 0}};
  EXPECT_FALSE(FrameAt(100));
  EXPECT_EQ(tick_.count, 0);
  EXPECT_EQ(queue_.dispatched, 1);
  EXPECT_EQ(last_.message, platform::WM_QUIT);
  EXPECT_EQ(queue_.next, 2u);
}

// A display faster than the tick rate gets a tick every fourth frame, and the rate is measured
// over the frames as over the loop's own passes.
TEST_F(FrameDriven, MeasuresTheTickRateOverFrames) {
  loop_.Start();
  std::vector<std::uint32_t> measured;
  for (std::uint32_t ms = 4; ms <= 1000; ms += 4) {
    const int before = tick_.count;
    const std::uint32_t fpsBefore = fps_;
    ASSERT_TRUE(FrameAt(ms));
    EXPECT_LE(tick_.count - before, 1);
    if (ms % 500 == 0) {
      measured.push_back(fps_);
      continue;
    }
    EXPECT_EQ(fps_, fpsBefore) << "measured at " << ms << " ms";
  }
  EXPECT_EQ(tick_.count, 62);
  EXPECT_EQ(measured, (std::vector<std::uint32_t>{62, 62}));
}

// Start begins the period and the measurement afresh, however long before it the loop was made.
TEST_F(FrameDriven, StartBeginsThePeriod) {
  clock_.us = 50'000;
  loop_.Start();
  EXPECT_TRUE(FrameAt(60));
  EXPECT_EQ(tick_.count, 0);
  EXPECT_TRUE(FrameAt(66));
  EXPECT_EQ(tick_.count, 1);
}

// A question the messages asked holds the ticks until it is answered; messages still come.
TEST_F(FrameDriven, HeldTicksWaitForTheAnswer) {
  loop_.Start();
  queue_.holding = true;
  EXPECT_TRUE(FrameAt(20, 1));
  EXPECT_TRUE(FrameAt(40, 1));
  EXPECT_EQ(tick_.count, 0);
  EXPECT_EQ(queue_.dispatched, 2);
  queue_.holding = false;
  EXPECT_TRUE(FrameAt(41));
  EXPECT_EQ(tick_.count, 1);
}

// A stepped clock moves only when the loop rests: a frame that does not tick rests, so a
// replay run as fast as it goes ticks every other frame.
TEST(FrameDrivenSteppedTime, AFrameThatDoesNotTickRests) {
  struct Stepped : MicrosecondClock, Sleeper {
    std::uint32_t us = 0;
    std::uint32_t Now() override { return us; }
    void Sleep(std::uint32_t microseconds) override { us += microseconds + TickLoop::kPollMarginUs; }
  } time;
  struct NoMessages : MessageSource {
    bool Take(platform::Message&) override { return false; }
    void Dispatch(const platform::Message&) override {}
  } messages;
  struct Count : TickHandler {
    int ticks = 0;
    void Tick(std::uint32_t) override { ++ticks; }
  } tick;
  std::uint32_t fps = 0;
  platform::Message last;
  TickLoop loop(messages, time, time, tick, fps, last);
  loop.Start();
  for (int frame = 0; frame < 10; ++frame) EXPECT_TRUE(loop.RunFrame());
  EXPECT_EQ(tick.ticks, 5);
}

}  // namespace
