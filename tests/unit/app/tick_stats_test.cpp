// Tick statistics: interval percentiles from the histogram, the share on period, means and CPU
// shares, fed with made-up tick times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/tick_stats.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kUs = 1'000;

// Ticks whose intervals are `intervalsNs`, the first at an arbitrary time.
TickSummary SummaryOf(const std::vector<std::int64_t>& intervalsNs) {
  TickStats stats;
  std::int64_t t = 123 * kMs;
  stats.RecordTick(t, 0, 0);
  for (std::int64_t interval : intervalsNs) stats.RecordTick(t += interval, 0, 0);
  return stats.Summarise();
}

std::vector<std::int64_t> Repeat(std::int64_t intervalNs, int count) {
  return std::vector<std::int64_t>(static_cast<std::size_t>(count), intervalNs);
}

std::vector<std::int64_t> Join(std::vector<std::int64_t> a, const std::vector<std::int64_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct IntervalCase {
  const char* name;
  std::vector<std::int64_t> intervalsNs;
  std::uint64_t ticks;
  double p50Ms, p99Ms, maxMs, share;
};

TEST(TickStats, IntervalPercentilesAndShareOnPeriod) {
  const IntervalCase cases[] = {
      {"one tick has no interval", {}, 1, 0, 0, 0, 0},
      // Percentiles are the upper edge of their 10 us bin, capped by the exact maximum.
      {"steady 16 ms", Repeat(16 * kMs, 100), 101, 16.0, 16.0, 16.0, 1.0},
      {"inside a bin", Repeat(16 * kMs + 3 * kUs, 10), 11, 16.003, 16.003, 16.003, 1.0},
      // Both ends of [16, 17] count; just outside them does not.
      {"edges", {16 * kMs, 17 * kMs, 16 * kMs - 1, 17 * kMs + 1}, 5, 16.01, 17.000001, 17.000001, 0.5},
      // 99 on period and one long stall: the stall is the max but not the 99th percentile.
      {"one stall in a hundred", Join(Repeat(16 * kMs, 99), {40 * kMs}), 101, 16.01, 16.01, 40.0, 0.99},
      {"two stalls in a hundred", Join(Repeat(16 * kMs, 98), Repeat(33 * kMs, 2)), 101, 16.01, 33.0, 33.0, 0.98},
      // Past the histogram's end the last bin answers with the exact maximum.
      {"beyond the histogram", Join(Repeat(16 * kMs, 1), Repeat(250 * kMs, 3)), 5, 250.0, 250.0, 250.0, 0.25},
      {"early and late alternate", Join(Repeat(15500 * kUs, 50), Repeat(16500 * kUs, 50)), 101, 15.51, 16.5, 16.5,
       0.5},
  };
  for (const IntervalCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TickSummary s = SummaryOf(c.intervalsNs);
    EXPECT_EQ(s.ticks, c.ticks);
    EXPECT_NEAR(s.p50Ms, c.p50Ms, 1e-9);
    EXPECT_NEAR(s.p99Ms, c.p99Ms, 1e-9);
    EXPECT_NEAR(s.maxMs, c.maxMs, 1e-9);
    EXPECT_NEAR(s.shareWithinPeriod, c.share, 1e-12);
  }
}

TEST(TickStats, MeansAndCpuShares) {
  TickStats stats;
  stats.RecordTick(0, 1 * kMs, 3 * kMs);
  stats.RecordTick(16 * kMs, 2 * kMs, 5 * kMs);
  stats.RecordRun({100 * kMs, 10 * kMs, 5 * kMs}, {1100 * kMs, 260 * kMs, 55 * kMs});
  const TickSummary s = stats.Summarise();
  EXPECT_DOUBLE_EQ(s.updateMeanMs, 1.5);
  EXPECT_DOUBLE_EQ(s.drawMeanMs, 4.0);
  EXPECT_DOUBLE_EQ(s.processCpuShare, 0.25);
  EXPECT_DOUBLE_EQ(s.mainThreadCpuShare, 0.05);
}

// Where the system counts no CPU time (the browser) the summary says so instead of 0 %.
TEST(TickStats, UncountedCpuPrintsNotAvailable) {
  TickStats stats;
  stats.RecordTick(0, 1 * kMs, 3 * kMs);
  stats.RecordRun({100 * kMs, -1, -1}, {1100 * kMs, -1, -1});
  char text[512] = {};
  std::FILE* out = fmemopen(text, sizeof text, "w");
  ASSERT_NE(out, nullptr);
  PrintTickSummary(out, stats.Summarise());
  std::fclose(out);
  EXPECT_NE(std::string(text).find("process cpu: n/a\n"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find("main thread cpu: n/a\n"), std::string::npos) << text;
}

TEST(TickStats, NothingRecordedPrintsZeros) {
  const TickSummary s = TickStats().Summarise();
  EXPECT_EQ(s.ticks, 0u);
  EXPECT_EQ(s.processCpuShare, 0.0);
  char text[512] = {};
  std::FILE* out = fmemopen(text, sizeof text, "w");
  ASSERT_NE(out, nullptr);
  PrintTickSummary(out, s);
  std::fclose(out);
  EXPECT_NE(std::string(text).find("ticks: 0\n"), std::string::npos);
  EXPECT_NE(std::string(text).find("within [16, 17] ms: 0.0 %\n"), std::string::npos);
}

}  // namespace
