#include "filter/temporal_filter.h"

#include <algorithm>
#include <cstring>

#include "runtime/arithmetic.h"
#include "simd/groups.h"

namespace Ixo2::filter {
namespace {

// The arithmetic is written as plain loops over a group, which the compiler vectorises.
constexpr uint32_t kGroupPixels = 32;
constexpr size_t kGroupBytes = 2 * kGroupPixels;

// By a sample's difference between frames: the share of the centre frame in the result. Shares of 0 and 1 give exactly
// the mean and the centre frame, and the largest of several shares is that of the largest motion.
using ShareTable = std::array<double, 256>;

ShareTable SharesOf(double weight, int low, int high) {
  ShareTable shares;
  for (int difference = 0; difference < 256; ++difference) {
    const int motion = TruncateTo(weight * difference);
    shares[difference] = motion <= low ? 0 : (motion >= high ? 1 : static_cast<double>(motion - low) / (high - low));
  }
  return shares;
}

class TemporalFilter {
 public:
  explicit TemporalFilter(const TemporalSettings& settings)
      : weights_(settings.averageWeights),
        cb_(SharesOf(settings.differenceWeights[0], settings.lowThreshold, settings.highThreshold)),
        luma_(SharesOf(settings.differenceWeights[1], settings.lowThreshold, settings.highThreshold)),
        cr_(SharesOf(settings.differenceWeights[2], settings.lowThreshold, settings.highThreshold)) {}

  void FilterGroup(const uint8_t* before, const uint8_t* center, const uint8_t* after, uint8_t* to) const {
    uint8_t differences[kGroupBytes];
    for (size_t i = 0; i < kGroupBytes; ++i) {
      differences[i] = std::max(Distance(center[i], before[i]), Distance(center[i], after[i]));
    }

    double shares[kGroupBytes];
#pragma GCC unroll 16  // Keeps the look-ups scalar, which is faster.
    for (size_t i = 0; i < kGroupBytes; i += 4) {
      shares[i] = shares[i + 1] = shares[i + 2] =
          std::max({cb_[differences[i]], luma_[differences[i + 1]], cr_[differences[i + 2]]});
      shares[i + 3] = luma_[differences[i + 3]];
    }

    uint8_t results[kGroupBytes];
    for (size_t i = 0; i < kGroupBytes; ++i) {
      const double sum = before[i] * weights_[0] + center[i] * weights_[1] + after[i] * weights_[2];
      const double mean = std::min(255.0, std::max(0.0, sum));  // In this order, NaN gives 0.
      results[i] = static_cast<uint8_t>(mean * (1 - shares[i]) + center[i] * shares[i] + 0.5);
    }
    std::memcpy(to, results, kGroupBytes);
  }

 private:
  static uint8_t Distance(uint8_t a, uint8_t b) { return std::max(a, b) - std::min(a, b); }

  std::array<double, 3> weights_;
  ShareTable cb_;
  ShareTable luma_;
  ShareTable cr_;
};

}  // namespace

void SATFilterKernel_C(ConstPlane before, ConstPlane center, ConstPlane after, Plane target, Size size,
                       const TemporalSettings& settings) {
  if (size.IsEmpty()) return;
  using In = simd::InPairs<kGroupBytes>;
  const TemporalFilter filter(settings);
  for (uint32_t y = 0; y < size.height; ++y) {
    simd::ForEachGroup<kGroupPixels>(
        size.width, [&](auto... groups) { filter.FilterGroup(groups...); }, In{before.Row(y)}, In{center.Row(y)},
        In{after.Row(y)}, simd::OutPairs<kGroupBytes>{target.Row(y)});
  }
}

}  // namespace Ixo2::filter
