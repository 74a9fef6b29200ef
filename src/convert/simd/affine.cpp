/*
 * Folds the offsets before and after an integer colour matrix into one constant per row.
 * FoldColumns does this for both kinds of parameters; alpha has no weights applied to its offset,
 * so the four-column form works that out apart.
 */
#include "convert/simd/affine.h"

namespace Ixo2::convert {
namespace {

constexpr int kPreOffsetBits = 7;
constexpr int kPostOffsetBits = 4;

// The weighted samples are whole numbers, so the fraction that the constant loses here never reaches a result.
AffineMatrix FoldColumns(const IntKernelParams& params, const int16_t (&pre)[4], size_t columns) {
  AffineMatrix matrix{};
  for (size_t i = 0; i < matrix.rows.size(); ++i) {
    // Pre-offsets count in 1/128 and post-offsets in 1/16, and the sum is held in 1/128 until the
    // last shift: a post-offset of 16 ends up as 1 << kWeightBits.
    int64_t sum = int64_t{params.postOffsets[i]} << (kWeightBits + kPreOffsetBits - kPostOffsetBits);
    for (size_t j = 0; j < columns; ++j) {
      matrix.rows[i].weights[j] = params.rows[i][j];
      sum += params.rows[i][j] * pre[j];
    }
    matrix.rows[i].constant = static_cast<int32_t>(sum >> kPreOffsetBits);
  }
  return matrix;
}

}  // namespace

AffineMatrix FoldOffsets(const IntKernelParams& params) {
  AffineMatrix matrix = FoldColumns(params, params.preOffsets, 4);
  const int post = params.postOffsets[3] << (kPreOffsetBits - kPostOffsetBits);
  // A pre-offset of 128 and a post-offset of 16 give (128 + 128) >> 7 = 2.
  matrix.alphaOffset = (params.preOffsets[3] + post) >> kPreOffsetBits;
  return matrix;
}

IntKernelParams422 CopyKernelParams422(const IntKernelParams& params) {
  const auto& pre = params.preOffsets;
  return {params, {pre[0], pre[1], pre[2], pre[1]}};
}

// The fourth pre-offset repeats the second, so three columns suffice; the fourth weight and
// alphaOffset stay zero.
AffineMatrix FoldOffsets(const IntKernelParams422& params) { return FoldColumns(params, params.pre422, 3); }

}  // namespace Ixo2::convert
