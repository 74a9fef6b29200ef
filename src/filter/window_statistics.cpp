/*
 * Smooths one sample by blending it towards the mean of its window, channel by channel. One
 * measurement serves twice: the distances from 0 give the means, and the distances from those
 * means give the deviations. The noise level set against the deviation yields a factor per
 * channel, which the channels may share before the blend. SSFChannelStatistics does this in one
 * call; in single precision, the result of SSFWindowStatistics_SSE goes on to FilteredSample.
 */
#include "filter/window_statistics.h"

#include <algorithm>

#include "runtime/arithmetic.h"
#include "simd/simd.h"

namespace Ixo2::filter {
namespace {

using namespace simd;

constexpr uint32_t kSamplesPerVector = 4;

int ChannelOf(uint32_t sample, size_t channel) { return (sample >> 8 * channel) & 0xFF; }

// Real is the precision in which a variant keeps its factors.
template <class Real>
std::array<Real, 3> Coupled(const std::array<Real, 3>& factors, const Smoothing& smoothing) {
  const auto weighted = [&](size_t channel) { return smoothing.weights[channel] * factors[channel]; };
  const auto shared = [](double factor) {
    const auto limited = static_cast<Real>(ClampOrLow(factor, 0.0, 1.0));
    return std::array{limited, limited, limited};
  };
  switch (smoothing.alphaControl) {
    case AlphaControl::Smallest: return shared(std::min({weighted(0), weighted(1), weighted(2)}));
    case AlphaControl::Largest: return shared(std::max({weighted(0), weighted(1), weighted(2)}));
    case AlphaControl::WeightedSum: return shared(weighted(0) + weighted(1) + weighted(2));
    // Each channel keeps its own factor; the weights play no part here.
    default: return factors;
  }
}

// A factor of 1 gives the mean. With a sample of 100, a mean of 110, a factor of 0.5 and a gain of
// 1, the blend is 105.5, cut to 105; a limiting noise level of 3 then holds it at 103.
template <class Real>
Channels BlendTowardsMeans(uint32_t center, uint32_t means, const std::array<Real, 3>& ownFactors,
                           const Smoothing& smoothing) {
  const std::array<Real, 3> factors = Coupled(ownFactors, smoothing);
  Channels result;
  for (size_t i = 0; i < 3; ++i) {
    const int own = ChannelOf(center, i);
    const double ownShare = static_cast<Real>(std::min((1.0 - factors[i]) * smoothing.centerGain, 1.0));
    const int blend = TruncateToByte(own * ownShare + ChannelOf(means, i) * (1 - ownShare) + 0.5);
    // A reach of 255 changes nothing, as sample and blend are both bytes.
    const int reach = smoothing.limitToNoiseLevel ? smoothing.noiseLevels[i] : 255;
    result[i] = static_cast<uint8_t>(std::clamp(blend, own - reach, own + reach));
  }
  return result;
}

// Lanes of 0..255 as the bytes of a word.
uint32_t PackedSample(Sse2 lanes) { return Low32(PackU8(PackS16(lanes, lanes), lanes)); }

// For each byte, the mean distance from that of `reference`, to the nearest.
uint32_t RoundedDistances(const SampleWindow& window, uint32_t reference) {
  uint32_t sums[4];
  window.SumOfDistances(reference).Store(sums);
  uint32_t distances = 0;
  // Half the size is added to round: with 9 samples, a sum of 40 gives 44 / 9 = 4 and 41 gives 45
  // / 9 = 5. A mean of bytes is at most 255, so it cannot spill into the next channel.
  for (size_t i = 0; i < 3; ++i) distances |= (sums[i] + window.size() / 2) / window.size() << 8 * i;
  return distances;
}

}  // namespace

SampleWindow::SampleWindow(uint32_t size)
    : size_(size), samples_(static_cast<size_t>(RoundUp(size, kSamplesPerVector))) {}

Sse2 SampleWindow::SumOfDistances(uint32_t reference) const {
  const Sse2 references = Sse2::Splat32(reference);
  Sse2 sums = Sse2::Zero();
  for (size_t i = 0; i < samples_.size(); i += kSamplesPerVector) {
    const Sse2 distances = AbsDiffU8(Sse2::Load(&samples_[i]), references);
    const Sse2 pairs = WidenLow8(distances) + WidenHigh8(distances);
    sums = Add32(sums, Add32(WidenLow16(pairs), WidenHigh16(pairs)));
  }
  const auto padding = static_cast<int>(samples_.size() - size_);
  // Each padding zero has added the reference itself. With 9 samples in 12 places, 3 times the
  // reference is taken off, at most 765, which fits 16 bits.
  return Sub32(sums, WidenLow16(MulLow16(WidenLow8(references), Sse2::Splat16(padding))));
}

Channels SSFChannelStatistics(const SampleWindow& window, uint32_t center, const Smoothing& smoothing) {
  const uint32_t means = RoundedDistances(window, 0);
  const uint32_t deviations = RoundedDistances(window, means);
  std::array<double, 3> factors;
  for (size_t i = 0; i < 3; ++i) {
    const int level = smoothing.noiseLevels[i];
    // The factor is 1 up to the noise level and then falls: level 5 and deviation 20 give 0.25.
    // Level 0 is set apart because a deviation of 0 would make it 0 / 0.
    factors[i] = level == 0 ? 0 : static_cast<double>(level) / std::max(ChannelOf(deviations, i), level);
  }
  return BlendTowardsMeans(center, means, factors, smoothing);
}

WindowStatistics SSFWindowStatistics_SSE(const SampleWindow& window, float reciprocalSize,
                                         const Channels& noiseLevels) {
  const auto meanDistances = [&](uint32_t reference) {
    return ToFloat(window.SumOfDistances(reference)) * Float4::Splat(reciprocalSize);
  };
  WindowStatistics statistics;
  // Rounded first, so that the deviations are taken from the same whole codes that the blend uses.
  statistics.means = PackedSample(RoundToInt32(meanDistances(0)));
  const Float4 deviations = meanDistances(statistics.means);
  deviations.Store(statistics.deviations.data());
  // Levels are whole numbers, so a divisor of at least 1 changes nothing but to make a level of 0 give 0.
  const Float4 levels = Float4::Set(noiseLevels[0], noiseLevels[1], noiseLevels[2], 0);
  (levels / Max(deviations, Max(levels, Float4::Splat(1)))).Store(statistics.factors.data());
  return statistics;
}

Channels FilteredSample(const WindowStatistics& statistics, uint32_t center, const Smoothing& smoothing) {
  const auto& factors = statistics.factors;
  return BlendTowardsMeans<float>(center, statistics.means, {factors[0], factors[1], factors[2]}, smoothing);
}

}  // namespace Ixo2::filter
