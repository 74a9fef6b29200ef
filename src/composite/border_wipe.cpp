/*
 * Wipes from source 0 to source 1 along a gradient, with a coloured border between them that has a
 * soft ramp on either side. The public method gathers position, widths and colour in a Border. A
 * Band built from it turns each gradient level into a Shade, and the loops over words, pairs and
 * alphas apply that shade. The colours are written first and the alphas in a second pass, both
 * from the same Border.
 */
#include <type_traits>

#include "composite/fronts.h"
#include "composite/mix.h"
#include "composite/pixel_color.h"
#include "composite/wipe.h"

namespace Ixo2 {
namespace composite {
namespace {

struct Border {
  // A fraction of the gradient's top level, unlike the widths: 0.5 puts the foot at 127.5 for 8
  // bits and at 32767.5 for 16.
  double threshold;
  double softness1;  // The three widths are in 8-bit gradient levels.
  double width;
  double softness2;
  uint32_t color;
  bool deepGradient;  // Of 16 bits.
};

// What one gradient level shows: one of the sources, and so many 256ths of the border colour.
struct Shade {
  // All zeros or all ones, so Apply picks a whole source without a branch.
  uint32_t source1Mask;
  uint32_t colorWeight;

  template <class Real>
  static Shade OfSource0(Real colorWeight) {
    // The half turns truncation into rounding: 127.5 gives 128. The ramps end at 255, so only
    // OfColor hides the source entirely with 256.
    return {0, TruncateToByte(colorWeight + Real{0.5})};
  }
  template <class Real>
  static Shade OfSource1(Real colorWeight) {
    return {~0u, TruncateToByte(colorWeight + Real{0.5})};
  }
  static Shade OfColor() { return {0, 256}; }

  uint32_t Apply(uint32_t word0, uint32_t word1, uint32_t color) const {
    return BlendWord((word0 & ~source1Mask) | (word1 & source1Mask), color, colorWeight);
  }
};

// Maps gradient levels to a coordinate that runs from 0 to 255 across the band, and that to a shade. Double precision
// divides where single precision multiplies by a reciprocal.
template <class Real, class Sample>
class Band {
 public:
  explicit Band(const Border& border)
      : foot_(static_cast<Real>(std::numeric_limits<Sample>::max() * border.threshold)) {
    // A ramp without width gets 1/255 of a level. Otherwise two hard edges without a border would
    // make the total 0, and the divisions by it would have no result.
    const auto rampWidth = [](double softness) { return static_cast<Real>(softness > 0 ? softness : 1.0 / 255); };
    const Real rise = rampWidth(border.softness1), hold = static_cast<Real>(border.width);
    // Widths of 10, 20 and 10 make a total of 40, a scale of 6.375, a colour from 63.75 to 191.25
    // and slopes of 4. A level 5 above the foot lands at 31.875 and shows source 0 with 128/256 of
    // colour; 20 above lands at 127.5, in the full colour; 35 above lands at 223.125 and shows
    // source 1 with 128/256.
    const Real total = rise + hold + rampWidth(border.softness2);
    scale_ = 255 / total;
    colorStart_ = rise / total * 255;
    colorEnd_ = (rise + hold) / total * 255;
    riseSlope_ = 255 / colorStart_;
    fallSlope_ = 1 / (255 - colorEnd_) * 255;
  }

  Shade operator()(int level) const {
    Real above = static_cast<Real>(level) - foot_;
    // The widths are in 8-bit levels, so a distance between 16-bit levels is scaled down before it
    // meets them.
    if constexpr (sizeof(Sample) == 2) above = kDouble ? above / 255 : above * (Real{1} / 255);
    const Real x = above * scale_;
    // Written as a negation so that a NaN, which fails every comparison, ends here as well.
    if (!(x > 0)) return Shade::OfSource0(Real{0});
    if (x >= 255) return Shade::OfSource1(Real{0});
    if (x <= colorStart_) return Shade::OfSource0(kDouble ? 255 * x / colorStart_ : x * riseSlope_);
    // Without a border width the two limits meet, so no level takes this branch and the rise
    // passes straight into the fall.
    if (x < colorEnd_) return Shade::OfColor();
    return Shade::OfSource1(kDouble ? (255 - x) / (255 - colorEnd_) * 255 : (255 - x) * fallSlope_);
  }

 private:
  static constexpr bool kDouble = std::is_same_v<Real, double>;

  Real foot_;
  Real scale_;
  Real colorStart_;
  Real colorEnd_;
  Real riseSlope_;
  Real fallSlope_;
};

// A function from the address of a gradient sample to its shade. The 256 levels of 8 bits are worked out in advance.
template <class Real, class Sample>
auto ShaderOf(const Border& border) {
  const Band<Real, Sample> band(border);
  if constexpr (sizeof(Sample) == 1) {
    // The closure owns its table, so it stays valid after the band is gone.
    return [shades = Tabulate(band)](const uint8_t* sample) { return shades[*sample]; };
  } else {
    // A table for 16 bits would need 65536 shades, so each one is computed when its sample is
    // read.
    return [band](const uint8_t* sample) { return band(LoadUnaligned<Sample>(sample)); };
  }
}

template <class Real, class Sample, uint32_t kStep>
void WipePixelsBy(const Operands& planes, const Border& border) {
  const auto shadeAt = ShaderOf<Real, Sample>(border);
  MapControlledWords<sizeof(Sample), kStep>(
      planes, [&shadeAt, color = border.color](uint32_t word0, uint32_t word1, const uint8_t* sample) {
        return shadeAt(sample).Apply(word0, word1, color);
      });
}

template <class Real, uint32_t kStep>
void WipePixels(const Operands& planes, const Border& border) {
  (border.deepGradient ? WipePixelsBy<Real, uint16_t, 1> : WipePixelsBy<Real, uint8_t, kStep>)(planes, border);
}

template <class Real, class Sample, uint32_t kStep>
void WipePairs(const Operands& planes, const Border& border) {
  const auto shadeAt = ShaderOf<Real, Sample>(border);
  MapControlledWords<2 * sizeof(Sample), kStep>(
      planes, [&shadeAt, color = border.color](uint32_t pair0, uint32_t pair1, const uint8_t* samples) {
        // The first sample governs the chroma and the first luma, the second sample only the
        // second luma. That byte is blended alone, against byte 1 of the colour, which is its luma
        // in UYVY order.
        const Shade second = shadeAt(samples + sizeof(Sample));
        return JoinPair(shadeAt(samples).Apply(pair0, pair1, color),
                        second.Apply(ByteOf(pair0, kUyvySecondLuma), ByteOf(pair1, kUyvySecondLuma), ByteOf(color, 1)));
      });
}

template <class Sample>
void WipeAlphas(const Operands& planes, const Border& border) {
  // Single precision even beside a colour kernel in double precision, so the two passes may round
  // a weight differently.
  const auto shadeAt = ShaderOf<float, Sample>(border);
  MapAlphas<sizeof(Sample)>(
      planes, [&shadeAt, alpha = AlphaOf(border.color)](uint8_t alpha0, uint8_t alpha1, const uint8_t* sample) {
        // The blend for words serves a single byte here, with the border's alpha in the place of
        // the colour.
        return static_cast<uint8_t>(shadeAt(sample).Apply(alpha0, alpha1, alpha));
      });
}

using BorderKernel = void (*)(const Operands&, const Border&);

constexpr BorderKernel CompositeGradientBorder32_C = WipePixels<double, 1>;
constexpr BorderKernel CompositeGradientBorder32Single_C = WipePixels<float, 1>;
constexpr BorderKernel CompositeGradientBorder32Single4_C = WipePixels<float, 4>;
constexpr BorderKernel CompositeGradientBorderUYVY_C = WipePairs<double, uint8_t, 1>;
constexpr BorderKernel CompositeGradientBorderUYVYSingle_C = WipePairs<float, uint8_t, 1>;
constexpr BorderKernel CompositeGradientBorderUYVYSingle4_C = WipePairs<float, uint8_t, 2>;
// Pairs fix the sample type at compile time and need this kernel for 16 bits. WipePixels looks at
// deepGradient itself, so its kernels serve both depths.
constexpr BorderKernel CompositeGradientBorderUYVYG16_C = WipePairs<float, uint16_t, 1>;

void CompositeGradientBorderAlpha8_C(const Operands& planes, const Border& border) {
  (border.deepGradient ? WipeAlphas<uint16_t> : WipeAlphas<uint8_t>)(planes, border);
}

BorderKernel ChooseKernel(bool inPairs, bool deepGradient, Style style, const CPUcapabilities& processor) {
  // Has to precede the choice by style: the other kernels for pairs would read 16-bit samples as
  // bytes.
  if (inPairs && deepGradient) return CompositeGradientBorderUYVYG16_C;
  // Styles outside these three get double precision.
  if (!IsAnyOf(style, Style::ScalarFixed, Style::IntegerSimd, Style::Best)) {
    return inPairs ? CompositeGradientBorderUYVY_C : CompositeGradientBorder32_C;
  }
  if (processor.IsSSE2supported()) {
    return inPairs ? CompositeGradientBorderUYVYSingle4_C : CompositeGradientBorder32Single4_C;
  }
  return inPairs ? CompositeGradientBorderUYVYSingle_C : CompositeGradientBorder32Single_C;
}

// Finite, and so small that the sum of three is finite in single precision too.
double Tamed(double width) { return std::clamp(ZeroIfNaN(width), -1e30, 1e30); }

}  // namespace
}  // namespace composite

using namespace composite;

Status IxoCompositor::CompositeTwoSrcAndAlphaGradientWithBorder(ImageView& source0, ImageView& source1,
                                                                ImageView& gradient, ImageView& destination,
                                                                double position, double softness1, double borderWidth,
                                                                double softness2, uint32_t borderColor,
                                                                ProcessingStyleEnum style) {
  if (const Status status = CheckWipe(source0, source1, gradient, destination, 2)) return status;
  // A NaN counts as 0 and a negative border width as no border. Band deals with a softness that is
  // not positive.
  const double rise = Tamed(softness1), hold = std::max(Tamed(borderWidth), 0.0), fall = Tamed(softness2);
  const double threshold = ThresholdAt(position, std::clamp(rise + hold + fall, 0.0, kMaxEdgeWidth));
  // The border colour arrives as RGB and is converted only if all three pictures are YCbCr;
  // otherwise the word is used unchanged.
  const bool convertsColor = IsYCbCr(source0) && IsYCbCr(source1) && IsYCbCr(destination);
  const uint32_t color = convertsColor ? ConvertRGBToYCbCrPixel(borderColor) : borderColor;
  const uint32_t sampleBytes = KeySampleBytes(gradient);
  const Border border{threshold, rise, hold, fall, color, sampleBytes == 2};

  const Size pixels = CommonSize(source0, source1, gradient, destination);
  const WordRegion region = WordsOf(destination, pixels);
  const BorderKernel kernel = ChooseKernel(IsInPairs(destination), border.deepGradient, style, CPUinstructionSet);
  RunOnWords(ColorOperands(source0, source1, destination, region.words, PlaneOf(gradient)), region.last,
             {.sampleBytes = sampleBytes, .samplesPerWord = 2},
             [&](const Operands& planes) { kernel(planes, border); });
  // Measured in pixels, not in words, since an alpha plane has a sample for each pixel.
  CompositeGradientBorderAlpha8_C(AlphaOperands(source0, source1, destination, pixels, PlaneOf(gradient)), border);
  return kOk;
}

}  // namespace Ixo2
