#include "engine/run/frame_stats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

double FrameStats::threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double FrameStats::processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

double FrameStats::percentileMs(double share) const {
  if (drawnMs_.empty()) return 0;
  std::vector<double> sorted = drawnMs_;
  std::sort(sorted.begin(), sorted.end());
  const double rank = std::ceil(std::clamp(share, 0.0, 1.0) * static_cast<double>(sorted.size()));
  const std::size_t at = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
  return sorted[std::min(at, sorted.size() - 1)];
}

std::size_t FrameStats::overCount(double ms) const {
  return static_cast<std::size_t>(std::count_if(drawnMs_.begin(), drawnMs_.end(), [ms](double d) { return d > ms; }));
}

std::string FrameStats::summary() const {
  char text[240];
  std::snprintf(text, sizeof text,
                "frames: %zu drawn, %zu skipped; CPU per drawn frame: p50 %.2f ms, p95 %.2f ms, p99 %.2f ms, "
                "max %.2f ms; %zu over 16.7 ms",
                drawnCount(), skippedCount(), percentileMs(0.5), percentileMs(0.95), percentileMs(0.99),
                percentileMs(1), overCount(1000.0 / 60));
  return text;
}

void FrameStats::reset() {
  drawnMs_.clear();
  skipped_ = 0;
}

}  // namespace engine
