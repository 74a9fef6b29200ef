/*
 * Repacks pixels between packed layouts without any colour matrix: byte order swaps, grey-making,
 * 4:2:2 to 4:4:4 and back, and 24-bit to 32-bit. Each public entry picks a source and target
 * layout and passes a small lambda to ConvertGroups, which walks the rows in groups of V::kBytes
 * pixels. WithRegisters chooses the vector type V at run time from the args, so one template body
 * serves the different register widths. Some entries hand over to their scalar twin when integer
 * SSE may not be used.
 */
#include "convert/scalar/kernels.h"
#include "convert/simd/kernels.h"
#include "convert/simd/samples_422.h"

namespace Ixo2::convert {
namespace {

using namespace layout;

/// Changes each vector of packed 4:2:2 by itself.
template <class From, class To, class Change>
void ChangePairs(const KernelArgs& args, Change change) {
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    ConvertGroups<V, From, To>(args, args.size.width, [=](SourceRow from, TargetRow to) {
      change(V::Load(from.main)).Store(to.main);
      change(V::Load(from.main + V::kBytes)).Store(to.main + V::kBytes);
    });
  });
}

// Both pixels of a pair get the same chroma, with no interpolation towards the next pair. One
// alpha vector holds the whole group's alpha, so its low half goes with pairs[0] and its high half
// with pairs[1].
template <class V, class From, class To>
void Upsample(const KernelArgs& args, uint8_t missingAlpha) {
  // Used just for sources without an alpha plane. A 4:2:2:4 source brings its own alpha, and
  // missingAlpha then has no effect.
  const V alphaValue = V::Splat8(missingAlpha);
  ConvertGroups<V, From, To>(args, args.size.width, [=](SourceRow from, TargetRow to) {
    const PairGroup<V> pairs = LoadPairs<V, From>(from);
    const V alpha = From::kHasAlphaPlane ? V::Load(from.alpha) : alphaValue;
    StoreChannels<To>(to, RepeatChroma(pairs[0], WidenLow8(alpha)), RepeatChroma(pairs[1], WidenHigh8(alpha)));
  });
}

template <class From>
void UpsampleToYuv4444(const KernelArgs& args) {
  simd::WithRegisters(RegistersOf(args), [&]<class V>() { Upsample<V, From, Yuv4444>(args, args.alpha); });
}

/// Ignores the converter's alpha value.
template <class From>
void UpsampleToYCbCrA(const KernelArgs& args) {
  WithSystemRegisters([&]<class V>() { Upsample<V, From, YCbCrA>(args, 255); });
}

template <class From, class To>
void Downsample(const KernelArgs& args) {
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    ConvertGroups<V, From, To>(args, args.size.width, [](SourceRow from, TargetRow to) {
      // Four vectors hold the group's V::kBytes pixels at four bytes each. SwapFirstTwo evens out
      // sources that store luma first, so StoreChannels gets one channel order whatever From is.
      const PixelGroup<V> pixels = LoadPixels<V>(from.main);
      StoreChannels<To>(to, SwapFirstTwo<kLumaFirst<From>>(Deinterleave(pixels[0], pixels[1])),
                        SwapFirstTwo<kLumaFirst<From>>(Deinterleave(pixels[2], pixels[3])));
    });
  });
}

}  // namespace

template <class To>
void ConvertUYVYandYUY2_MMX(const KernelArgs& args) {
  using From = std::conditional_t<kLumaFirst<To>, Uyvy, Yuy2>;
  // Swaps the two bytes of each 16-bit lane: 0x1234 becomes 0x3400 | 0x0012 = 0x3412. The swap is
  // its own inverse, so one expression serves both directions.
  ChangePairs<From, To>(args, [](auto pairs) { return ShiftLeft16(pairs, 8) | ShiftRightU16(pairs, 8); });
}
// The template's body is visible only here, so both targets must be instantiated for the pair
// table to link.
template void ConvertUYVYandYUY2_MMX<Uyvy>(const KernelArgs& args);
template void ConvertUYVYandYUY2_MMX<Yuy2>(const KernelArgs& args);

void ConvertUYVYToMonochrome_MMX(const KernelArgs& args) {
  // UYVY keeps luma in the high byte of each little-endian word. The mask keeps that byte, and the
  // low byte becomes neutral chroma.
  ChangePairs<Uyvy, Uyvy>(args,
                          []<class V>(V pairs) { return (pairs & V::Splat16(0xFF00)) | V::Splat16(kChromaZero); });
}

void ConvertUYVYToYUV4444_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertUYVYToYUV4444_C(args);
  UpsampleToYuv4444<Uyvy>(args);
}

void ConvertYUV4224ToYUV4444_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertYUV4224ToYUV4444_C(args);
  UpsampleToYuv4444<Yuv4224>(args);
}

void ConvertUYVYToYCbCrA_SSE2(const KernelArgs& args) { UpsampleToYCbCrA<Uyvy>(args); }
void ConvertYUV4224ToYCbCrA_SSE2(const KernelArgs& args) { UpsampleToYCbCrA<Yuv4224>(args); }

void ConvertYUV4444ToUYVY_MMX(const KernelArgs& args) { Downsample<Yuv4444, Uyvy>(args); }
void ConvertYUV4444ToYUV4224_MMX(const KernelArgs& args) { Downsample<Yuv4444, Yuv4224>(args); }
void ConvertYCbCrAToYUV4224_MMX(const KernelArgs& args) { Downsample<YCbCrA, Yuv4224>(args); }

void ConvertBGRAToRGB24_MMX(const KernelArgs& args) {
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    ConvertGroups<V, Bgra, Rgb24>(args, args.size.width, [](SourceRow from, TargetRow to) {
      StorePixels<kPixelBytes<Rgb24>>(to.main, LoadPixels<V>(from.main));
    });
  });
}

void ConvertRGB24ToBGRA_MMX(const KernelArgs& args) {
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    // Widening to 32 bits before the shift keeps an alpha of 128 or more out of the sign bit of an
    // int: 128 gives 0x80000000.
    const V alpha = V::Splat32(uint32_t{args.alpha} << 24);
    // The fourth byte is cleared first, because OR would otherwise mix the alpha with whatever the
    // three-byte load left there.
    const auto complete = [alpha](V pixels) { return (pixels & V::Splat32(0xFFFFFF)) | alpha; };
    ConvertGroups<V, Rgb24, Bgra>(args, args.size.width, [=](SourceRow from, TargetRow to) {
      StorePixels(to.main, MapPixels(LoadPixels<V, kPixelBytes<Rgb24>>(from.main), complete));
    });
  });
}

// Streaming each row with xmemcpy takes twice as long as the plain copy, and does not work in place.
void CopyRows32bitXmem_MMX(const KernelArgs& args) { CopyRows32bit(args); }
void CopyRows32bitXmem_SSE2(const KernelArgs& args) { CopyRows32bit(args); }

// Both drop the fourth byte of each pixel.
void ConvertYCbCrAToYCbCr24_C(const KernelArgs& args) { ConvertBGRAToRGB24_C(args); }

}  // namespace Ixo2::convert
