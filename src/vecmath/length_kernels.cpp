/*
 * Measures and normalises vectors held packed, as separate component arrays or in blocks. The
 * scalar forms take one vector at a time through Length; the SSE forms take groups of
 * kGroupVectors and, except for blocks, finish the rest with scalar code. The group paths
 * normalise with reciprocal estimates, so their bits can differ from the scalar ones.
 */
#include "vecmath/length_kernels.h"

#include <algorithm>
#include <cmath>

#include "simd/simd.h"
#include "vecmath/vectors.h"

namespace Ixo2::vecmath {
namespace {

using simd::Float4;

// Keeps normalisation from dividing by zero.
constexpr float kLengthFloor = 1e-9f;

float Length(Vector v) { return std::sqrt(static_cast<float>(Dot(Widen(v), Widen(v)))); }

// A zero vector stays zero. One of length 1e-10 is multiplied by 1e9 and comes out with length
// 0.1, not 1. A NaN length fails the comparison and also takes the floor.
Vector Normalized(Vector v) {
  const float length = Length(v);
  return v * (1.0f / (length > kLengthFloor ? length : kLengthFloor));
}

// Unlike Normalized, this returns a vector below the floor unchanged, and a NaN length spreads to
// every component.
Vector NormalizedUnlessShort(Vector v) {
  const float length = Length(v);
  return v * (length < kLengthFloor ? 1.0f : 1.0f / length);
}

// Two ways to the same lanes. NaN gives the floor in both.
Float4 FloorByMaximum(Float4 value) { return Max(value, Float4::Splat(kLengthFloor)); }

Float4 FloorByComparison(Float4 value) {
  const Float4 floor = Float4::Splat(kLengthFloor);
  // The order matters: a NaN is not greater than the floor, so its mask is clear and the floor is
  // chosen.
  return simd::Select(Less(floor, value), value, floor);
}

// No square root is taken, so it is the squared length that meets the floor.
template <Float4 (*kFloor)(Float4)>
void NormalizeArrays(SoA_3D in, SoA_3D out) {
  // A floor of 1e-9 on the square acts at a length of about 3.2e-5. A vector of length 1e-5 comes
  // out of a group with length about 0.32, but out of the scalar tail with length 1.
  const size_t count = std::min(in.count, out.count);
  size_t i = 0;
  for (; i < InWholeGroups(count); i += kGroupVectors) {
    const Group group = LoadGroup(in, i);
    StoreGroup(out, i, group * ReciprocalSqrtEstimate(kFloor(Dot(group, group))));
  }
  for (; i < count; ++i) StoreVector(out, i, Normalized(LoadVector(in, i)));
}

// The kernel is a template argument, so the compiler knows the call and can inline it into the
// loop.
template <void (*kNormalize)(SoA_3D, SoA_3D)>
[[gnu::flatten]] void NormalizeBlocks(float* in, float* out, size_t count) {
  for (size_t i = 0; i < InWholeGroups(count); i += kGroupVectors) kNormalize(BlockAt(in, i), BlockAt(out, i));
}

}  // namespace

void LengthOfVectors_C(const float* in, float* lengths, size_t count) {
  for (size_t i = 0; i < count; ++i) lengths[i] = Length(LoadVector(in, i));
}

void LengthOfVectors_SSE(const float* in, float* lengths, size_t count) {
  size_t i = 0;
  for (; i < InWholeGroups(count); i += kGroupVectors) {
    const Group group = LoadGroup(in, i);
    Sqrt(Dot(group, group)).Store(lengths + i);
  }
  // The input advances by components and the output by vectors. A count too small for a group is
  // handled here entirely.
  LengthOfVectors_C(in + kComponents * i, lengths + i, count - i);
}

void NormalizeVectorsInPlace_C(float* vectors, size_t count) { NormalizeVectors_C(vectors, vectors, count); }

void NormalizeVectors_C(const float* in, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i) StoreVector(out, i, Normalized(LoadVector(in, i)));
}

void NormalizeVectors_SSE(const float* in, float* out, size_t count) {
  size_t i = 0;
  // Stops while a whole group is still left, so the last group and any remainder take the scalar
  // path. With 3 * kGroupVectors vectors, two groups run here. The subtraction cannot wrap, as i
  // never passes count.
  for (; count - i >= 2 * kGroupVectors; i += kGroupVectors) {
    const Group group = LoadGroup(in, i);
    // The root is taken first, so here the floor meets the length itself, not its square.
    StoreGroup(out, i, group * ReciprocalEstimate(FloorByMaximum(Sqrt(Dot(group, group)))));
  }
  for (; i < count; ++i) StoreVector(out, i, NormalizedUnlessShort(LoadVector(in, i)));
}

void NormalizeVectorsSoAInPlace_C(SoA_3D vectors) { NormalizeVectorsSoA_C(vectors, vectors); }

void NormalizeVectorsSoA_C(SoA_3D in, SoA_3D out) {
  for (size_t i = 0; i < std::min(in.count, out.count); ++i) StoreVector(out, i, Normalized(LoadVector(in, i)));
}

void NormalizeVectorsSoA_SSE(SoA_3D in, SoA_3D out) { NormalizeArrays<FloorByComparison>(in, out); }

void NormalizeVectorsSoA_SSE2(SoA_3D in, SoA_3D out) { NormalizeArrays<FloorByMaximum>(in, out); }

void NormalizeVectorsSoAoS_C(float* in, float* out, size_t count) {
  NormalizeBlocks<NormalizeVectorsSoA_C>(in, out, count);
}

// Uses the same arithmetic as NormalizeVectorsSoA_SSE2, including the floor on the squared length.
void NormalizeVectorsSoAoS_SSE(float* in, float* out, size_t count) {
  NormalizeBlocks<NormalizeArrays<FloorByMaximum>>(in, out, count);
}

}  // namespace Ixo2::vecmath
