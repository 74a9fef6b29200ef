/*
 * Wipes from source 0 to source 1 along a gradient picture: each gradient level becomes an alpha,
 * and the alpha is the share of source 1. A Ramp describes that conversion. The scalar kernels
 * tabulate it for all 256 levels before the first row, while the vector kernels compute it in
 * 16-bit lanes through LaneRamp, provided the ramp fits. Pictures of 32-bit pixels need one pass;
 * 4:2:2 pictures need a second one for their separate alphas.
 */
#include <limits>

#include "composite/fronts.h"
#include "composite/mix.h"
#include "composite/wipe.h"

namespace Ixo2 {
namespace composite {
namespace {

using namespace simd;

// The alpha at gradient level g is (g - 255 * threshold) * 255 * gain, within 0 to 255. Its three forms round
// differently.
struct Ramp {
  // The foot of the ramp as a fraction of 255 levels; alphas at and below it are 0.
  double threshold;
  // Its inverse is the number of levels over which alpha climbs from 0 to 255.
  double gain;
};

using AlphaTable = std::array<uint8_t, 256>;

AlphaTable FloatAlphas(Ramp ramp) {
  const double foot = 255 * ramp.threshold, slope = 255 * ramp.gain;
  // Threshold 0.4 and gain 0.25 give foot 102 and slope 63.75, so levels 102 to 106 get alphas 0,
  // 64, 128, 191 and 255.
  return Tabulate([=](int level) { return TruncateToByte(std::max(level - foot, 0.0) * slope + 0.5); });
}

AlphaTable FixedAlphas(Ramp ramp) {
  // Both have 8 fractional bits, so the product has 16, and 32768 is its half for rounding. With
  // the ramp above, level 104 gives (26624 - 26112) * 16320 + 32768 >> 16 = 128. At gain 1 the
  // product can pass the signed 32-bit range, hence 64 bits.
  const int64_t foot = TruncateTo(ramp.threshold * 255 * 256), slope = TruncateTo(ramp.gain * 255 * 256);
  return Tabulate(
      [=](int level) { return ClampToByte((std::max<int64_t>(256 * level - foot, 0) * slope + 32768) >> 16); });
}

// The form for 16-bit lanes, which have 7 fractional bits.
struct LaneRamp {
  static constexpr int32_t kFullScale = 255 * 128;

  explicit LaneRamp(Ramp ramp)
      : foot(TruncateTo(kFullScale * ramp.threshold)), slope(TruncateTo(kFullScale * ramp.gain)) {}

  // A slope below 128 would never reach 255.
  bool Fits() const {
    using Lane = std::numeric_limits<int16_t>;
    // The largest difference, 65535, times a doubled slope of 256 has 255 as its upper half; slope
    // 127 would stop at 253. The upper limits keep the doubled slope within 16 bits and the
    // doubled foot within the clamp in Alphas.
    return foot >= Lane::min() && foot <= Lane::max() && slope >= 128 && slope <= Lane::max();
  }

  // (128 * level - foot) * slope >> 14. With both factors doubled, that is the upper half of an unsigned product; a
  // difference that saturates lies beyond the ramp's top.
  template <class V>
  V Alphas(V levels) const {
    // At most one of the two is nonzero: a negative foot is added, a positive one subtracted. This
    // keeps both amounts unsigned.
    const V raise = V::Splat16(std::clamp(-2 * foot, 0, 0xFFFF)), lower = V::Splat16(std::max(2 * foot, 0));
    // The subtraction stops at 0, which makes alpha 0 below the foot. Nothing is rounded here:
    // with threshold 0.4 and gain 0.25, level 104 gives 127, not the tables' 128. Above the ramp
    // the product exceeds 255, hence the limit.
    return LimitToByte(MulHighU16(SubSatU16(AddSatU16(ShiftLeft16(levels, 8), raise), lower), V::Splat16(2 * slope)));
  }

  int32_t foot;
  int32_t slope;
};

void CompositeGradient32_C(const Operands& planes, Ramp ramp) {
  MapControlledWords<1>(planes, [alphas = FloatAlphas(ramp)](uint32_t word0, uint32_t word1, const uint8_t* level) {
    return MixWord(word0, word1, alphas[*level]);
  });
}

// The processor's own prefetching keeps up with three forward streams.
void CompositeGradient32Prefetch_SSE_MMX(const Operands& planes, LaneRamp ramp, Registers registers) {
  WithRegisters(registers,
                [=]<class V>() { MixByControl<V>(planes, [ramp](V levels) { return ramp.Alphas(levels); }); });
}

// The form for SSE2 processors, which the MMX-only flag does not hold back.
void CompositeGradient32_SSE_MMX(const Operands& planes, LaneRamp ramp) {
  CompositeGradient32Prefetch_SSE_MMX(planes, ramp, Registers::Sse2);
}

void WipePairs(const Operands& planes, const AlphaTable& alphas) {
  // The first pixel's level mixes the whole word, chroma included; the second pixel's level then
  // replaces only the second luma. With alphas 0 and 255, chroma and first luma come from source 0
  // and the second luma from source 1. Mix255 takes the source that alpha favours first, the
  // reverse of MixWord.
  MapControlledWords<2>(planes, [&alphas](uint32_t pair0, uint32_t pair1, const uint8_t* levels) {
    return JoinPair(MixWord(pair0, pair1, alphas[levels[0]]),
                    Mix255(ByteOf(pair1, kUyvySecondLuma), ByteOf(pair0, kUyvySecondLuma), alphas[levels[1]]));
  });
}

void CompositeGradientUYVYFlp_C(const Operands& planes, Ramp ramp) { WipePairs(planes, FloatAlphas(ramp)); }
void CompositeGradientUYVYInt_C(const Operands& planes, Ramp ramp) { WipePairs(planes, FixedAlphas(ramp)); }

void WipeAlphas(const Operands& planes, const AlphaTable& alphas) {
  MapAlphas<1>(planes, [&alphas](uint8_t alpha0, uint8_t alpha1, const uint8_t* level) {
    return Mix255(alpha1, alpha0, alphas[*level]);
  });
}

void CompositeGradientAlpha8Flp_C(const Operands& planes, Ramp ramp) { WipeAlphas(planes, FloatAlphas(ramp)); }
void CompositeGradientAlpha8Int_C(const Operands& planes, Ramp ramp) { WipeAlphas(planes, FixedAlphas(ramp)); }

// Four pixels to a word. Most of a picture lies outside the edge, and needs no mixing.
uint32_t CompositeGradientAlphaQuadCore_C(uint32_t quad0, uint32_t quad1, uint32_t levels, const AlphaTable& alphas) {
  const uint32_t shares = WordOf([&](uint32_t k) { return alphas[ByteOf(levels, k)]; });
  // Mixing by 0 or 255 returns one source exactly, so both shortcuts leave the result unchanged.
  // They need all four shares alike.
  if (shares == 0) return quad0;
  if (shares == ~0u) return quad1;
  return WordOf([&](uint32_t k) { return Mix255(ByteOf(quad1, k), ByteOf(quad0, k), ByteOf(shares, k)); });
}

void CompositeGradientAlpha8IntQuad_C(const Operands& planes, Ramp ramp) {
  const AlphaTable alphas = FixedAlphas(ramp);
  const uint32_t width = planes.size.width;
  ForEachAlphaRow(planes, [&](const uint8_t* from0, const uint8_t* from1, const uint8_t* levels, uint8_t* to) {
    uint32_t x = 0;
    // Reads at the current x, held by reference. A missing plane reads as four opaque alphas.
    const auto quad = [&x](const uint8_t* row) { return row ? LoadUnaligned<uint32_t>(row + x) : ~0u; };
    // As x never passes the width, the subtraction cannot wrap. A width of 10 takes two quads,
    // then pixels 8 and 9 singly.
    for (; width - x >= 4; x += 4) {
      StoreUnaligned(to + x, CompositeGradientAlphaQuadCore_C(quad(from0), quad(from1), quad(levels), alphas));
    }
    for (; x < width; ++x) to[x] = Mix255(AlphaAt(from1, x), AlphaAt(from0, x), alphas[levels[x]]);
  });
}

// There is no kernel for plain MMX.
void WipePixelsInVectors(const Operands& planes, Ramp ramp, Registers registers) {
  const LaneRamp lanes(ramp);
  // The fallback uses the table of FloatAlphas, which takes ramps too steep, too flat or too far
  // off for the lanes.
  if (!lanes.Fits() || registers == Registers::Mmx) return CompositeGradient32_C(planes, ramp);
  if (registers == Registers::Sse2) return CompositeGradient32_SSE_MMX(planes, lanes);
  CompositeGradient32Prefetch_SSE_MMX(planes, lanes, registers);
}

}  // namespace
}  // namespace composite

using namespace composite;

Status IxoCompositor::CompositeTwoSrcAndAlphaGradient(uint32_t* source0, uint32_t* source1, uint32_t* gradient,
                                                      uint32_t* destination, uint32_t width, uint32_t height,
                                                      int32_t pitch0, int32_t pitch1, int32_t gradientPitch,
                                                      int32_t destinationPitch, double threshold, double gain,
                                                      uint32_t style) {
  if (!source0 || !source1 || !gradient || !destination) return kMissingMemory;
  // Although passed as words, the gradient is read as one byte per pixel.
  const Operands planes{RawPlane(source0, pitch0), RawPlane(source1, pitch1), RawPlane(gradient, gradientPitch),
                        RawPlane(destination, destinationPitch), Size{width, height}};
  // A gain that is not a number becomes 0, which makes every alpha 0 and so shows source 0.
  const Ramp ramp{ZeroIfNaN(threshold), ZeroIfNaN(gain)};
  switch (static_cast<Style>(style)) {
    case Style::ScalarFixed: CompositeGradient32_C(planes, ramp); break;
    case Style::IntegerSimd: WipePixelsInVectors(planes, ramp, WidestRegisters(CPUinstructionSet, mmxOnly_)); break;
    default: return kUnknownStyle;
  }
  return kOk;
}

Status IxoCompositor::CompositeTwoSrcAndAlphaGradient(ImageView& source0, ImageView& source1, ImageView& gradient,
                                                      ImageView& destination, double position, double softness,
                                                      ProcessingStyleEnum style) {
  if (const Status status = CheckWipe(source0, source1, gradient, destination, 1)) return status;
  const double edgeWidth = ClampOrLow(softness, 0.0, kMaxEdgeWidth);
  // Edge width 0 gives gain 1, a climb within a single level; edge width 3 spreads it over four
  // levels.
  const Ramp ramp{ThresholdAt(position, edgeWidth), 1 / (1 + edgeWidth)};
  const Size pixels = CommonSize(source0, source1, gradient, destination);
  const WordRegion region = WordsOf(destination, pixels);
  const Operands colors = ColorOperands(source0, source1, destination, region.words, PlaneOf(gradient));
  const bool sse2 = CPUinstructionSet.IsSSE2supported();

  if (!IsInPairs(destination)) {
    if (IsAnyOf(style, Style::IntegerSimd, Style::FloatSimd, Style::Best)) {
      // The MMX-only flag counts only where SSE2 is absent.
      WipePixelsInVectors(colors, ramp, WidestRegisters(CPUinstructionSet, mmxOnly_ && !sse2));
    } else {
      CompositeGradient32_C(colors, ramp);
    }
    // Alpha is a byte of each 32-bit pixel and has been mixed with the colors, so no second pass
    // follows.
    return kOk;
  }

  const bool fixed = IsAnyOf(style, Style::ScalarFixed, Style::IntegerSimd, Style::Best);
  // The gradient has a sample for each pixel, hence two to a word of 4:2:2.
  RunOnWords(colors, region.last, {.sampleBytes = 1, .samplesPerWord = 2}, [&](const Operands& planes) {
    (fixed ? CompositeGradientUYVYInt_C : CompositeGradientUYVYFlp_C)(planes, ramp);
  });
  Operands alphas = AlphaOperands(source0, source1, destination, pixels, colors.control);
  // Without its plane, an opaque source 1 counts as 255 everywhere, whatever the plane holds.
  if (source1.GetImage()->GetAlphaChannelDescription() == AlphaDescriptionEnum::Opaque) alphas.source1 = {};
  // Both kernels use the table of FixedAlphas and mix with Mix255; they differ in pixels per step.
  const auto fixedKernel = sse2 ? CompositeGradientAlpha8IntQuad_C : CompositeGradientAlpha8Int_C;
  (fixed ? fixedKernel : CompositeGradientAlpha8Flp_C)(alphas, ramp);
  return kOk;
}

}  // namespace Ixo2
