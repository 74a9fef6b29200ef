#include <cstring>

#include "convert/simd/encoder.h"
#include "convert/simd/kernels.h"

// 4:2:0 and 4:1:1, where four pixels share their chroma.
namespace Ixo2::convert {
namespace {

using namespace layout;

constexpr ByteRange kLumaRange{kLumaZero, kVideoCodes.high};

/// Results are rounded down, and get the video zero levels whatever the post-offsets.
AffineMatrix TruncatingMatrix(const KernelArgs& args, bool withAlphaColumn) {
  AffineMatrix matrix = WeightsOf(args, withAlphaColumn);
  matrix.rows[0].constant = matrix.rows[2].constant = 4 * kChromaZero * kUnitWeight;
  matrix.rows[1].constant = kLumaZero * kUnitWeight;
  return matrix;
}

template <class V>
Samples422<V> Limit(const Samples422<V>& samples) {
  return {kLumaRange.Clamp(samples.luma), kVideoCodes.Clamp(samples.cb), kVideoCodes.Clamp(samples.cr)};
}

template <class From, class To>
void Encode420(const KernelArgs& args) {
  const AffineMatrix matrix = TruncatingMatrix(args, kPixelBytes<From> == 4);
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    const Encoder<V, 2> encoder(matrix);
    const auto encode = [&](SourceRow upperSource, SourceRow lowerSource, TargetRow upperTarget,
                            TargetRow lowerTarget) {
      const QuadGroup<V> upper = SplitPixels(LoadPixels<V, kPixelBytes<From>>(upperSource.main));
      const QuadGroup<V> lower = SplitPixels(LoadPixels<V, kPixelBytes<From>>(lowerSource.main));
      const Quads<V> firstSums = SumNeighbors(upper[0] + lower[0], upper[1] + lower[1]);
      const Quads<V> secondSums = SumNeighbors(upper[2] + lower[2], upper[3] + lower[3]);
      kLumaRange.Clamp(encoder.Luma(lower)).Store(lowerTarget.main);
      StoreSamples<To>(upperTarget, Limit(encoder.WithChroma(encoder.Luma(upper), firstSums, secondSums)));
    };
    ForEachRowPair<typename To::Lines>(args.size.height, [&](uint32_t upper, uint32_t lower) {
      simd::ForEachGroup<V::kBytes>(args.size.width, encode, GroupsOf<V, From>(args.source, upper),
                                    GroupsOf<V, From>(args.source, lower), GroupsOf<V, To>(args.target, upper),
                                    GroupsOf<V, To>(args.target, lower).LumaOnly());
    });
  });
}

template <class V>
void StoreQuarter(uint8_t* to, V bytes) {
  const uint32_t low = Low32(bytes);
  std::memcpy(to, &low, V::kBytes / 4);
}

}  // namespace

void ConvertBGRAToYUV420P_MMX(const KernelArgs& args) { Encode420<Bgra, Yuv420P>(args); }
void ConvertRGB24ToYUV420P_MMX(const KernelArgs& args) { Encode420<Rgb24, Yuv420P>(args); }
void ConvertBGRAToYUV420PI_MMX(const KernelArgs& args) { Encode420<Bgra, Yuv420PI>(args); }

void ConvertBGRAToYUV411P_MMX(const KernelArgs& args) {
  AffineMatrix matrix = TruncatingMatrix(args, true);
  matrix.rows[1].AddToInputs(WholeOffsets(args, kPre));  // The source may be of studio range.
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    const Encoder<V, 2> encoder(matrix);
    ConvertGroups<V, Bgra, Yuv411P>(args, args.size.width, [&](SourceRow from, TargetRow to) {
      const QuadGroup<V> quads = SplitPixels(LoadPixels<V>(from.main));
      const Quads<V> sums = SumNeighbors(SumNeighbors(quads[0], quads[1]), SumNeighbors(quads[2], quads[3]));
      const Samples422<V> samples = Limit(encoder.WithChroma(encoder.Luma(quads), sums, sums));
      samples.luma.Store(to.main);
      StoreQuarter(to.cb, samples.cb);
      StoreQuarter(to.cr, samples.cr);
    });
  });
}

}  // namespace Ixo2::convert
