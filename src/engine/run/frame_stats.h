#pragma once
// Counts of the frames drawn and skipped, and the CPU time of each drawn frame (the whole process,
// all its threads: image decoding and the audio mixer count too), for `--frame-stats` and the
// benchmarks.
#include <string>
#include <vector>

namespace engine {

class FrameStats {
 public:
  // CPU time of the calling thread, in milliseconds.
  static double threadCpuMs();
  // CPU time of the whole process, all its threads, in milliseconds.
  static double processCpuMs();

  void drawn(double cpuMs) { drawnMs_.push_back(cpuMs); }
  void skipped() { ++skipped_; }
  std::size_t drawnCount() const { return drawnMs_.size(); }
  std::size_t skippedCount() const { return skipped_; }
  // The smallest drawn frame time that `share` (0..1) of the drawn frames do not exceed.
  double percentileMs(double share) const;
  // How many drawn frames took more than `ms`.
  std::size_t overCount(double ms) const;
  // "frames: N drawn, M skipped; CPU per drawn frame: p50 a ms, p95 b ms, p99 c ms, max d ms;
  // K over 16.7 ms" (a 60 Hz display's frame).
  std::string summary() const;
  void reset();

 private:
  std::vector<double> drawnMs_;
  std::size_t skipped_ = 0;
};

}  // namespace engine
