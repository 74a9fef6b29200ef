/*
 * Turns packed RGB rows into planar luma and chroma, with one chroma sample for four pixels.
 * Pixels are widened to 16-bit quads; the encoder takes luma from the quads themselves and chroma
 * from sums of four of them. In 4:2:0 the four form a square over two rows, so rows go in pairs.
 * In 4:1:1 they are neighbours in one row, and luma also takes the pre-offsets.
 */
#include <cstring>

#include "convert/simd/encoder.h"
#include "convert/simd/kernels.h"
#include "convert/simd/samples_422.h"

// 4:2:0 and 4:1:1, where four pixels share their chroma.
namespace Ixo2::convert {
namespace {

using namespace layout;

template <class V>
using QuadGroup = std::array<Quads<V>, 4>;

template <class V, class From>
QuadGroup<V> LoadQuads(const SourceRow& from) {
  return MapPixels(LoadPixels<V, kPixelBytes<From>>(from.main), [](V pixels) { return Quads<V>::Split(pixels); });
}

/// The sums of each two neighbouring pixels: those of `a`, then those of `b`.
template <class V>
Quads<V> SumNeighbors(Quads<V> a, Quads<V> b) {
  // Adding pixels 0 and 1, 2 and 3 and so on halves the count and keeps the order. The largest sum
  // made here, 4 * 255 = 1020, fits a 16-bit lane.
  return {JoinEven32(a.even, b.even) + JoinOdd32(a.even, b.even), JoinEven32(a.odd, b.odd) + JoinOdd32(a.odd, b.odd)};
}

/// Results are rounded down, and get the video zero levels whatever the post-offsets. Only luma can have a constant.
template <class V, bool kWithLumaConstant>
class TruncatingEncoder {
 public:
  explicit TruncatingEncoder(const AffineMatrix& matrix)
      : cb_(matrix.rows[0]), cr_(matrix.rows[2]), luma_(matrix.rows[1]) {}

  V Luma(const QuadGroup<V>& pixels) const {
    const V aboveBlack = PackU8(luma_(pixels[0], pixels[1]), luma_(pixels[2], pixels[3]));
    // Packing has already cut negative luma to 0, so the added zero level keeps it off the low end
    // and only the top needs a limit.
    return MinU8(AddSatU8(aboveBlack, V::Splat8(kLumaZero)), V::Splat8(kHighestVideoCode));
  }

  /// Chroma is made from sums of four pixels.
  Samples422<V> WithChroma(V luma, Quads<V> firstSums, Quads<V> secondSums) const {
    // Signed packing keeps the distances in -128..127, so adding 128 cannot wrap: the ends become
    // 0 and 255, which LimitTo moves to 1 and 254.
    const V distances = PackS8(cb_(firstSums, secondSums), cr_(firstSums, secondSums));
    const V chroma = LimitTo<Range::Video>(Add8(distances, V::Splat8(kChromaZero)));
    return {luma, chroma, JoinHighHalves(chroma, chroma)};
  }

 private:
  // The two extra bits divide the sums of four pixels by four in the same shift that removes the
  // weights' scale.
  AffineCore<V, kWeightBits + 2, false> cb_, cr_;
  AffineCore<V, kWeightBits, kWithLumaConstant> luma_;
};

template <class From, class To>
void Encode420(const KernelArgs& args) {
  const AffineMatrix matrix = WeightsOf<From>(args);
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    const TruncatingEncoder<V, false> encoder(matrix);
    const auto encode = [=](SourceRow upperSource, SourceRow lowerSource, TargetRow upperTarget,
                            TargetRow lowerTarget) {
      const QuadGroup<V> upper = LoadQuads<V, From>(upperSource), lower = LoadQuads<V, From>(lowerSource);
      const Quads<V> firstSums = SumNeighbors(upper[0] + lower[0], upper[1] + lower[1]);
      const Quads<V> secondSums = SumNeighbors(upper[2] + lower[2], upper[3] + lower[3]);
      encoder.Luma(lower).Store(lowerTarget.main);
      StoreSamples<To>(upperTarget, encoder.WithChroma(encoder.Luma(upper), firstSums, secondSums));
    };
    ForEachRowPair(args.target.lines, args.size.height, [&](uint32_t upper, uint32_t lower) {
      ConvertRowPair<V, From, To>(args, args.size.width, upper, lower, encode);
    });
  });
}

template <class V>
void StoreQuarter(uint8_t* to, V bytes) {
  // A 16-byte vector stores all four bytes, an 8-byte one just two; more would run into the next
  // group's samples.
  const uint32_t low = Low32(bytes);
  std::memcpy(to, &low, V::kBytes / 4);
}

}  // namespace

void ConvertBGRAToYUV420P_MMX(const KernelArgs& args) { Encode420<Bgra, Yuv420P>(args); }
void ConvertRGB24ToYUV420P_MMX(const KernelArgs& args) { Encode420<Rgb24, Yuv420P>(args); }

void ConvertBGRAToYUV411P_MMX(const KernelArgs& args) {
  AffineMatrix matrix = WeightsOf<Bgra>(args);
  matrix.rows[1].AddToInputs(WholeOffsets(args, kPre));  // The source may be of studio range.
  simd::WithRegisters(RegistersOf(args), [&]<class V>() {
    const TruncatingEncoder<V, true> encoder(matrix);
    ConvertGroups<V, Bgra, Yuv411P>(args, args.size.width, [=](SourceRow from, TargetRow to) {
      const QuadGroup<V> quads = LoadQuads<V, Bgra>(from);
      // Two rounds of pairing leave one vector of sums, not two. It is passed as both halves
      // below, so the chroma repeats and only a quarter is stored.
      const Quads<V> sums = SumNeighbors(SumNeighbors(quads[0], quads[1]), SumNeighbors(quads[2], quads[3]));
      const Samples422<V> samples = encoder.WithChroma(encoder.Luma(quads), sums, sums);
      samples.luma.Store(to.main);
      StoreQuarter(to.cb, samples.cb);
      StoreQuarter(to.cr, samples.cr);
    });
  });
}

}  // namespace Ixo2::convert
