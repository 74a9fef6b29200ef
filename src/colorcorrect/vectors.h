#pragma once

#include "runtime/cpu_features.h"
#include "simd/simd.h"

// Which registers the engine's kernels may use, and how they hold pairs in single precision.
namespace Ixo2::colorcorrect {

enum class Vectors { None, Mmx, Sse2 };

/// Null when there is none; never throws.
const CPUfeatures* ProcessorRecord();

/// For kernels of integer arithmetic, and for those that need the SSE unit as well.
Vectors IntegerVectors();
Vectors FloatVectors();

/// Runs `body.operator()<V>()` in registers other than None.
template <class Body>
void WithVectors(Vectors vectors, const Body& body) {
  if (vectors == Vectors::Sse2) return simd::WithVector<simd::Sse2>(body);
  simd::WithVector<simd::MmxSse>(body);
}

/// A pair fills a 32-bit lane, so its two chroma or its two luma samples are that lane's signed halves.
template <class V>
simd::Float4 LowToFloat(V lanes) {
  return simd::ToFloat(ShiftRightS32(ShiftLeft32(lanes, 16), 16));
}

template <class V>
simd::Float4 HighToFloat(V lanes) {
  return simd::ToFloat(ShiftRightS32(lanes, 16));
}

/// The way back, for values that fit 16 bits. Ties go to even.
template <class V>
V RoundToHalves(simd::Float4 low, simd::Float4 high) {
  return (simd::RoundToInt32<V>(low) & V::Splat32(0xFFFF)) | ShiftLeft32(simd::RoundToInt32<V>(high), 16);
}

}  // namespace Ixo2::colorcorrect
