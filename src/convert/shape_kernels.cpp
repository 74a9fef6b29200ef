/*
 * Premultiplies BGRA and YCbCr pixels by their alpha. The vector forms do whole registers first
 * and return the number of columns covered, which becomes the firstColumn of a ConvertPixels call
 * that finishes the rows. The two ranges must not overlap: the kernels also run in place, where a
 * pixel done twice would be multiplied twice.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"
#include "convert/shaping_kernels.h"
#include "convert/shaping_lanes.h"
#include "convert/vector_columns.h"
#include "runtime/feature_flags.h"

namespace Ixo2::convert {
namespace {

using simd::Sse2;

void ShapeBgraByDivision(const KernelArgs& args, uint32_t firstColumn) {
  ConvertPixels<layout::Bgra, layout::Bgra>(
      args, [](Pixel pixel) { return ShapeRgbByDivision(pixel); }, firstColumn);
}

void ShapePairsExactly(const KernelArgs& args, uint32_t firstColumn) {
  ConvertPixels<layout::Yuv4224, layout::Uyvy>(
      args, [](Pixel pixel) { return ShapeYCbCr(pixel); }, firstColumn);
  // The Uyvy layout above stores no alpha, so the whole plane is copied here, even if the vectors
  // left no columns to ConvertPixels.
  CopyAlphaPlane(args);
}

template <class V, int kLumaByte>
uint32_t Shape4444Vectors(const KernelArgs& args) {
  constexpr uint32_t kLumaFloor = kLumaZero << 8 * kLumaByte;
  // Byte 3 has the zero level 0 and, in AlphaFactors, the factor 255, so alpha comes out
  // unchanged. Chroma takes the bytes that luma leaves: 0 and 2 if kLumaByte is 1, otherwise 1 and
  // 2.
  constexpr uint32_t kZeroLevels = kLumaFloor | kChromaZero << 8 * (1 - kLumaByte) | kChromaZero << 16;
  return MapPixelVectors<V, V::kBytes / 4>(args, [](const uint8_t* from) {
    const V pixels = MaxU8(V::Load(from), V::Splat32(kLumaFloor));
    const AlphaFactors<V> alpha(pixels);
    return ShapeAroundZero(pixels, V::Splat32(kZeroLevels), alpha.even, alpha.odd);
  });
}

// Has to agree with Shape4444Vectors, which does other columns of the same rows. Distances are
// signed: 10 above the zero level at alpha 128 gives 1280 / 255, so 5 above, and 10 below gives 5
// below. Luma under its floor is raised to it first, as MaxU8 does there.
Pixel Shape4444Pixel(Pixel pixel) {
  const auto shape = [&](int sample, int zero) {
    return static_cast<uint8_t>(zero + Div255((sample - zero) * pixel.a));
  };
  return {shape(pixel.c0, kChromaZero), shape(std::max(pixel.c1, kLumaZero), kLumaZero), shape(pixel.c2, kChromaZero),
          pixel.a};
}

template <class Layout, int kLumaByte>
void Shape4444(const KernelArgs& args) {
  // Stays 0 without SSE2 and MMX, and ConvertPixels then does the whole row.
  uint32_t columns = 0;
  if (IsSSE2present()) {
    columns = Shape4444Vectors<Sse2, kLumaByte>(args);
  } else if (IsMMXpresent()) {
    columns = Shape4444Vectors<simd::Mmx, kLumaByte>(args);
  }
  ConvertPixels<Layout, Layout>(
      args, [](Pixel pixel) { return Shape4444Pixel(pixel); }, columns);
}

}  // namespace

void ShapeBGRA_C(const KernelArgs& args) {
  ConvertPixels<layout::Bgra, layout::Bgra>(args, [](Pixel pixel) { return ShapeRgb(pixel); });
}

void ShapeBGRADiv_C(const KernelArgs& args) { ShapeBgraByDivision(args, 0); }

void ShapeBGRA_SSE2(const KernelArgs& args) {
  const auto shape = [](const uint8_t* from) { return ShapeBgraPixels(Sse2::Load(from)); };
  ShapeBgraByDivision(args, MapPixelVectors<Sse2, 16>(args, shape));
}

void ShapeYUV4444(const KernelArgs& args) { Shape4444<layout::Yuv4444, 1>(args); }
void ShapeYCbCrA(const KernelArgs& args) { Shape4444<layout::YCbCrA, 0>(args); }

void ShapeYUV4224_C(const KernelArgs& args) { ShapePairsExactly(args, 0); }

void ShapeYUV4224_SSE2(const KernelArgs& args) {
  const auto shape = [](Sse2 pairs, Sse2 alpha) { return ShapeUyvyPairs(pairs, alpha); };
  ShapePairsExactly(args, MapPairVectors<Sse2, 8>(args, shape));
}

}  // namespace Ixo2::convert
