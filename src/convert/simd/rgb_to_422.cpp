/*
 * Encodes BGRA or RGB24 into packed, planar or alpha-carrying 4:2:2. EncodeGroups loads a group of
 * pixels, PairEncoder turns it into one Cb, one Cr and two lumas per pair, and StoreEncoded packs,
 * optionally premultiplies, limits and writes them. The matrix must first pass through
 * WithRoundingAndOffsets, since the encoder itself adds neither rounding nor offsets. Several
 * entries vectorise only whole steps and give the remaining columns to scalar code, which differs
 * between entries in how it treats a pair's chroma.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"
#include "convert/shaping_lanes.h"
#include "convert/simd/encoder.h"
#include "convert/simd/kernels.h"
#include "convert/simd/samples_422.h"

namespace Ixo2::convert {
namespace {

using namespace layout;

/// Where the pre-offsets count. The chroma rows of the default matrices sum to 0, so there it makes no difference.
enum class PreOffset { LumaOnly, LumaAndChroma };

/// Every result is rounded to the nearest, and so is the mean of a pair's chroma.
AffineMatrix WithRoundingAndOffsets(AffineMatrix matrix, const KernelArgs& args, PreOffset preOffset) {
  const auto post = WholeOffsets(args, kPost);
  for (size_t i = 0; i < matrix.rows.size(); ++i) {
    AffineRow& row = matrix.rows[i];
    const bool isChroma = i != 1;
    if (!isChroma || preOffset == PreOffset::LumaAndChroma) row.AddToInputs(WholeOffsets(args, kPre));
    // Half a unit turns the rounding down of the final shift into rounding to the nearest.
    row.constant += post[i] * kUnitWeight + kUnitWeight / 2;
    // Chroma rows are applied to the sum of two pixels and shifted one bit further, so their
    // constant must count twice. Contributions of 10 and 13 give (23 + 1) / 2 = 12, and a
    // post-offset of 128 enters as 256 and comes out as 128.
    if (isChroma) row.constant *= 2;
  }
  return matrix;
}

/// Alpha 0 gives black.
template <class V>
Quads<V> SplitAndUnshape(V pixels) {
  using simd::Float4;
  const V alpha = ShiftRightU32(pixels, 24);
  // The mask sets the reciprocal to zero where alpha is 0, so no infinity or NaN reaches the
  // conversion to integers.
  const Float4 reciprocal = ReciprocalOfAlpha(ToFloat(alpha)) & NotEqual(ToFloat(alpha), Float4::Zero());
  const auto straight = [&](Float4 shaped) {
    // A shaped 40 at alpha 120 becomes 40 * 255 / 120 = 85. A colour larger than its alpha would
    // exceed 255 and spill beyond its byte, so it is capped: 200 at alpha 100 gives 255, not 510.
    return simd::RoundToInt32<V>(Min(shaped * Float4::Splat(255) * reciprocal, Float4::Splat(255)));
  };
  // Bytes 0 and 2 share one vector and byte 1 and alpha the other, each in a 16-bit half of the
  // pixel's lane. This has to match Quads<V>::Split, as EncodeGroups uses either one.
  return {straight(ByteAsFloat<0>(pixels)) | ShiftLeft32(straight(ByteAsFloat<2>(pixels)), 16),
          straight(ByteAsFloat<1>(pixels)) | ShiftLeft32(alpha, 16)};
}

/// The V::kBytes / 2 pairs of a group, in 16-bit lanes that need not lie in 0..255.
template <class V>
struct EncodedPairs {
  V cb, firstLuma, cr, secondLuma;

  template <class To>
  std::array<V, 2> Packed() const {
    // The member order is the byte order in memory: Y Cb Y Cr for luma-first targets, otherwise Cb
    // Y Cr Y.
    return Interleave(kLumaFirst<To> ? Channels<V>{firstLuma, cb, secondLuma, cr}
                                     : Channels<V>{cb, firstLuma, cr, secondLuma});
  }

  Samples422<V> Planar() const {
    return {InterleaveLow8(Narrow(firstLuma), Narrow(secondLuma)), Narrow(cb), Narrow(cr)};
  }
};

template <class V>
class PairEncoder {
 public:
  // The matrix rows come in the order Cb, luma, Cr; WithRoundingAndOffsets relies on the same
  // order when it treats row 1 as luma.
  explicit PairEncoder(const AffineMatrix& matrix) : cb_(matrix.rows[0]), cr_(matrix.rows[2]), luma_(matrix.rows[1]) {}

  /// `split` makes Quads of a vector of pixels.
  template <class Split>
  EncodedPairs<V> operator()(const PixelGroup<V>& pixels, Split split) const {
    // Even and odd pixels are parted so that equal lanes of the two Quads hold the two pixels of
    // one pair, which lets Half add them directly.
    const Channels<V> front = Half(split(JoinEven32(pixels[0], pixels[1])), split(JoinOdd32(pixels[0], pixels[1])));
    const Channels<V> back = Half(split(JoinEven32(pixels[2], pixels[3])), split(JoinOdd32(pixels[2], pixels[3])));
    return {PackS16(front.c0, back.c0), PackS16(front.c1, back.c1), PackS16(front.c2, back.c2),
            PackS16(front.a, back.a)};
  }

 private:
  /// Cb, Y0, Cr and Y1 in 32-bit lanes.
  Channels<V> Half(Quads<V> first, Quads<V> second) const {
    // Luma is computed for each pixel, chroma once from the sum of both. The sum of two bytes is
    // at most 510 and fits its 16-bit lane.
    return {cb_(first + second), luma_(first), cr_(first + second), luma_(second)};
  }

  // The extra weight bit halves the pair's sum, which makes the chroma a mean.
  AffineCore<V, kWeightBits + 1> cb_, cr_;
  AffineCore<V> luma_;
};

template <class To, Range kRange, Shaping kShaping, class V>
void StoreEncoded(const TargetRow& to, const EncodedPairs<V>& pairs, V alpha) {
  const auto limit = [](V bytes) { return LimitTo<kRange>(bytes); };
  if constexpr (To::kPlanar) {
    const Samples422<V> samples = pairs.Planar();
    StoreSamples<To>(to, Samples422<V>{limit(samples.luma), limit(samples.cb), limit(samples.cr)});
  } else {
    std::array<V, 2> packed = pairs.template Packed<To>();
    if constexpr (kShaping == Shaping::ShapeTarget) {
      // Shaping comes before limiting, so the limit applies to the premultiplied values that are
      // actually stored.
      packed = {ShapeUyvyPairs(packed[0], WidenLow8(alpha)), ShapeUyvyPairs(packed[1], WidenHigh8(alpha))};
    }
    limit(packed[0]).Store(to.main);
    limit(packed[1]).Store(to.main + V::kBytes);
    if constexpr (To::kHasAlphaPlane) alpha.Store(to.alpha);
  }
}

template <class V, class From, class To, Range kRange, Shaping kShaping = Shaping::None>
void EncodeGroups(const KernelArgs& args, uint32_t columns, const AffineMatrix& matrix) {
  const PairEncoder<V> encoder(matrix);
  const auto split = [](V pixels) {
    return kShaping == Shaping::UnshapeSource ? SplitAndUnshape(pixels) : Quads<V>::Split(pixels);
  };
  ConvertGroups<V, From, To>(args, columns, [=](SourceRow from, TargetRow to) {
    // AlphaBytes is taken from the source pixels, not from the encoder's output, so the matrix
    // never touches alpha.
    const PixelGroup<V> pixels = LoadPixels<V, kPixelBytes<From>>(from.main);
    StoreEncoded<To, kRange, kShaping>(to, encoder(pixels, split), AlphaBytes(pixels));
  });
}

template <class From, class To, Range kRange, Shaping kShaping = Shaping::None>
void EncodeColumns(const KernelArgs& args, uint32_t columns) {
  const AffineMatrix matrix = WithRoundingAndOffsets(WeightsOf<From>(args), args, PreOffset::LumaOnly);
  simd::WithRegisters(RegistersOf(args),
                      [&]<class V>() { EncodeGroups<V, From, To, kRange, kShaping>(args, columns, matrix); });
}

/// A pair in the tail takes the chroma of its first pixel.
template <class From, class To, Range kRange>
void EncodePacked(const KernelArgs& args, uint32_t step) {
  const uint32_t columns = WholeSteps(args, step);
  EncodeColumns<From, To, kRange>(args, columns);
  ConvertPixels<From, To>(args, TransformOf(args), columns);
}

/// Alpha reaches its plane unchanged, and a pair in the tail takes the mean.
template <class TailLayout, Shaping kShaping>
void Encode4224(const KernelArgs& args) {
  const uint32_t columns = WholeSteps(args, 8);
  // The vector part always names Yuv4224 as its target, since StoreEncoded does any shaping
  // itself. In the tail, a shaped target is expressed through TailLayout instead.
  EncodeColumns<Bgra, Yuv4224, Range::Video, kShaping>(args, columns);
  const auto step = [transform = TransformOf(args)](Pixel pixel) {
    // Unshaping must come before the matrix, which expects straight colour. The source's alpha is
    // put back last, replacing whatever the transform made of it.
    return WithAlpha(transform(kShaping == Shaping::UnshapeSource ? UnshapeRgb(pixel) : pixel), pixel.a);
  };
  ConvertAveraging<Bgra, TailLayout>(args, step, columns);
}

}  // namespace

void ConvertBGRAToUYVY_MMX(const KernelArgs& args) { EncodePacked<Bgra, Uyvy, Range::Video>(args, 4); }

// Differs from the MMX entry in more than speed: pre-offsets also count for chroma, results are
// limited to Range::Full, and the vector type is fixed rather than taken from RegistersOf(args).
void ConvertBGRAToUYVY_SSE2(const KernelArgs& args) {
  const uint32_t columns = WholeSteps(args, 16);
  const AffineMatrix matrix = WithRoundingAndOffsets(WeightsOf<Bgra>(args), args, PreOffset::LumaAndChroma);
  simd::WithVector<simd::Sse2>([&]<class V>() { EncodeGroups<V, Bgra, Uyvy, Range::Full>(args, columns, matrix); });
  ConvertPixels<Bgra, Uyvy>(args, TransformOf(args), columns);
}

void ConvertBGRAToYUY2_MMX(const KernelArgs& args) { EncodePacked<Bgra, Yuy2, Range::Full>(args, 8); }

void ConvertRGB24ToUYVY_MMX(const KernelArgs& args) { EncodePacked<Rgb24, Uyvy, Range::Full>(args, 8); }

void ConvertRGB24ToYUY2_MMX(const KernelArgs& args) {
  const uint32_t columns = WholeSteps(args, 8);
  EncodeColumns<Rgb24, Yuy2, Range::Full>(args, columns);
  // Here a tail pair gets averaged chroma, unlike in EncodePacked, which is why this entry does
  // not use it.
  ConvertAveraging<Rgb24, Yuy2>(args, TransformOf(args), columns);
}

void ConvertBGRAToYUV422P_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertBGRAToYUV422P_C(args);
  // Passes the full width to the groups, so no scalar tail follows.
  EncodeColumns<Bgra, Yuv422P, Range::Video>(args, args.size.width);
}

void ConvertRGB24ToYUV422P_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertRGB24ToYUV422P_C(args);
  EncodeColumns<Rgb24, Yuv422P, Range::Video>(args, args.size.width);
}

void ConvertBGRAToYUV422PB_MMX(const KernelArgs& args) {
  EncodeColumns<Bgra, Yuv422PB, Range::Full>(args, args.size.width);
}

void ConvertBGRAToYUV4224_MMX(const KernelArgs& args) { Encode4224<Yuv4224, Shaping::None>(args); }

void ConvertBGRAToShapedYUV4224_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertBGRAToShapedYUV4224_C(args);
  Encode4224<ShapedYuv4224, Shaping::ShapeTarget>(args);
}

void ConvertShapedBGRAToYUV4224_SSE(const KernelArgs& args) {
  if (!args.MayUseSse()) return ConvertShapedBGRAToYUV4224_C(args);
  Encode4224<Yuv4224, Shaping::UnshapeSource>(args);
}

}  // namespace Ixo2::convert
