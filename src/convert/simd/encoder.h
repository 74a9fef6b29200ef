#pragma once

#include <array>
#include <cstdint>

#include "convert/simd/affine.h"
#include "convert/simd/frame.h"

// What the kernels from RGB to subsampled YCbCr share. They sum the pixels of a chroma group before the matrix, and
// fold the division by their number into its shift.
namespace Ixo2::convert {

/// The offsets without their fractions, in the lanes of a pixel. The fourth lane takes the offset of the second.
inline std::array<int32_t, 4> WholeOffsets(const KernelArgs& args, int side) {
  const auto& offsets = args.params.transform.offsets[side];
  return {TruncateTo(offsets[0]), TruncateTo(offsets[1]), TruncateTo(offsets[2]), TruncateTo(offsets[1])};
}

/// The rows Cb, Y and Cr, with constants of 0. A source of three bytes has no alpha for column 3 to weigh.
template <class From>
AffineMatrix WeightsOf(const KernelArgs& args) {
  AffineMatrix matrix{};
  for (size_t i = 0; i < matrix.rows.size(); ++i) {
    const auto& row = args.params.rows[i];
    matrix.rows[i].weights = {row[0], row[1], row[2], kPixelBytes<From> == 4 ? row[3] : int16_t{0}};
  }
  return matrix;
}

}  // namespace Ixo2::convert
