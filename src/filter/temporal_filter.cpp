/*
 * Smooths 4:2:2 frames over time: where a sample hardly differs from the frames before and after,
 * it becomes their weighted mean, and where it moves, the centre frame is kept. TemporalFilter
 * turns thresholds and weights into lookup tables once, and then blends vectors without changing
 * its state. The kernel runs it over each row.
 */
#include "filter/temporal_filter.h"

#include "runtime/arithmetic.h"
#include "runtime/sample_table.h"
#include "simd/simd.h"

namespace Ixo2::filter {
namespace {

using namespace simd;

// By a sample's difference between frames: the share of the centre frame in the result. Shares of 0 and 1 give exactly
// the mean and the centre frame, and the largest of several shares is that of the largest motion.
using ShareTable = std::array<double, kSampleValues>;

// With a weight of 1 and thresholds of 10 and 20, a difference of 15 gives a share of 0.5. The
// division is reached only with the motion strictly between the thresholds, so equal or reversed
// thresholds cannot divide by zero.
ShareTable SharesOf(double weight, int low, int high) {
  return Tabulate([=](int difference) {
    const int motion = TruncateTo(weight * difference);
    return motion <= low ? 0 : (motion >= high ? 1 : static_cast<double>(motion - low) / (high - low));
  });
}

class TemporalFilter {
 public:
  explicit TemporalFilter(const TemporalSettings& settings)
      : weights_(settings.averageWeights),
        cb_(SharesOf(settings.differenceWeights[0], settings.lowThreshold, settings.highThreshold)),
        luma_(SharesOf(settings.differenceWeights[1], settings.lowThreshold, settings.highThreshold)),
        cr_(SharesOf(settings.differenceWeights[2], settings.lowThreshold, settings.highThreshold)) {}

  // One pair to each 32-bit lane.
  Sse2 Filtered(Sse2 before, Sse2 center, Sse2 after) const {
    uint32_t differences[4];
    // Takes the larger of the differences to the two neighbours, so motion on either side counts.
    // They are stored to memory because they serve as table indices.
    MaxU8(AbsDiffU8(center, before), AbsDiffU8(center, after)).Store(differences);
    const auto sharesOf = [&](const ShareTable& table, int byte) {
      const auto share = [&](int pair) { return table[(differences[pair] >> 8 * byte) & 0xFF]; };
      return Double4::Set(share(0), share(1), share(2), share(3));
    };
    const auto blended = [&](int byte, Double4 share) {
      const auto samplesOf = [&](Sse2 pairs) { return ToDouble(ShiftRightU32(pairs, 8 * byte) & Sse2::Splat32(0xFF)); };
      return ShiftLeft32(Blend(samplesOf(before), samplesOf(center), samplesOf(after), share), 8 * byte);
    };
    // Bytes 0 to 2 follow the strongest motion among them, so that the chroma and the first luma
    // change together. The second luma goes by its own motion alone.
    const Double4 common = Max(Max(sharesOf(cb_, 0), sharesOf(luma_, 1)), sharesOf(cr_, 2));
    return blended(0, common) | blended(1, common) | blended(2, common) | blended(3, sharesOf(luma_, 3));
  }

 private:
  Sse2 Blend(Double4 before, Double4 center, Double4 after, Double4 share) const {
    // The caller's weights need not add up to 1, so the sum can leave the range of a byte and is
    // limited below.
    const Double4 sum = before * Double4::Splat(weights_[0]) + center * Double4::Splat(weights_[1]) +
                        after * Double4::Splat(weights_[2]);
    const Double4 mean = Min(Max(sum, Double4::Splat(0)), Double4::Splat(255));  // In this order, NaN gives 0.
    // Samples of 100, 200 and 150 with equal thirds have a mean of 150, and a share of 0.5 gives
    // 175.5, cut to 175. The result stays within 0 to 255, so shifting it back cannot disturb the
    // neighbouring bytes.
    return TruncateToInt32(mean * (Double4::Splat(1) - share) + center * share + Double4::Splat(0.5));
  }

  std::array<double, 3> weights_;
  ShareTable cb_;
  ShareTable luma_;
  ShareTable cr_;
};

}  // namespace

void SATFilterKernel_C(ConstPlane before, ConstPlane center, ConstPlane after, Plane target, Size size,
                       const TemporalSettings& settings) {
  if (size.IsEmpty()) return;
  // The tables are built once here, before the loop over the rows.
  WithVector<Sse2>([=, filter = TemporalFilter(settings)]<class V>() {
    const auto step = [&](const uint8_t* a, const uint8_t* b, const uint8_t* c, uint8_t* to) {
      filter.Filtered(V::Load(a), V::Load(b), V::Load(c)).Store(to);
    };
    using Source = InPairs<V::kBytes>;
    for (uint32_t y = 0; y < size.height; ++y) {
      // A pixel of 4:2:2 takes 2 bytes, so a vector of 16 bytes covers 8 pixels, or 4 pairs.
      ForEachGroup<V::kBytes / 2>(size.width, step, Source{before.Row(y)}, Source{center.Row(y)}, Source{after.Row(y)},
                                  OutPairs<V::kBytes>{target.Row(y)});
    }
  });
}

}  // namespace Ixo2::filter
