/*
 * Divides colour samples by their alpha, scaled so that alpha 255 leaves them unchanged. The plain
 * C kernels multiply by 18-bit reciprocals, and the BGRA vector kernel by 8-bit ones that fit its
 * 16-bit lanes. The other kernels use the Unshape functions for pixels or pairs. A vector kernel
 * first runs its whole steps, whose returned column tells the exact loop where to go on.
 */
#include <array>

#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"
#include "convert/shaping_kernels.h"
#include "convert/shaping_lanes.h"
#include "convert/vector_columns.h"

namespace Ixo2::convert {
namespace {

using simd::Sse2;
using Reciprocals = std::array<uint32_t, 256>;

// 255 / alpha with this many fractional bits; 0 for alpha 0.
constexpr Reciprocals BuildUnshapeReciprocals(int fractionBits) {
  Reciprocals table{};
  // Alpha 128 with 8 fractional bits gives 65280 / 128 = 510. Alpha 1 gives 65280, so 8 is the
  // most bits that still fit 16-bit lanes.
  for (int alpha = 1; alpha < 256; ++alpha) table[alpha] = DivideToNearest(255 << fractionBits, alpha);
  return table;
}

// Each entry twice, in the two halves of its word.
constexpr Reciprocals BuildUnshapeReciprocals16() {
  Reciprocals table = BuildUnshapeReciprocals(8);
  // A pixel's samples are divided in two 16-bit lanes at a time, so one 32-bit load serves both.
  for (uint32_t& entry : table) entry |= entry << 16;
  return table;
}

constexpr int kScalarBits = 18;
constexpr Reciprocals kScalarReciprocals = BuildUnshapeReciprocals(kScalarBits);
constexpr Reciprocals kVectorReciprocals = BuildUnshapeReciprocals16();

uint8_t UnshapeFixed(uint8_t sample, uint8_t alpha, int zero, int rounding) {
  // Sample 100 at alpha 128 with zero 0: 100 * 522240 >> 18 = 199. The product can pass 32 bits,
  // hence int64_t. Alpha 0 has reciprocal 0 and yields the zero level.
  return ClampToByte(zero + ((int64_t{sample - zero} * kScalarReciprocals[alpha] + rounding) >> kScalarBits));
}

void UnshapeBgraExactly(const KernelArgs& args, uint32_t firstColumn) {
  ConvertPixels<layout::Bgra, layout::Bgra>(
      args, [](Pixel pixel) { return UnshapeRgb(pixel); }, firstColumn);
}

void UnshapePairsExactly(const KernelArgs& args, uint32_t firstColumn) {
  ConvertPixels<layout::Yuv4224, layout::Uyvy>(
      args, [](Pixel pixel) { return UnshapeYCbCr(pixel); }, firstColumn);
  // The loop writes only the packed plane, so alpha is copied apart, even when the vectors covered
  // every column.
  CopyAlphaPlane(args);
}

Sse2 UnshapeFourPixels(const uint8_t* from) {
  const auto lookUp = [&](int pixel) { return Sse2::LoadLow<4>(&kVectorReciprocals[from[4 * pixel + 3]]); };
  const Sse2 reciprocals = JoinLowHalves(InterleaveLow32(lookUp(0), lookUp(1)), InterleaveLow32(lookUp(2), lookUp(3)));
  const auto divide = [&](Sse2 highBytes) {
    // The sample comes times 256 and so does the reciprocal, and taking the high word removes
    // both: 25600 * 510 >> 16 = 199 for sample 100 at alpha 128. Small alphas give quotients far
    // above 255, hence the limit.
    const Sse2 quotient = MulHighU16(highBytes, reciprocals);
    return LimitToByte(quotient);
  };
  const Sse2 pixels = Sse2::Load(from);
  // The shift lifts channels 0 and 2 into the high bytes. Channel 1 is there already, and the mask
  // clears alpha beside it, so that the original alpha can be put back with OR.
  return JoinBytes(divide(ShiftLeft16(pixels, 8)), divide(pixels & Sse2::Splat32(0xFF00))) |
         (pixels & Sse2::Splat32(0xFF000000));
}

template <class V, uint32_t kStepPixels>
void UnshapePairsInFloat(const KernelArgs& args) {
  const auto unshape = [](V pairs, V alpha) { return UnshapeUyvyPairs(pairs, alpha); };
  UnshapePairsExactly(args, MapPairVectors<V, kStepPixels>(args, unshape));
}

}  // namespace

void UnshapeBGRA_C(const KernelArgs& args) {
  ConvertPixels<layout::Bgra, layout::Bgra>(args, [](Pixel pixel) {
    const auto unshape = [&](uint8_t sample) { return UnshapeFixed(sample, pixel.a, 0, 1 << (kScalarBits - 1)); };
    return Pixel{unshape(pixel.c0), unshape(pixel.c1), unshape(pixel.c2), pixel.a};
  });
}

void UnshapeBGRAFloat_C(const KernelArgs& args) { UnshapeBgraExactly(args, 0); }

void UnshapeBGRA_SSE2(const KernelArgs& args) {
  UnshapeBgraExactly(args,
                     MapPixelVectors<Sse2, 16>(args, [](const uint8_t* from) { return UnshapeFourPixels(from); }));
}

void UnshapeYUV4224_C(const KernelArgs& args) {
  ConvertPixels<layout::Yuv4224, layout::Uyvy>(args, [](Pixel pixel) {
    // With no rounding term the shift rounds down, also for chroma below its zero level;
    // UnshapeBGRA_C adds half a unit instead.
    const auto unshape = [&](uint8_t sample, int zero) { return UnshapeFixed(sample, pixel.a, zero, 0); };
    return Pixel{unshape(pixel.c0, kChromaZero), unshape(pixel.c1, kLumaZero), unshape(pixel.c2, kChromaZero), pixel.a};
  });
  CopyAlphaPlane(args);
}

void UnshapeYUV4224Float_C(const KernelArgs& args) { UnshapePairsExactly(args, 0); }
void UnshapeYUV4224_SIMD(const KernelArgs& args) { UnshapePairsInFloat<simd::MmxSse, 16>(args); }
void UnshapeYUV4224_SSE2(const KernelArgs& args) { UnshapePairsInFloat<Sse2, 32>(args); }

}  // namespace Ixo2::convert
