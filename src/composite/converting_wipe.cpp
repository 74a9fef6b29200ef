/*
 * Wipes between two UYVY pictures along an 8-bit gradient and writes BGRA in a single pass. Both
 * sources are decoded with the same matrix and then mixed as BGRA, by alphas that a WholeRamp
 * makes from the gradient. The entry takes raw pointers and checks only them and the style, so
 * sizes and pitches are the caller's duty.
 */
#include "composite/fronts.h"
#include "composite/mix.h"
#include "convert/simd/affine.h"

namespace Ixo2 {
namespace composite {
namespace {

using namespace simd;

// The alpha at gradient level g is (g - foot) * slope, within 0 to 255. Both are cut to whole numbers from 256ths, the
// foot upwards. Their limits keep the product within a lane, and change no alpha.
struct WholeRamp {
  static constexpr int32_t kTopLevel = 255 * 256;
  static constexpr int32_t kFullSlope = 32767;

  // Threshold 0.5 gives (32640 + 255) >> 8 = 128 as the foot, and gain 0.5 gives 16383 >> 8 = 63
  // as the slope. A level 3 above the foot then has alpha 189, and one 5 above reaches 315, cut to
  // 255.
  WholeRamp(double threshold, double gain)
      : foot((TruncateTo(kTopLevel * std::clamp(ZeroIfNaN(threshold), -1.0, 1.0)) + 255) >> 8),
        slope(ClampToByte(TruncateTo(kFullSlope * gain) >> 8)) {}

  template <class V>
  V Alphas(V levels) const {
    // Saturating has to precede the multiplication, or a level below the foot would wrap to a
    // large product. The greatest product, 255 * 255 = 65025, fits a lane only without a sign.
    return LimitToByte(MulLow16(convert::Saturate(levels - V::Splat16(foot)), V::Splat16(slope)));
  }

  int32_t foot;
  int32_t slope;
};

// The operands' width counts pixels.
void CompositeCSCGradientUYVYToBGRA_MMX(const Operands& planes, WholeRamp ramp, const convert::IntKernelParams& params,
                                        uint8_t alpha, Registers registers) {
  using namespace convert;
  const AffineMatrix matrix = FoldOffsets(CopyKernelParams422(params));
  WithRegisters(registers, [=]<class V>() {
    // UYVY takes two bytes a pixel, so one register of input makes two registers of BGRA.
    constexpr uint32_t kPixels = V::kBytes / 2;
    const PairDecoder<V> decoder(matrix);
    const auto decode = [&](const uint8_t* from) {
      return Interleave(decoder(Pairs<V>::FromUyvy(V::Load(from)), V::Splat16(alpha)));
    };
    const auto mix = [&](const uint8_t* from0, const uint8_t* from1, const uint8_t* levels, uint8_t* to) {
      const auto pixels0 = decode(from0), pixels1 = decode(from1);
      const V alphas = ramp.Alphas(WidenLow8(V::LoadHalf(levels)));
      // Each alpha is doubled because a pixel of 32 bits carries its weight in both 16-bit halves.
      MixWords(pixels0[0], pixels1[0], InterleaveLow16(alphas, alphas)).Store(to);
      MixWords(pixels0[1], pixels1[1], InterleaveHigh16(alphas, alphas)).Store(to + V::kBytes);
    };
    for (uint32_t y = 0; y < planes.size.height; ++y) {
      ForEachGroup<kPixels>(planes.size.width, mix, InPairs<V::kBytes>{planes.source0.Row(y)},
                            InPairs<V::kBytes>{planes.source1.Row(y)}, In<kPixels>{planes.control.Row(y)},
                            Out<kPixels * kWordBytes>{planes.target.Row(y)});
    }
  });
}

}  // namespace
}  // namespace composite

using namespace composite;

Status IxoCompositor::CompositeTwoSrcCSCAndAlphaGradient(uint32_t* source0, uint32_t* source1, uint32_t* gradient,
                                                         uint32_t* destination, uint32_t width, uint32_t height,
                                                         int32_t pitch0, int32_t pitch1, int32_t gradientPitch,
                                                         int32_t destinationPitch, double threshold, double gain,
                                                         uint32_t style) {
  if (!source0 || !source1 || !gradient || !destination) return kMissingMemory;
  if (static_cast<Style>(style) != Style::IntegerSimd) return kUnknownStyle;
  // The gradient is read as bytes, one for each pixel, although its pointer is to 32-bit words.
  const Operands planes{RawPlane(source0, pitch0), RawPlane(source1, pitch1), RawPlane(gradient, gradientPitch),
                        RawPlane(destination, destinationPitch), Size{width, height}};
  const auto params = convert::DefaultIntKernelParams(PixelFormatCode::Uyvy, PixelFormatCode::Bgra);
  CompositeCSCGradientUYVYToBGRA_MMX(planes, {threshold, gain}, params, kOpaque,
                                     WidestRegisters(CPUinstructionSet, mmxOnly_));
  return kOk;
}

}  // namespace Ixo2
