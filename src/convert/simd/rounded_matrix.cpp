/*
 * Applies a colour matrix to packed pixels, or to UYVY pairs, in 16-bit lanes. MatrixOf first
 * folds the pre-offsets, the output's zero levels and half a unit for rounding into one constant
 * per row, so the loops need no separate offset step. Each loop then raises luma to lumaFloor,
 * runs the three rows and hands the channels to StoreChannels. Alpha skips the matrix; UYVY has
 * none and gets 255.
 */
#include <cstdlib>
#include <utility>

#include "convert/simd/affine.h"
#include "convert/simd/kernels.h"
#include "convert/simd/samples_422.h"

// The matrix kernels that round to the nearest by themselves and never read the post-offsets. They have no tail.
namespace Ixo2::convert {
namespace {

using namespace layout;
using Offsets = std::array<int32_t, 4>;

constexpr Offsets kNoOffsets{};
// In the order of the matrix rows when encoding: Cb, Y, Cr.
constexpr Offsets kVideoZeroLevels{kChromaZero, kLumaZero, kChromaZero, 0};

struct RoundedMatrix {
  AffineMatrix affine;
  int32_t lumaFloor;  ///< Of the source.
};

Offsets PreOffsets(const KernelArgs& args) {
  const auto& pre = args.params.transform.offsets[kPre];
  return {RoundTo(pre[0]), RoundTo(pre[1]), RoundTo(pre[2]), 0};
}

/// Luma below black counts as black unless there is SSE2 and both pitches have room for whole groups of four pixels.
template <class From, class To>
bool RaisesLumaToBlack(const KernelArgs& args) {
  const auto hasRoom = [&](int64_t pitch, size_t pixelBytes) {
    // A pitch may be negative, so its absolute value counts. Five pixels of four bytes need 8 * 4
    // = 32 bytes of it.
    return std::cmp_greater_equal(std::abs(pitch), RoundUp(args.size.width, 4) * pixelBytes);
  };
  return !(IsSSE2present() && hasRoom(args.source[0].pitch, kPixelBytes<From>) &&
           hasRoom(args.target[0].pitch, kPixelBytes<To>));
}

template <class From, class To>
RoundedMatrix MatrixOf(const KernelArgs& args, const Offsets& pre, const Offsets& post) {
  // A luma pre-offset of -16 gives a floor of 16. A floor of 0 changes nothing, since the lanes
  // start out as bytes; encoding from BGRA gets 0 either way, because it passes no pre-offsets.
  RoundedMatrix matrix{{}, RaisesLumaToBlack<From, To>(args) ? -pre[1] : 0};
  for (size_t i = 0; i < matrix.affine.rows.size(); ++i) {
    const auto& weights = args.params.rows[i];
    AffineRow& row = matrix.affine.rows[i];
    row = {{weights[0], weights[1], weights[2], 0}, post[i] * kUnitWeight + kUnitWeight / 2};
    // This needs the row's weights, so it follows the assignment. It precedes the swap because the
    // offsets are in the order Cb, Y, Cr, as the weights still are here.
    row.AddToInputs(pre);
    // Luma-first layouts hold luma in channel 0 and chroma in channel 1, so the first two weights
    // trade places to match.
    if constexpr (kLumaFirst<From>) std::swap(row.weights[0], row.weights[1]);
  }
  return matrix;
}

/// From one standard to the other: each output loses the offset that its input got.
template <class From, class To>
RoundedMatrix RematrixOf(const KernelArgs& args) {
  const Offsets pre = PreOffsets(args);
  // A luma pre-offset of -16, for example, comes back as +16 on the output.
  return MatrixOf<From, To>(args, pre, {-pre[0], -pre[1], -pre[2], 0});
}

template <class From, class To>
void ConvertFrom4444(const KernelArgs& args, const RoundedMatrix& matrix) {
  WithSystemRegisters([&]<class V>() {
    const AffineCore<V> row0(matrix.affine.rows[0]), row1(matrix.affine.rows[1]), row2(matrix.affine.rows[2]);
    // Luma shares its vector with channel 2 or 3, whose lanes get a floor of 0 and so keep their
    // values.
    const V floor = V::Repeat16(matrix.lumaFloor, 0);
    const auto split = [floor](V pixels) {
      Quads<V> quads = Quads<V>::Split(pixels);
      V& luma = kLumaFirst<From> ? quads.even : quads.odd;
      luma = MaxS16(luma, floor);
      return quads;
    };
    const auto convert = [=](V first, V second) {
      const Quads<V> a = split(first), b = split(second);
      return Channels<V>{row0(a, b), row1(a, b), row2(a, b), AlphaWords(first, second)};
    };
    ConvertGroups<V, From, To>(args, args.size.width, [=](SourceRow from, TargetRow to) {
      const PixelGroup<V> pixels = LoadPixels<V>(from.main);
      StoreChannels<To>(to, convert(pixels[0], pixels[1]), convert(pixels[2], pixels[3]));
    });
  });
}

template <class From>
void DecodeToBgra(const KernelArgs& args) {
  ConvertFrom4444<From, Bgra>(args, MatrixOf<From, Bgra>(args, PreOffsets(args), kNoOffsets));
}

template <class To>
void EncodeFromBgra(const KernelArgs& args) {
  ConvertFrom4444<Bgra, To>(args, MatrixOf<Bgra, To>(args, kNoOffsets, kVideoZeroLevels));
}

}  // namespace

void ConvertYCbCrAToBGRA_SSE2(const KernelArgs& args) { DecodeToBgra<YCbCrA>(args); }
void ConvertYUV4444ToBGRA_SSE2(const KernelArgs& args) { DecodeToBgra<Yuv4444>(args); }
void ConvertBGRAToYCbCrA_SSE2(const KernelArgs& args) { EncodeFromBgra<YCbCrA>(args); }
void ConvertBGRAToYUV4444_SSE2(const KernelArgs& args) { EncodeFromBgra<Yuv4444>(args); }

void ConvertYCbCrAToYUV4224Rematrix_SSE2(const KernelArgs& args) {
  ConvertFrom4444<YCbCrA, Yuv4224>(args, RematrixOf<YCbCrA, Yuv4224>(args));
}

void ConvertYUV4444ToYUV4224Rematrix_SSE2(const KernelArgs& args) {
  ConvertFrom4444<Yuv4444, Yuv4224>(args, RematrixOf<Yuv4444, Yuv4224>(args));
}

void ConvertUYVYToYUV4444Rematrix_SSE2(const KernelArgs& args) {
  const RoundedMatrix matrix = RematrixOf<Uyvy, Yuv4444>(args);
  WithSystemRegisters([&]<class V>() {
    const PairDecoder<V> decoder(matrix.affine);
    // Pairs hold luma in a vector of its own, so here the floor goes into every lane, not every
    // other one.
    const V floor = V::Splat16(matrix.lumaFloor);
    const V opaque = V::Splat16(255);
    // Both pixels of a pair get the new chroma of the first.
    const auto convert = [=](Pairs<V> pairs) {
      // The decoder gives a full set of channels for each pixel. Dropping the odd pixels' chroma
      // and repeating the even ones' keeps a pair equal even where the matrix mixes luma into
      // chroma.
      return RepeatChroma(DropOddChroma(decoder({pairs.chroma, MaxS16(pairs.luma, floor)}, opaque)), opaque);
    };
    ConvertGroups<V, Uyvy, Yuv4444>(args, args.size.width, [=](SourceRow from, TargetRow to) {
      const PairGroup<V> pairs = LoadPairs<V, Uyvy>(from);
      StoreChannels<Yuv4444>(to, convert(pairs[0]), convert(pairs[1]));
    });
  });
}

}  // namespace Ixo2::convert
