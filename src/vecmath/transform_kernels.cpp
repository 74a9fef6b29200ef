/*
 * Multiplies points by a 4x4 matrix. The C kernels take packed points through row products in
 * double and narrow the result to float, while the packed SSE kernel works on groups of four in
 * single precision and leaves the rest to C. Padded points instead add up matrix columns, and
 * their streaming forms share one loop that takes the per-point step as a callable.
 */
#include "vecmath/transform_kernels.h"

#include "runtime/arithmetic.h"
#include "simd/simd.h"
#include "vecmath/vectors.h"

namespace Ixo2::vecmath {
namespace {

using simd::Float4;

constexpr size_t kPaddedFloats = 4;

double LinearRow(const Matrix& matrix, size_t row, Vector point) {
  const double* entries = &matrix[kMatrixSize * row];
  return Dot({entries[0], entries[1], entries[2]}, Widen(point));
}

double WholeRow(const Matrix& matrix, size_t row, Vector point) {
  // The fourth entry is added unscaled, which treats a packed point as having w = 1.
  return LinearRow(matrix, row, point) + matrix[kMatrixSize * row + 3];
}

Vector Affine(const Matrix& matrix, Vector point) {
  return Narrow({WholeRow(matrix, 0, point), WholeRow(matrix, 1, point), WholeRow(matrix, 2, point)});
}

float Entry(const Matrix& matrix, size_t row, size_t column) {
  return static_cast<float>(matrix[kMatrixSize * row + column]);
}

Group SplatRow(const Matrix& matrix, size_t row) {
  return {Float4::Splat(Entry(matrix, row, 0)), Float4::Splat(Entry(matrix, row, 1)),
          Float4::Splat(Entry(matrix, row, 2))};
}

// A padded point fills a register, so its product is a sum of the matrix's columns, each times one coordinate.
Float4 Column(const Matrix& matrix, size_t column, float last) {
  return Float4::Set(Entry(matrix, 0, column), Entry(matrix, 1, column), Entry(matrix, 2, column), last);
}

Float4 WholeColumn(const Matrix& matrix, size_t column) { return Column(matrix, column, Entry(matrix, 3, column)); }

Triple<Float4> LinearColumns(const Matrix& matrix) {
  // The 0 in the last lane keeps w of the sum at 0 for finite coordinates; the streaming form
  // relies on this when it adds 1.
  return {Column(matrix, 0, 0), Column(matrix, 1, 0), Column(matrix, 2, 0)};
}

template <int kLane>
Float4 SplatLane(Float4 point) {
  return simd::Shuffle<kLane, kLane, kLane, kLane>(point, point);
}

Float4 SumOfColumns(const Triple<Float4>& columns, Float4 point) {
  return Dot(columns, {SplatLane<0>(point), SplatLane<1>(point), SplatLane<2>(point)});
}

template <class Transform>
Status StreamPoints(const float* in, float* out, size_t count, Transform transform) {
  constexpr size_t kPointsAhead = 16;
  // Checked before the loop, so a refused call writes nothing, and a misaligned output is refused
  // even when count is 0.
  if (!IsAligned(out, sizeof(Float4))) return kUnalignedOutput;
  for (size_t i = 0; i < count; ++i) {
    // The test keeps the prefetched point inside the input: with 20 points, i = 0 to 3 fetch
    // points 16 to 19, and later rounds fetch nothing.
    if (count - i > kPointsAhead) simd::Sse2::Prefetch(in + kPaddedFloats * (i + kPointsAhead));
    transform(Float4::Load(in + kPaddedFloats * i)).Stream(out + kPaddedFloats * i);
  }
  // Streamed stores are weakly ordered; the fence puts them ahead of stores that follow the call.
  simd::Sse2::Fence();
  return kOk;
}

}  // namespace

void TransformLinear_C(const float* in, float* out, size_t count, const Matrix& matrix) {
  for (size_t i = 0; i < count; ++i) {
    // The whole point is read before the store, so in and out may be the same array.
    const Vector point = LoadVector(in, i);
    StoreVector(out, i,
                Narrow({LinearRow(matrix, 0, point), LinearRow(matrix, 1, point), LinearRow(matrix, 2, point)}));
  }
}

void TransformAffine_C(const float* in, float* out, size_t count, const Matrix& matrix) {
  for (size_t i = 0; i < count; ++i) StoreVector(out, i, Affine(matrix, LoadVector(in, i)));
}

void TransformProjective_C(const float* in, float* out, size_t count, const Matrix& matrix) {
  for (size_t i = 0; i < count; ++i) {
    const Vector point = LoadVector(in, i);
    const auto w = static_cast<float>(WholeRow(matrix, 3, point));
    // A w of 0 leaves the point undivided. The test sees w after narrowing, so a double too small
    // for float counts as 0 too.
    StoreVector(out, i, Affine(matrix, point) * (w == 0 ? 1.0f : 1.0f / w));
  }
}

void TransformLinear_SSE(const float* in, float* out, size_t count, const Matrix& matrix) {
  const Group rows[] = {SplatRow(matrix, 0), SplatRow(matrix, 1), SplatRow(matrix, 2)};
  size_t i = 0;
  for (; i < InWholeGroups(count); i += kGroupVectors) {
    const Group points = LoadGroup(in, i);
    StoreGroup(out, i, {Dot(rows[0], points), Dot(rows[1], points), Dot(rows[2], points)});
  }
  // With 10 points the loop stops at i = 8 and the C kernel does the last 2.
  TransformLinear_C(in + kComponents * i, out + kComponents * i, count - i, matrix);
}

void TransformLinearPadded_SSE(const float* in, float* out, size_t count, const Matrix& matrix) {
  const Triple<Float4> columns = LinearColumns(matrix);
  // Only the last lane differs from 0, so the mask selects w from the input point.
  const Float4 wLane = NotEqual(Float4::Set(0, 0, 0, 1), Float4::Zero());
  for (size_t i = 0; i < kPaddedFloats * count; i += kPaddedFloats) {
    const Float4 point = Float4::Load(in + i);
    simd::Select(wLane, point, SumOfColumns(columns, point)).Store(out + i);
  }
}

Status TransformLinearPaddedStream_SSE(const float* in, float* out, size_t count, const Matrix& matrix) {
  const Triple<Float4> columns = LinearColumns(matrix);
  return StreamPoints(in, out, count,
                      [&](Float4 point) { return SumOfColumns(columns, point) + Float4::Set(0, 0, 0, 1); });
}

Status TransformHomogeneousStream_SSE(const float* in, float* out, size_t count, const Matrix& matrix) {
  const Triple<Float4> columns{WholeColumn(matrix, 0), WholeColumn(matrix, 1), WholeColumn(matrix, 2)};
  const Float4 lastColumn = WholeColumn(matrix, 3);
  // The last column is scaled by the point's own w, so a point with w = 0 is not translated.
  return StreamPoints(in, out, count,
                      [&](Float4 point) { return SumOfColumns(columns, point) + lastColumn * SplatLane<3>(point); });
}

}  // namespace Ixo2::vecmath
