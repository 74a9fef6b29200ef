#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "convert/color_matrix.h"
#include "image/video_levels.h"
#include "runtime/arithmetic.h"
#include "simd/doubles.h"

// The arithmetic of single pixels.
namespace Ixo2::convert {

/// B, G, R, A or Cb, Y, Cr, A, whatever the order in memory.
template <class T>
struct Channels {
  T c0, c1, c2, a;
};
using Pixel = Channels<uint8_t>;

constexpr Pixel WithAlpha(Pixel p, uint8_t alpha) { return {p.c0, p.c1, p.c2, alpha}; }
constexpr Pixel WithoutChroma(Pixel p) { return {kChromaZero, p.c1, kChromaZero, p.a}; }

/// The transform before any clamping. Alpha only takes its two offsets.
template <class T>
Channels<double> TransformUnclamped(const ColorTransform& transform, Channels<T> in) {
  const auto& pre = transform.offsets[kPre];
  const auto& post = transform.offsets[kPost];
  const double in0 = in.c0 + pre[0], in1 = in.c1 + pre[1], in2 = in.c2 + pre[2];
  const auto out = [&](int r) {
    const auto& row = transform.matrix[r];
    return row[0] * in0 + row[1] * in1 + row[2] * in2 + post[r];
  };
  return {out(0), out(1), out(2), in.a + pre[3] + post[3]};
}

/// Clamps to 0..255 and drops the fractions. NaN gives 0.
inline Pixel TruncateToPixel(const Channels<double>& value) {
  return std::bit_cast<Pixel>(simd::TruncateToBytes(value.c0, value.c1, value.c2, value.a));
}

/// The step of every scalar matrix kernel. It holds a copy, which stores to bytes cannot alias.
struct PixelTransform {
  ColorTransform transform;

  Pixel operator()(Pixel in) const { return TruncateToPixel(TransformUnclamped(transform, in)); }
};

/// The step of a repack.
inline constexpr auto kSamePixel = [](Pixel pixel) { return pixel; };

/// The step of a studio-range source: limits its colour to 16..235, transforms it and applies the plus function.
Pixel TransformStudioPixel(const ColorTransform& transform, PlusFunction function, Pixel in);

/// numerator / denominator to the nearest, halves away from zero.
constexpr int DivideToNearest(int numerator, int denominator) {
  return (2 * numerator + (numerator < 0 ? -denominator : denominator)) / (2 * denominator);
}

/// Premultiplies a sample's distance from its zero level, to the nearest.
constexpr uint8_t ShapeSample(uint8_t sample, uint8_t alpha, int zero) {
  return static_cast<uint8_t>(zero + DivideToNearest((sample - zero) * alpha, 255));
}

/// The inverse, clamped. Alpha 0 gives the zero level.
constexpr uint8_t UnshapeSample(uint8_t sample, uint8_t alpha, int zero) {
  return ClampToByte(alpha == 0 ? zero : zero + DivideToNearest((sample - zero) * 255, alpha));
}

constexpr Pixel ShapeRgb(Pixel p) {
  const auto shape = [&](uint8_t sample) { return static_cast<uint8_t>(Div255(sample * p.a)); };
  return {shape(p.c0), shape(p.c1), shape(p.c2), p.a};
}

/// By (c * A + 128) / 255, which also rounds up a fraction of 127/255.
constexpr Pixel ShapeRgbByDivision(Pixel p) {
  const auto shape = [&](uint8_t sample) { return static_cast<uint8_t>((sample * p.a + 128) / 255); };
  return {shape(p.c0), shape(p.c1), shape(p.c2), p.a};
}

constexpr Pixel UnshapeRgb(Pixel p) {
  return {UnshapeSample(p.c0, p.a, 0), UnshapeSample(p.c1, p.a, 0), UnshapeSample(p.c2, p.a, 0), p.a};
}

constexpr Pixel ShapeYCbCr(Pixel p) {
  return {ShapeSample(p.c0, p.a, kChromaZero), ShapeSample(p.c1, p.a, kLumaZero), ShapeSample(p.c2, p.a, kChromaZero),
          p.a};
}

constexpr Pixel UnshapeYCbCr(Pixel p) {
  return {UnshapeSample(p.c0, p.a, kChromaZero), UnshapeSample(p.c1, p.a, kLumaZero),
          UnshapeSample(p.c2, p.a, kChromaZero), p.a};
}

}  // namespace Ixo2::convert
