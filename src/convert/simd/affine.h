#pragma once

#include <array>
#include <cstdint>

#include "convert/int_kernel_params.h"
#include "convert/simd/channels.h"

// The colour matrix in fixed point. Every output is (the sum of weight * sample, plus a constant) >> 13: the constant
// carries both offsets and any rounding, so no offset can wrap a 16-bit lane.
namespace Ixo2::convert {

inline constexpr int kWeightBits = IntKernelParams::kFractionBits;
inline constexpr int32_t kUnitWeight = 1 << kWeightBits;

struct AffineRow {
  std::array<int16_t, 4> weights;
  int32_t constant;

  /// Adds the offsets to the samples ahead of the weights.
  constexpr void AddToInputs(const std::array<int32_t, 4>& offsets) {
    for (size_t i = 0; i < 4; ++i) constant += weights[i] * offsets[i];
  }
};

/// Alpha passes the matrix by, and only has its offset added.
struct AffineMatrix {
  std::array<AffineRow, 3> rows;
  int32_t alphaOffset = 0;
};

/// From a record whose pre-offsets are scaled by 128 and whose post-offsets by 16.
AffineMatrix FoldOffsets(const IntKernelParams& params);

/// The record of a 4:2:2 source, with the pre-offsets once more in the order of a pair: Cb, Y, Cr, Y.
struct IntKernelParams422 : IntKernelParams {
  int16_t pre422[4] = {};
};
IntKernelParams422 CopyKernelParams422(const IntKernelParams& params);

/// The fourth sample of a pair is no alpha, so column 3 counts as 0.
AffineMatrix FoldOffsets(const IntKernelParams422& params);

/// One row in registers. For samples that are sums of two or four pixels, kShift is one or two more. A row whose
/// constant is always 0 can do without its addition.
template <class V, int kShift = kWeightBits, bool kWithConstant = true>
class AffineCore {
 public:
  explicit AffineCore(const AffineRow& row)
      : even_(V::Repeat16(row.weights[0], row.weights[2])),
        odd_(V::Repeat16(row.weights[1], row.weights[3])),
        constant_(V::Splat32(static_cast<uint32_t>(row.constant))) {}

  /// In 32-bit lanes.
  V operator()(Quads<V> samples) const {
    return Finish(Add32(MulAdd16(samples.even, even_), MulAdd16(samples.odd, odd_)));
  }

  /// The same for a row that weighs only samples 0 and 2.
  V OfEvenLanes(V even) const { return Finish(MulAdd16(even, even_)); }

  /// In 16-bit lanes.
  V operator()(Quads<V> first, Quads<V> second) const { return PackS16((*this)(first), (*this)(second)); }

 private:
  V Finish(V sum) const { return ShiftRightS32(kWithConstant ? Add32(sum, constant_) : sum, kShift); }

  V even_, odd_, constant_;
};

/// Takes two vectors of four-byte pixels through a matrix; `Interleave` makes pixels of the result again.
template <class V>
class PixelMatrix {
 public:
  explicit PixelMatrix(const AffineMatrix& matrix)
      : row0_(matrix.rows[0]),
        row1_(matrix.rows[1]),
        row2_(matrix.rows[2]),
        alphaOffset_(V::Splat16(matrix.alphaOffset)) {}

  Channels<V> operator()(V first, V second) const {
    const auto a = Quads<V>::Split(first);
    const auto b = Quads<V>::Split(second);
    return {row0_(a, b), row1_(a, b), row2_(a, b), AlphaWords(first, second) + alphaOffset_};
  }

 private:
  AffineCore<V> row0_, row1_, row2_;
  V alphaOffset_;
};

/// Takes 4:2:2 pairs through a matrix with the columns Cb, Y, Cr. Both pixels of a pair use its chroma. With
/// kOneLumaWeight, the first row's weight of Y serves all three.
///
///   const PairDecoder<V> decode(FoldOffsets(CopyKernelParams422(params)));
///   const auto bgra = Interleave(decode(Pairs<V>::FromUyvy(V::Load(from)), V::Splat16(255)));
template <class V, bool kOneLumaWeight = false>
class PairDecoder {
 public:
  explicit PairDecoder(const AffineMatrix& matrix)
      : row0_(matrix.rows[0]), row1_(matrix.rows[1]), row2_(matrix.rows[2]) {}

  /// `alpha` is handed on as it is.
  Channels<V> operator()(Pairs<V> pairs, V alpha) const {
    const V chroma = ShiftLeft16(pairs.chroma, kHeadroom);
    const V luma = ShiftLeft16(pairs.luma, kHeadroom);
    const LumaTerms common = row0_.Weigh(luma);
    const auto channel = [&](const Row& row) { return row.Sum(chroma, kOneLumaWeight ? common : row.Weigh(luma)); };
    return {row0_.Sum(chroma, common), channel(row1_), channel(row2_), alpha};
  }

 private:
  // Scaled up by this many bits, a sum has its result in the high half of its lane.
  static constexpr int kHeadroom = 16 - kWeightBits;

  struct LumaTerms {
    V first, second;
  };

  class Row {
   public:
    explicit Row(const AffineRow& row)
        : chroma_(V::Repeat16(row.weights[0], row.weights[2])),
          firstLuma_(V::Repeat16(row.weights[1], 0)),
          secondLuma_(V::Repeat16(0, row.weights[1])),
          constant_(V::Splat32(static_cast<uint32_t>(row.constant) << kHeadroom)) {}

    LumaTerms Weigh(V luma) const { return {MulAdd16(luma, firstLuma_), MulAdd16(luma, secondLuma_)}; }

    V Sum(V chroma, LumaTerms luma) const {
      const V shared = Add32(MulAdd16(chroma, chroma_), constant_);
      return ShiftRightU32(Add32(luma.first, shared), 16) | (Add32(luma.second, shared) & V::Repeat16(0, -1));
    }

   private:
    V chroma_, firstLuma_, secondLuma_, constant_;
  };

  Row row0_, row1_, row2_;
};

}  // namespace Ixo2::convert
