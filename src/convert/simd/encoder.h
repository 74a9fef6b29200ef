#pragma once

#include <array>
#include <cstdint>

#include "convert/simd/affine.h"
#include "convert/simd/samples_422.h"

// RGB to subsampled YCbCr. Pixels that share their chroma are summed before the matrix, and the division by their
// number is folded into its shift.
namespace Ixo2::convert {

/// The offsets without their fractions, in the lanes of a pixel. The fourth lane takes the offset of the second.
inline std::array<int32_t, 4> WholeOffsets(const KernelArgs& args, int side) {
  const auto& offsets = args.params.transform.offsets[side];
  return {TruncateTo(offsets[0]), TruncateTo(offsets[1]), TruncateTo(offsets[2]), TruncateTo(offsets[1])};
}

/// The rows Cb, Y and Cr, with constants of 0. A source of three bytes has no alpha for column 3 to weigh.
inline AffineMatrix WeightsOf(const KernelArgs& args, bool withAlphaColumn) {
  AffineMatrix matrix{};
  for (size_t i = 0; i < matrix.rows.size(); ++i) {
    const auto& row = args.params.rows[i];
    matrix.rows[i].weights = {row[0], row[1], row[2], withAlphaColumn ? row[3] : int16_t{0}};
  }
  return matrix;
}

template <class V>
using QuadGroup = std::array<Quads<V>, 4>;

template <class V>
QuadGroup<V> SplitPixels(const PixelGroup<V>& pixels) {
  return MapPixels(pixels, [](V four) { return Quads<V>::Split(four); });
}

/// The sums of each two neighbouring pixels: those of `a`, then those of `b`.
template <class V>
Quads<V> SumNeighbors(Quads<V> a, Quads<V> b) {
  return {JoinEven32(a.even, b.even) + JoinOdd32(a.even, b.even), JoinEven32(a.odd, b.odd) + JoinOdd32(a.odd, b.odd)};
}

/// Chroma is made from sums of 1 << kSumBits pixels.
template <class V, int kSumBits>
class Encoder {
 public:
  explicit Encoder(const AffineMatrix& matrix) : cb_(matrix.rows[0]), luma_(matrix.rows[1]), cr_(matrix.rows[2]) {}

  V Luma(const QuadGroup<V>& pixels) const { return PackU8(luma_(pixels[0], pixels[1]), luma_(pixels[2], pixels[3])); }

  Samples422<V> WithChroma(V luma, Quads<V> firstSums, Quads<V> secondSums) const {
    return {luma, Narrow(cb_(firstSums, secondSums)), Narrow(cr_(firstSums, secondSums))};
  }

 private:
  AffineCore<V, kWeightBits + kSumBits> cb_;
  AffineCore<V> luma_;
  AffineCore<V, kWeightBits + kSumBits> cr_;
};

}  // namespace Ixo2::convert
