// Pacing of the fixed-step loop with a scripted clock and message queue.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/tick_loop.h"

namespace {

// A clock that reads from a script: each Now() returns the next entry; after the script runs
// out, the loop is asked to quit.
class ScriptedClock : public MillisecondClock {
 public:
  explicit ScriptedClock(std::vector<std::uint32_t> times) : times_(std::move(times)) {}
  std::uint32_t Now() override {
    const std::uint32_t t = times_[index_ < times_.size() ? index_ : times_.size() - 1];
    ++index_;
    return t;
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

class RecordingTick : public TickHandler {
 public:
  explicit RecordingTick(const std::uint32_t& fps) : fps_(fps) {}
  void Tick() override { fpsAtTick.push_back(fps_); ++count; }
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
  TickLoop(messages, clock, tick, fps, last).Run();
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
  TickLoop(messages, clock, tick, fps, last).Run();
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
  TickLoop(messages, clock, tick, fps, last).Run();
  EXPECT_EQ(messages.dispatched, 200);
  EXPECT_EQ(tick.fpsAtTick.back(), 0u);
}

}  // namespace
