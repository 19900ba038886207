// Tick pacing figures for `--stats`: tick intervals in a fixed histogram, filled without
// allocating on the tick path, and the summary the program prints at exit.
#pragma once
#include <array>
#include <cstdint>
#include <cstdio>

// Times the run spent: wall clock, CPU of the whole process (the rasteriser's threads with it) and
// CPU of the main thread alone, all in nanoseconds.
struct RunTimes {
  std::int64_t wallNs = 0;
  std::int64_t processCpuNs = 0;
  std::int64_t mainThreadCpuNs = 0;
};

struct TickSummary {
  std::uint64_t ticks = 0;
  double p50Ms = 0;
  double p99Ms = 0;
  double maxMs = 0;
  double shareWithinPeriod = 0;  // of the intervals, the share within [16, 17] ms
  double updateMeanMs = 0;
  double drawMeanMs = 0;
  double processCpuShare = 0;  // CPU time over wall time: 1 is one whole core; NaN when not counted
  double mainThreadCpuShare = 0;
};

class TickStats {
 public:
  // 10 us bins up to 50 ms; a longer interval lands in the last bin, and the maximum is kept
  // exactly, so only percentiles beyond 50 ms lose precision.
  static constexpr std::int64_t kBinNs = 10'000;
  static constexpr std::size_t kBins = 5'000;
  static constexpr std::int64_t kWithinLowNs = 16'000'000;
  static constexpr std::int64_t kWithinHighNs = 17'000'000;

  // `startNs` is when the tick began; the first tick has no interval.
  void RecordTick(std::int64_t startNs, std::int64_t updateNs, std::int64_t drawNs);
  void RecordRun(const RunTimes& start, const RunTimes& end);

  TickSummary Summarise() const;

 private:
  // The upper edge of the bin that holds the interval of rank `rank` (1-based), capped by the max.
  double IntervalAtRankMs(std::uint64_t rank) const;

  std::array<std::uint32_t, kBins> bins_{};
  std::uint64_t ticks_ = 0;
  std::uint64_t intervals_ = 0;
  std::uint64_t within_ = 0;
  std::int64_t lastStartNs_ = 0;
  std::int64_t maxIntervalNs_ = 0;
  std::int64_t updateTotalNs_ = 0;
  std::int64_t drawTotalNs_ = 0;
  RunTimes run_;
};

// One "name: value" line per figure.
void PrintTickSummary(std::FILE* out, const TickSummary& summary);
