#pragma once

#include <cstddef>
#include <cstdint>

#include "ixo2/cpu_capabilities.h"
#include "ixo2/enums.h"
#include "ixo2/operations_3d.h"
#include "simd/float4.h"

// How vectors lie in memory, singly and in groups of four, and what the two fronts ask of their arguments.
namespace Ixo2::vecmath {

inline constexpr size_t kComponents = 3;
inline constexpr size_t kGroupVectors = 4;

template <class T>
struct Triple {
  T x, y, z;

  friend Triple operator*(Triple v, T factor) { return {v.x * factor, v.y * factor, v.z * factor}; }
};

using Vector = Triple<float>;
/// Lane k holds vector k of the group.
using Group = Triple<simd::Float4>;

template <class T>
T Dot(Triple<T> a, Triple<T> b) {
  return (a.x * b.x + a.y * b.y) + a.z * b.z;
}

inline Triple<double> Widen(Vector v) { return {v.x, v.y, v.z}; }
inline Vector Narrow(Triple<double> v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

/// The vectors that fill whole groups.
constexpr size_t InWholeGroups(size_t count) { return count - count % kGroupVectors; }

// The packed layout. `i` is the index of a vector, or of a group's first vector.

inline Vector LoadVector(const float* packed, size_t i) {
  packed += kComponents * i;
  return {packed[0], packed[1], packed[2]};
}

inline void StoreVector(float* packed, size_t i, Vector v) {
  packed += kComponents * i;
  packed[0] = v.x;
  packed[1] = v.y;
  packed[2] = v.z;
}

inline Group LoadGroup(const float* packed, size_t i) {
  using simd::Float4, simd::Shuffle;
  packed += kComponents * i;
  const Float4 a = Float4::Load(packed);        // x0 y0 z0 x1
  const Float4 b = Float4::Load(packed + 4);    // y1 z1 x2 y2
  const Float4 c = Float4::Load(packed + 8);    // z2 x3 y3 z3
  const Float4 yz = Shuffle<1, 2, 0, 1>(a, b);  // y0 z0 y1 z1
  const Float4 xy = Shuffle<2, 3, 1, 2>(b, c);  // x2 y2 x3 y3
  return {Shuffle<0, 3, 0, 2>(a, xy), Shuffle<0, 2, 1, 3>(yz, xy), Shuffle<1, 3, 0, 3>(yz, c)};
}

inline void StoreGroup(float* packed, size_t i, Group g) {
  using simd::Float4, simd::Shuffle;
  packed += kComponents * i;
  const Float4 xy = Shuffle<0, 2, 0, 2>(g.x, g.y);  // x0 x2 y0 y2
  const Float4 yz = Shuffle<1, 3, 1, 3>(g.y, g.z);  // y1 y3 z1 z3
  const Float4 zx = Shuffle<0, 2, 1, 3>(g.z, g.x);  // z0 z2 x1 x3
  Shuffle<0, 2, 0, 2>(xy, zx).Store(packed);
  Shuffle<0, 2, 1, 3>(yz, xy).Store(packed + 4);
  Shuffle<1, 3, 1, 3>(zx, yz).Store(packed + 8);
}

// The structure of arrays.

inline Vector LoadVector(const SoA_3D& arrays, size_t i) { return {arrays.x[i], arrays.y[i], arrays.z[i]}; }

inline void StoreVector(const SoA_3D& arrays, size_t i, Vector v) {
  arrays.x[i] = v.x;
  arrays.y[i] = v.y;
  arrays.z[i] = v.z;
}

inline Group LoadGroup(const SoA_3D& arrays, size_t i) {
  return {simd::Float4::Load(arrays.x + i), simd::Float4::Load(arrays.y + i), simd::Float4::Load(arrays.z + i)};
}

inline void StoreGroup(const SoA_3D& arrays, size_t i, Group g) {
  g.x.Store(arrays.x + i);
  g.y.Store(arrays.y + i);
  g.z.Store(arrays.z + i);
}

/// The block that starts with vector i of the blocked layout: a structure of arrays of four.
inline SoA_3D BlockAt(float* blocks, size_t i) {
  float* block = blocks + kComponents * i;
  return {block, block + kGroupVectors, block + 2 * kGroupVectors, kGroupVectors};
}

template <class... Arrays>
bool LacksArray(uint32_t count, const Arrays*... arrays) {
  return count != 0 && (!arrays || ...);
}

inline bool UsesSse(ProcessingStyleEnum style, const CPUcapabilities& processor) {
  return style == ProcessingStyleEnum::FloatSimd && processor.IsSIMDsupported();
}

}  // namespace Ixo2::vecmath
