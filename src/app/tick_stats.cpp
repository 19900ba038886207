// Histogram arithmetic of the tick statistics and their printed form.
#include "app/tick_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr double kNsPerMs = 1e6;

// A count of 0 gives 0 instead of a division by zero; otherwise, for example, 48,000,000 ns over 3
// ticks gives 16 ms.
double MeanMs(std::int64_t totalNs, std::uint64_t count) {
  return count == 0 ? 0 : static_cast<double>(totalNs) / kNsPerMs / static_cast<double>(count);
}

double Share(std::int64_t part, std::int64_t whole) {
  // A negative part is the -1 of an uncounted CPU time and becomes NaN, which CoreShare prints as
  // n/a; a wall time of 0 or less gives 0.
  if (part < 0) return std::numeric_limits<double>::quiet_NaN();
  return whole <= 0 ? 0 : static_cast<double>(part) / static_cast<double>(whole);
}

// "12.5 % of one core", or "n/a" for a CPU time the system does not count.
std::string CoreShare(double share) {
  if (std::isnan(share)) return "n/a";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f %% of one core", 100 * share);
  return text;
}

// The rank (1-based) at or below which a share `q` of `count` values lies.
std::uint64_t RankOf(double q, std::uint64_t count) {
  // For example, q 0.99 and count 250 give ceil(247.5) = 248. Summarise calls this only with a
  // count above 0, which clamp needs so that its range 1..count is not empty.
  const auto rank = static_cast<std::uint64_t>(std::ceil(q * static_cast<double>(count)));
  return std::clamp<std::uint64_t>(rank, 1, count);
}

}  // namespace

// Every tick adds its update and draw times, the first included; only the first one's interval is
// skipped, since lastStartNs_ is 0 until then. An interval of 16,004,000 ns goes to bin 16,004,000
// / 10,000 = 1600 and counts as within [16, 17] ms; one of 60 ms goes to bin 4999.
void TickStats::RecordTick(std::int64_t startNs, std::int64_t updateNs, std::int64_t drawNs) {
  updateTotalNs_ += updateNs;
  drawTotalNs_ += drawNs;
  // The post-increment tests the old count, so first is true only for the tick that finds ticks_
  // at 0.
  const bool first = ticks_++ == 0;
  const std::int64_t intervalNs = startNs - lastStartNs_;
  lastStartNs_ = startNs;
  if (first) return;
  ++intervals_;
  ++bins_[std::min<std::size_t>(static_cast<std::size_t>(intervalNs / kBinNs), kBins - 1)];
  maxIntervalNs_ = std::max(maxIntervalNs_, intervalNs);
  if (intervalNs >= kWithinLowNs && intervalNs <= kWithinHighNs) ++within_;
}

// A CPU time the system does not count (-1) stays -1.
void TickStats::RecordRun(const RunTimes& start, const RunTimes& end) {
  const auto spent = [](std::int64_t from, std::int64_t to) { return from < 0 || to < 0 ? -1 : to - from; };
  run_ = {end.wallNs - start.wallNs, spent(start.processCpuNs, end.processCpuNs),
          spent(start.mainThreadCpuNs, end.mainThreadCpuNs)};
}

// Walks the bins and adds up their counts until the next bin would reach `rank`. For example, with
// every interval in bin 1600 and a maximum of 16,004,000 ns, any rank gives the edge 16,010,000
// ns, which is capped to 16.004 ms. The loop never passes the last bin.
double TickStats::IntervalAtRankMs(std::uint64_t rank) const {
  std::uint64_t seen = 0;
  std::size_t bin = 0;
  while (bin + 1 < kBins && seen + bins_[bin] < rank) seen += bins_[bin++];
  // The last bin has no upper edge of its own; every edge is capped by the exact maximum.
  const std::int64_t edgeNs = static_cast<std::int64_t>(bin + 1) * kBinNs;
  return static_cast<double>(bin + 1 == kBins ? maxIntervalNs_ : std::min(edgeNs, maxIntervalNs_)) / kNsPerMs;
}

TickSummary TickStats::Summarise() const {
  TickSummary s;
  s.ticks = ticks_;
  s.updateMeanMs = MeanMs(updateTotalNs_, ticks_);
  s.drawMeanMs = MeanMs(drawTotalNs_, ticks_);
  s.processCpuShare = Share(run_.processCpuNs, run_.wallNs);
  s.mainThreadCpuShare = Share(run_.mainThreadCpuNs, run_.wallNs);
  // With fewer than two ticks the interval figures stay 0, while the means and CPU shares are
  // still filled in.
  if (intervals_ == 0) return s;
  s.p50Ms = IntervalAtRankMs(RankOf(0.50, intervals_));
  s.p99Ms = IntervalAtRankMs(RankOf(0.99, intervals_));
  s.maxMs = static_cast<double>(maxIntervalNs_) / kNsPerMs;
  s.shareWithinPeriod = static_cast<double>(within_) / static_cast<double>(intervals_);
  return s;
}

void PrintTickSummary(std::FILE* out, const TickSummary& s) {
  // The shares are multiplied by 100 for percent, and ticks is cast to unsigned long long to match
  // %llu.
  std::fprintf(out,
               "ticks: %llu\n"
               "interval p50: %.2f ms\n"
               "interval p99: %.2f ms\n"
               "interval max: %.2f ms\n"
               "within [16, 17] ms: %.1f %%\n"
               "update mean: %.3f ms\n"
               "draw mean: %.3f ms\n"
               "process cpu: %s\n"
               "main thread cpu: %s\n",
               static_cast<unsigned long long>(s.ticks), s.p50Ms, s.p99Ms, s.maxMs, 100 * s.shareWithinPeriod,
               s.updateMeanMs, s.drawMeanMs, CoreShare(s.processCpuShare).c_str(),
               CoreShare(s.mainThreadCpuShare).c_str());
}
