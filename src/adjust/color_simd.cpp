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

// Takes Cb, Y, Cr of 0..255, and leaves the limiting of its results to the caller. No lane can overflow: a rotated
// chroma is at most 182, a centred luma at most 239, and a gain below 128.
template <class V>
class LaneAdjuster {
 public:
  explicit LaneAdjuster(const FixedAdjustment& fixed)
      : lumaBase_(V::Splat16(kLumaCenter + fixed.lumaOffset)),
        contrast_(V::Splat16(fixed.contrast)),
        saturation_(V::Splat16(fixed.saturation)),
        cosine_(V::Splat16(fixed.cosine)),
        sine_(V::Splat16(fixed.sine)) {}

  Channels<V> operator()(const Channels<V>& in) const {
    const V u = in.c0 - V::Splat16(kChromaCenter);
    const V v = in.c2 - V::Splat16(kChromaCenter);
    return {FinishChroma(MulLow16(u, cosine_) + MulLow16(v, sine_)),
            Amplify(in.c1 - V::Splat16(kLumaCenter), contrast_) + lumaBase_,
            FinishChroma(MulLow16(v, cosine_) - MulLow16(u, sine_)), in.a};
  }

 private:
  // The middle 16 bits of the 32-bit product.
  static V Amplify(V value, V gain) {
    return ShiftLeft16(MulHighS16(value, gain), 16 - kGainBits) | ShiftRightU16(MulLow16(value, gain), kGainBits);
  }

  V FinishChroma(V rotated) const {
    return Amplify(ShiftRightS16(rotated, kRotationBits), saturation_) + V::Splat16(kChromaCenter);
  }

  V lumaBase_, contrast_, saturation_, cosine_, sine_;
};

// The inverse of convert::Interleave.
template <class V>
Channels<V> Deinterleave(V first, V second) {
  const auto byteAt = [&](int shift) {
    const V mask = V::Splat32(0xFF);
    return PackS16(ShiftRightU32(first, shift) & mask, ShiftRightU32(second, shift) & mask);
  };
  return {byteAt(0), byteAt(8), byteAt(16), convert::AlphaWords(first, second)};
}

template <class V>
Channels<V> SwapFirstTwo(const Channels<V>& in) {
  return {in.c1, in.c0, in.c2, in.a};
}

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
      const Channels<V> channels = Deinterleave(first, second);
      return kLumaFirst ? SwapFirstTwo(adjust(SwapFirstTwo(channels))) : adjust(channels);
    });
  });
}

convert::AffineMatrix DefaultMatrix(PixelFormatCode from, PixelFormatCode to) {
  return convert::FoldOffsets(convert::DefaultIntKernelParams(from, to));
}

template <size_t kPixelBytes>
void AdjustRgb(ConstPlane source, Plane target, Size size, FixedAdjustment fixed, simd::Registers registers) {
  const convert::AffineMatrix forward = DefaultMatrix(PixelFormatCode::Bgra, PixelFormatCode::Yuv4444);
  const convert::AffineMatrix backward = DefaultMatrix(PixelFormatCode::Yuv4444, PixelFormatCode::Bgra);
  simd::WithRegisters(registers, [=]<class V>() {
    const convert::PixelMatrix<V> toYCbCr(forward), toRgb(backward);
    const LaneAdjuster<V> adjust(fixed);
    MapPixels<V, kPixelBytes>(source, target, size, [&](V first, V second) {
      // Every RGB colour lies within the video range, so only the adjusted samples need limiting.
      const auto adjusted = convert::Interleave(adjust(toYCbCr(first, second)));
      return toRgb(adjusted[0], adjusted[1]);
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
