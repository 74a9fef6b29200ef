/*
 * Plain scalar loops over arrays where each vector is kComponents consecutive floats and count is
 * in vectors, not floats. Dot products, cross products and weighted sums are worked out in double
 * and narrowed when stored, while the other operations work on the floats directly.
 */
#pragma once

#include <cstddef>

#include "vecmath/vectors.h"

// Sums and products of packed vectors. An output of vectors may be one of the inputs.
namespace Ixo2::vecmath {

inline void ScaleVectors_C(float factor, float* vectors, size_t count) {
  for (size_t i = 0; i < kComponents * count; ++i) vectors[i] *= factor;
}

inline void DotProduct_C(const float* a, const float* b, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(Dot(Widen(LoadVector(a, i)), Widen(LoadVector(b, i))));
}

inline void CrossProduct_C(const float* a, const float* b, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Both vectors are read whole before the store, since each result component needs two
    // components of each input; this is what lets out be a or b. A product of two floats is exact
    // in double, so rounding starts at the subtraction.
    const Triple<double> p = Widen(LoadVector(a, i));
    const Triple<double> q = Widen(LoadVector(b, i));
    StoreVector(out, i, Narrow({p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x}));
  }
}

inline void AddConstantVector_C(const float* in, const float* constant, float* out, size_t count) {
  for (size_t i = 0; i < kComponents * count; i += kComponents) {
    // The constant is read again for each vector, so writing to out must not change it.
    for (size_t k = 0; k < kComponents; ++k) out[i + k] = in[i + k] + constant[k];
  }
}

inline void SubtractConstantVector_C(const float* in, const float* constant, float* out, size_t count) {
  for (size_t i = 0; i < kComponents * count; i += kComponents) {
    for (size_t k = 0; k < kComponents; ++k) out[i + k] = in[i + k] - constant[k];
  }
}

inline void AddVectors_C(const float* a, const float* b, float* out, size_t count) {
  for (size_t i = 0; i < kComponents * count; ++i) out[i] = a[i] + b[i];
}

// Overloads let one loop serve both kinds of weight. An array is indexed by vector, not by
// component, and returning double makes the products and their sum double.
inline double WeightAt(const float* weights, size_t i) { return weights[i]; }
inline double WeightAt(float weight, size_t) { return weight; }

/// Each weight is an array or a constant.
template <class WeightA, class WeightB>
void AddScaledVectors_C(WeightA weightA, const float* a, WeightB weightB, const float* b, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    for (size_t k = kComponents * i; k < kComponents * (i + 1); ++k) {
      out[k] = static_cast<float>(WeightAt(weightA, i) * a[k] + WeightAt(weightB, i) * b[k]);
    }
  }
}

}  // namespace Ixo2::vecmath
