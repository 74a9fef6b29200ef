/*
 * Converts UYVY between two colour standards while staying in 4:2:2. Rematrix derives a reduced
 * matrix from the args, runs it over vector groups and lets ConvertPixels finish the remaining
 * columns with the full transform. The 4:2:2:4 entries do the same and then fill the alpha plane.
 */
#include "convert/scalar/walk.h"
#include "convert/simd/affine.h"
#include "convert/simd/kernels.h"
#include "convert/simd/samples_422.h"

namespace Ixo2::convert {
namespace {

using layout::Uyvy;
using simd::Registers;

/// Between two standards grey stays as it is, so the luma column is taken to be 0, 1, 0 and the post-offsets to undo
/// the pre-offsets. What is left are three sums of a pair's chroma; the second is added to both its lumas.
AffineMatrix ChromaMatrix(const KernelArgs& args) {
  const auto& pre = args.params.transform.offsets[kPre];
  const std::array<int32_t, 4> offsets{TruncateTo(pre[0]), 0, TruncateTo(pre[2]), 0};
  AffineMatrix matrix{};
  for (size_t i = 0; i < matrix.rows.size(); ++i) {
    // The constant takes the pre-offset away again after the weights. With a pre-offset of -128, a
    // chroma of 128 becomes 0 before weighting and 128 after it, so grey is kept. The luma row has
    // offset 0 and so yields a pure difference.
    matrix.rows[i] = {{args.params.rows[i][0], 0, args.params.rows[i][2], 0}, -offsets[i] * kUnitWeight};
    matrix.rows[i].AddToInputs(offsets);
  }
  return matrix;
}

template <Range kRange>
void Rematrix(const KernelArgs& args, Registers registers, uint32_t step) {
  const uint32_t columns = WholeSteps(args, step);
  const AffineMatrix matrix = ChromaMatrix(args);
  simd::WithRegisters(registers, [&]<class V>() {
    const AffineCore<V> cbRow(matrix.rows[0]), lumaRow(matrix.rows[1]), crRow(matrix.rows[2]);
    ConvertGroups<V, Uyvy, Uyvy>(args, columns, [=](SourceRow from, TargetRow to) {
      const PairGroup<V> pairs = LoadPairs<V, Uyvy>(from);
      const auto sums = [&](const AffineCore<V>& row) {
        return PackS16(row.OfEvenLanes(pairs[0].chroma), row.OfEvenLanes(pairs[1].chroma));
      };
      // One signed 16-bit change per pair. Interleaving it with itself below gives both pixels of
      // the pair the same change, and the sum is packed to bytes only after the addition, so that
      // a negative change can take effect.
      const V change = sums(lumaRow);
      const V luma =
          PackU8(pairs[0].luma + InterleaveLow16(change, change), pairs[1].luma + InterleaveHigh16(change, change));
      const V chroma = InterleaveLow8(Narrow(sums(cbRow)), Narrow(sums(crRow)));
      StorePacked<Uyvy>(to, LimitTo<kRange>(luma), LimitTo<kRange>(chroma));
    });
  });
  ConvertPixels<Uyvy, Uyvy>(args, TransformOf(args), columns);
}

// Writes 255 whatever alpha value the args carry.
void MakeOpaque(const KernelArgs& args) { FillRows(args.target[kAlphaPlane], args.size, 255); }

}  // namespace

void ConvertUYVYToUYVY_MMX(const KernelArgs& args) { Rematrix<Range::Video>(args, RegistersOf(args), 4); }
void ConvertUYVYToUYVY_SSE2(const KernelArgs& args) { Rematrix<Range::Full>(args, Registers::Sse2, 16); }

void ConvertUYVYToYUV4224_MMX(const KernelArgs& args) {
  ConvertUYVYToUYVY_MMX(args);
  MakeOpaque(args);
}

void ConvertUYVYToYUV4224_SSE2(const KernelArgs& args) {
  ConvertUYVYToUYVY_SSE2(args);
  MakeOpaque(args);
}

}  // namespace Ixo2::convert
