#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ixo2/noise_reduction.h"
#include "simd/sse2.h"

// From a window of samples to one filtered sample. A sample is a word with three channels in its low bytes.
namespace Ixo2::filter {

using Channels = std::array<uint8_t, 3>;
using AlphaControl = NoiseReduction::AlphaControlEnum;

struct Smoothing {
  Channels noiseLevels;
  std::array<double, 3> weights;
  AlphaControl alphaControl;
  bool limitToNoiseLevel;
  double centerGain;
};

/// The samples of a window, in any order; at most NoiseReduction::kMaxWindowSamples.
class SampleWindow {
 public:
  explicit SampleWindow(uint32_t size);

  uint32_t size() const { return size_; }
  uint32_t* data() { return samples_.data(); }
  /// For each byte, in a 32-bit lane, the sum of the samples' distances from that byte of `reference`.
  simd::Sse2 SumOfDistances(uint32_t reference) const;

 private:
  uint32_t size_;
  std::vector<uint32_t> samples_;  // With zeros up to a whole vector.
};

/// Filters in double precision, by a deviation that is rounded to a whole code.
Channels SSFChannelStatistics(const SampleWindow& window, uint32_t center, const Smoothing& smoothing);

/// Single precision, and a deviation that is not rounded. The fourth lanes mean nothing.
struct WindowStatistics {
  uint32_t means;
  std::array<float, 4> deviations;
  std::array<float, 4> factors;
};
WindowStatistics SSFWindowStatistics_SSE(const SampleWindow& window, float reciprocalSize, const Channels& noiseLevels);
Channels FilteredSample(const WindowStatistics& statistics, uint32_t center, const Smoothing& smoothing);

}  // namespace Ixo2::filter
