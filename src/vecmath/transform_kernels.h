#pragma once

#include <array>
#include <cstddef>

#include "ixo2/status.h"

// Matrix transforms of points. An output may be its input.
namespace Ixo2::vecmath {

inline constexpr size_t kMatrixSize = 4;
/// Row by row.
using Matrix = std::array<double, kMatrixSize * kMatrixSize>;

// Packed points. The linear forms read the top left 3x3 entries, the affine one the first three rows.
void TransformLinear_C(const float* in, float* out, size_t count, const Matrix& matrix);
void TransformAffine_C(const float* in, float* out, size_t count, const Matrix& matrix);
void TransformProjective_C(const float* in, float* out, size_t count, const Matrix& matrix);
void TransformLinear_SSE(const float* in, float* out, size_t count, const Matrix& matrix);

// Points padded to x, y, z, w, in single precision. The streaming forms write past the cache, and so refuse an output
// that is not on a 16-byte boundary.
inline constexpr Status kUnalignedOutput = -1;

/// Copies w.
void TransformLinearPadded_SSE(const float* in, float* out, size_t count, const Matrix& matrix);
/// Sets w to 1.
Status TransformLinearPaddedStream_SSE(const float* in, float* out, size_t count, const Matrix& matrix);
/// The product with the whole matrix, not divided by w.
Status TransformHomogeneousStream_SSE(const float* in, float* out, size_t count, const Matrix& matrix);

}  // namespace Ixo2::vecmath
