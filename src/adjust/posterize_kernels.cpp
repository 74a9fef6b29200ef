/*
 * Builds one table per colour channel by rounding each sample's offset from the channel's centre
 * to a whole step and back, then maps the image with LookUpPairs. The floating-point and
 * fixed-point kernels differ only in how a table entry is computed.
 */
#include "adjust/posterize_kernels.h"

#include "runtime/arithmetic.h"

namespace Ixo2::adjust {
namespace {

// The factor is cut to a multiple of 1 / unit. Halves round away from zero.
int32_t MultiplyInFixedPoint(int32_t value, double factor, int32_t unit) {
  const int32_t product = value * TruncateTo(factor * unit);
  return (product + (product < 0 ? -unit : unit) / 2) / unit;
}

// With 4 levels an offset of 72 gives 72 * 1028 / 65536, rounded to 1 step, and then 1 * 16320 /
// 256, rounded to 64.
uint8_t FixedPointEntry(int sample, const Quantizer& quantizer) {
  const int32_t steps = MultiplyInFixedPoint(sample - quantizer.center, quantizer.factor, 1 << 16);
  return ClampToByte(MultiplyInFixedPoint(steps, quantizer.reciprocal, 1 << 8) + quantizer.center);
}

void PosterizePairs(const PairPlanes& planes, const Levels& levels, uint8_t (*entry)(int, const Quantizer&)) {
  const auto tableOf = [&](Channel channel) {
    const Quantizer quantizer(channel, levels[channel]);
    return Tabulate([&](int sample) { return entry(sample, quantizer); });
  };
  LookUpPairs(planes, tableOf(kCb), tableOf(kLuma), tableOf(kCr));
}

}  // namespace

uint8_t PosterizeLevelsEntry(int sample, const Quantizer& quantizer) {
  const int32_t steps = RoundTo((sample - quantizer.center) * quantizer.factor);
  // Rounding can overshoot the byte range: at 3.5 levels a chroma offset of 127 becomes 2 steps,
  // or 146.
  return ClampToByte(RoundTo(steps * quantizer.reciprocal) + quantizer.center);
}

void PosterizeUYVY_Flp(const PairPlanes& planes, const Levels& levels) {
  PosterizePairs(planes, levels, PosterizeLevelsEntry);
}

void PosterizeUYVY_Int(const PairPlanes& planes, const Levels& levels) {
  PosterizePairs(planes, levels, FixedPointEntry);
}

}  // namespace Ixo2::adjust
