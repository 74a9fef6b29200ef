#include "adjust/color_kernels.h"
#include "convert/int_kernel_params.h"
#include "convert/simd/affine.h"
#include "convert/simd/channels.h"
#include "runtime/arithmetic.h"
#include "simd/simd.h"

namespace Ixo2::adjust {
namespace {

using convert::Channels;

constexpr int kGainBits = 8;
constexpr int kRotationBits = 7;

// Made before any vector is touched, as floating point and MMX do not mix.
struct FixedAdjustment {
  explicit FixedAdjustment(const Adjustment& adjustment)
      : lumaOffset(adjustment.lumaOffset),
        contrast(RoundTo(adjustment.contrast * (1 << kGainBits))),
        saturation(RoundTo(adjustment.saturation * (1 << kGainBits))),
        cosine(TruncateTo(adjustment.cosine * (1 << kRotationBits))),
        sine(TruncateTo(adjustment.sine * (1 << kRotationBits))) {}

  int lumaOffset, contrast, saturation, cosine, sine;
};

// Takes lanes of x << kRotationBits to (x * gain) >> kGainBits, which is the high half of their product with twice the
// gain. From a gain of 64 on, that factor wraps to 65536 less, and adding the lane once makes up for it.
template <class V>
class Gain {
 public:
  explicit Gain(int gain) : doubled_(V::Splat16(2 * gain)), wrapped_(GreaterS16(V::Zero(), doubled_)) {}

  V operator()(V value) const { return MulHighS16(value, doubled_) + (value & wrapped_); }

 private:
  static_assert(kRotationBits + kGainBits + 1 == 16);

  V doubled_, wrapped_;
};

// Takes Cb, Y, Cr of 0..255, and leaves the limiting of its results to the caller. No lane can overflow: a rotated
// chroma is at most 182, a centred luma at most 239, and a gain below 128.
template <class V>
class LaneAdjuster {
 public:
  explicit LaneAdjuster(const FixedAdjustment& fixed)
      : lumaBase_(V::Splat16(kLumaZero + fixed.lumaOffset)),
        cosine_(V::Splat16(fixed.cosine)),
        sine_(V::Splat16(fixed.sine)),
        contrast_(fixed.contrast),
        saturation_(fixed.saturation) {}

  Channels<V> operator()(const Channels<V>& in) const {
    const V u = in.c0 - V::Splat16(kChromaZero);
    const V v = in.c2 - V::Splat16(kChromaZero);
    return {FinishChroma(MulLow16(u, cosine_) + MulLow16(v, sine_)),
            contrast_(ShiftLeft16(in.c1 - V::Splat16(kLumaZero), kRotationBits)) + lumaBase_,
            FinishChroma(MulLow16(v, cosine_) - MulLow16(u, sine_)), in.a};
  }

 private:
  V FinishChroma(V rotated) const {
    const V floored = rotated & V::Splat16(-(1 << kRotationBits));
    return saturation_(floored) + V::Splat16(kChromaZero);
  }

  V lumaBase_, cosine_, sine_;
  Gain<V> contrast_, saturation_;
};

// `map` makes the channels of the result from two vectors of four-byte pixels.
template <class V, size_t kPixelBytes, class Map>
void MapPixels(ConstPlane source, Plane target, Size size, Map map) {
  constexpr size_t kGroupBytes = kPixelBytes * V::kBytes;
  const auto mapGroup = [&](const uint8_t* from, uint8_t* to) {
    const auto pixels = convert::LoadPixels<V, kPixelBytes>(from);
    convert::StorePixels<kPixelBytes>(to, convert::Interleave(map(pixels[0], pixels[1]), map(pixels[2], pixels[3])));
  };
  for (uint32_t y = 0; y < size.height; ++y) {
    simd::ForEachGroup<V::kBytes>(size.width, mapGroup, simd::In<kGroupBytes>{source.Row(y)},
                                  simd::Out<kGroupBytes>{target.Row(y)});
  }
}

template <bool kLumaFirst>
void AdjustYCbCr(ConstPlane source, Plane target, Size size, FixedAdjustment fixed, simd::Registers registers) {
  simd::WithRegisters(registers, [=]<class V>() {
    const LaneAdjuster<V> adjust(fixed);
    MapPixels<V, 4>(source, target, size, [&](V first, V second) {
      const Channels<V> channels = convert::SwapFirstTwo<kLumaFirst>(convert::Deinterleave(first, second));
      return convert::SwapFirstTwo<kLumaFirst>(adjust(channels));
    });
  });
}

convert::AffineMatrix DefaultMatrix(PixelFormatCode from, PixelFormatCode to) {
  return convert::FoldOffsets(convert::DefaultIntKernelParams(from, to));
}

// Limits Cb, Y and Cr to 0..255, and takes them through a matrix whose three rows weigh luma alike.
template <class V>
class RgbDecoder {
 public:
  explicit RgbDecoder(const convert::AffineMatrix& matrix)
      : blue_(matrix.rows[0]),
        green_(matrix.rows[1]),
        red_(matrix.rows[2]),
        lumaWeight_(V::Repeat16(matrix.rows[0].weights[1], 0)) {}

  Channels<V> operator()(const Channels<V>& in) const {
    const V cb = convert::Saturate(in.c0), luma = convert::Saturate(in.c1), cr = convert::Saturate(in.c2);
    const V chromaLow = InterleaveLow16(cb, cr), chromaHigh = InterleaveHigh16(cb, cr);
    const V lumaLow = MulAdd16(WidenLow16(luma), lumaWeight_), lumaHigh = MulAdd16(WidenHigh16(luma), lumaWeight_);
    const auto channel = [&](const Row& row) { return PackS16(row(chromaLow, lumaLow), row(chromaHigh, lumaHigh)); };
    return {channel(blue_), channel(green_), channel(red_), in.a};
  }

 private:
  struct Row {
    explicit Row(const convert::AffineRow& row)
        : weights(V::Repeat16(row.weights[0], row.weights[2])),
          constant(V::Splat32(static_cast<uint32_t>(row.constant))) {}

    V operator()(V chroma, V luma) const {
      return ShiftRightS32(Add32(Add32(MulAdd16(chroma, weights), luma), constant), convert::kWeightBits);
    }

    V weights, constant;
  };

  Row blue_, green_, red_;
  V lumaWeight_;
};

template <size_t kPixelBytes>
void AdjustRgb(ConstPlane source, Plane target, Size size, FixedAdjustment fixed, simd::Registers registers) {
  const convert::AffineMatrix forward = DefaultMatrix(PixelFormatCode::Bgra, PixelFormatCode::Yuv4444);
  const convert::AffineMatrix backward = DefaultMatrix(PixelFormatCode::Yuv4444, PixelFormatCode::Bgra);
  simd::WithRegisters(registers, [=]<class V>() {
    const convert::PixelMatrix<V> toYCbCr(forward);
    const RgbDecoder<V> toRgb(backward);
    const LaneAdjuster<V> adjust(fixed);
    MapPixels<V, kPixelBytes>(source, target, size, [&](V first, V second) {
      // Every RGB colour lies within the video range, so only the adjusted samples need limiting.
      return toRgb(adjust(toYCbCr(first, second)));
    });
  });
}

}  // namespace

void ColorAdjustYUV4444_SSE2(ConstPlane source, Plane target, Size size, const Adjustment& adjustment) {
  ColorAdjustYUV4444_MMX(source, target, size, adjustment, simd::Registers::Sse2);
}

void ColorAdjustYUV4444_MMX(ConstPlane source, Plane target, Size size, const Adjustment& adjustment,
                            simd::Registers registers) {
  AdjustYCbCr<false>(source, target, size, FixedAdjustment(adjustment), registers);
}

void ColorAdjustYCbCrA_MMX(ConstPlane source, Plane target, Size size, const Adjustment& adjustment,
                           simd::Registers registers) {
  AdjustYCbCr<true>(source, target, size, FixedAdjustment(adjustment), registers);
}

void ColorAdjustBGRA_MMX(ConstPlane source, Plane target, Size size, const Adjustment& adjustment,
                         simd::Registers registers) {
  AdjustRgb<4>(source, target, size, FixedAdjustment(adjustment), registers);
}

void ColorAdjustRGB24_MMX(ConstPlane source, Plane target, Size size, const Adjustment& adjustment,
                          simd::Registers registers) {
  AdjustRgb<3>(source, target, size, FixedAdjustment(adjustment), registers);
}

}  // namespace Ixo2::adjust
