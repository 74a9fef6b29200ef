/*
 * Adjusts colours in double precision, one pixel or one 4:2:2 pair at a time. An Adjuster is built
 * once per call and turns the settings into two tables of 256 entries; after that, a pixel costs
 * one chroma rotation and three lookups. Luma goes through contrast, offset and then gamma, and
 * chroma through rotation and then saturation. RGB is converted to BT.601 YCbCr before these steps
 * and back after them.
 */
#include <cmath>

#include "adjust/color_kernels.h"
#include "convert/color_matrix.h"
#include "convert/scalar/layouts.h"
#include "runtime/arithmetic.h"

namespace Ixo2::adjust {
namespace {

namespace layout = convert::layout;
using convert::Pixel;

// The fraction is dropped after the centre is added back: centre 16, gain 1.5 and sample 101 give
// 85 * 1.5 + 16 = 143.5, and so 143.
uint8_t ScaleAbout(int center, double gain, int sample) { return TruncateToByte((sample - center) * gain + center); }

// Every step but the rotation depends on one sample only, and so is a table.
class Adjuster {
 public:
  // Contrast is limited to a byte before the offset is added, so a negative offset cannot bring
  // back clipped highlights. With a contrast of 2 about 16, luma 200 gives 384, limited to 255; an
  // offset of -51 then makes it 204.
  explicit Adjuster(const Adjustment& adjustment)
      : luma_(Tabulate(
            [&](int y) { return ClampToByte(ScaleAbout(kLumaZero, adjustment.contrast, y) + adjustment.lumaOffset); })),
        chromaGain_(Tabulate([&](int c) { return ScaleAbout(kChromaZero, adjustment.saturation, c); })),
        cosine_(adjustment.cosine),
        // A hue too small to show in the cosine must not tip the truncation.
        sine_(cosine_ == 1 ? 0 : adjustment.sine) {}

  // Rewrites the finished luma table, so it acts on luma that already has contrast and offset, and
  // a second call would compound. A gamma of 2 takes an entry of 128 to 64.
  void AppendLumaGamma(double gamma) {
    for (uint8_t& y : luma_) y = TruncateToByte(255 * std::pow(y / 255.0, gamma) + 0.5);
  }

  Pixel operator()(Pixel pixel) const {
    const double u = pixel.c0 - kChromaZero;
    const double v = pixel.c2 - kChromaZero;
    return {FinishChroma(u * cosine_ + v * sine_), luma_[pixel.c1], FinishChroma(v * cosine_ - u * sine_), pixel.a};
  }

  // Both pixels share one chroma sample, so the second needs only its luma lookup. The alpha of 0
  // is a filler and is dropped.
  Pair operator()(Pair pair) const {
    const Pixel first = (*this)(Pixel{pair.cb, pair.y0, pair.cr, 0});
    return {first.c0, first.c1, first.c2, luma_[pair.y1]};
  }

 private:
  uint8_t FinishChroma(double rotated) const {
    // The cast truncates towards zero while the offset is still off: -20.7 becomes -20, where the
    // fixed-point kernels round down to -21.
    return chromaGain_[ClampToByte(static_cast<int>(rotated) + kChromaZero)];
  }

  SampleTable luma_;
  SampleTable chromaGain_;
  // Must stay declared before sine_, whose initializer reads it.
  double cosine_;
  double sine_;
};

// Each pixel is loaded whole before any of it is stored, which is what allows source and target to
// be the same plane.
template <class Layout, class Step>
void MapPixels(ConstPlane source, Plane target, Size size, Step step) {
  for (uint32_t y = 0; y < size.height; ++y) {
    const layout::SourceRow from{.main = source.Row(y)};
    const layout::TargetRow to{.main = target.Row(y)};
    for (size_t x = 0; x < size.width; ++x) {
      const Pixel pixel = step(Layout::Load(from, x, 0));
      Layout::StoreOwn(to, x, pixel);
      Layout::StoreChroma(to, x, pixel.c0, pixel.c2);
    }
  }
}

// Even neutral settings can alter some colours, as 8-bit video-range YCbCr has fewer codes than
// RGB.
template <class Layout>
void AdjustRgb(ConstPlane source, Plane target, Size size, const Adjuster& adjust) {
  const convert::PixelTransform toYCbCr{GetConversionMatrixForMode(convert::ConversionMode::FullRgbToBt601)};
  const convert::PixelTransform toRgb{GetConversionMatrixForMode(convert::ConversionMode::Bt601ToFullRgb)};
  MapPixels<Layout>(source, target, size, [&](Pixel pixel) { return toRgb(adjust(toYCbCr(pixel))); });
}

void AdjustPairs(const PairPlanes& planes, const Adjuster& adjust) {
  for (uint32_t y = 0; y < planes.size.height; ++y) {
    MapPairRow(planes, y, [&](Pair pair, size_t, size_t) { return adjust(pair); });
  }
}

}  // namespace

Adjustment::Adjustment(double brightness, double contrastGain, double saturationGain, double hueDegrees)
    : lumaOffset(TruncateTo(255 * brightness)), contrast(contrastGain), saturation(saturationGain) {
  constexpr double kPi = 3.14159265;  // Further digits would change the results at right angles.
  const double angle = 2 * hueDegrees * kPi / 360;
  // At 180 degrees the cosine is -1 and the sine about 3.6e-9, not 0. With u = 20 and v = 50, the
  // rotated value lies just above -20 and is truncated to -19.
  cosine = std::cos(angle);
  sine = std::sin(angle);
}

void ColorAdjustUYVY_C(const PairPlanes& planes, const Adjustment& adjustment) {
  AdjustPairs(planes, Adjuster(adjustment));
}

void ColorAdjustUYVYGamma_C(const PairPlanes& planes, const Adjustment& adjustment, double gamma) {
  Adjuster adjust(adjustment);
  adjust.AppendLumaGamma(gamma);
  AdjustPairs(planes, adjust);
}

void ColorAdjustYUV4444_C(ConstPlane source, Plane target, Size size, const Adjustment& adjustment) {
  MapPixels<layout::Yuv4444>(source, target, size, Adjuster(adjustment));
}

void ColorAdjustYCbCrA_C(ConstPlane source, Plane target, Size size, const Adjustment& adjustment) {
  MapPixels<layout::YCbCrA>(source, target, size, Adjuster(adjustment));
}

void ColorAdjustBGRA_C(ConstPlane source, Plane target, Size size, const Adjustment& adjustment) {
  AdjustRgb<layout::Bgra>(source, target, size, Adjuster(adjustment));
}

void ColorAdjustRGB24_C(ConstPlane source, Plane target, Size size, const Adjustment& adjustment) {
  AdjustRgb<layout::Rgb24>(source, target, size, Adjuster(adjustment));
}

}  // namespace Ixo2::adjust
