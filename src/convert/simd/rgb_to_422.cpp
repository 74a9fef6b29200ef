#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"
#include "convert/shaping_lanes.h"
#include "convert/simd/encoder.h"
#include "convert/simd/kernels.h"

namespace Ixo2::convert {
namespace {

using namespace layout;
using simd::Registers;

/// What sets the entries apart in their vector columns.
struct Form {
  Registers registers;
  uint32_t columns;
  ByteRange range;
  /// The chroma rows of the default matrices sum to 0, so there it makes no difference.
  bool preOffsetInChroma = false;
};

/// Every result is rounded to the nearest, and so is the mean of a pair's chroma.
AffineMatrix RoundingMatrix(const KernelArgs& args, bool withAlphaColumn, bool preOffsetInChroma) {
  AffineMatrix matrix = WeightsOf(args, withAlphaColumn);
  const auto post = WholeOffsets(args, kPost);
  for (size_t i = 0; i < matrix.rows.size(); ++i) {
    AffineRow& row = matrix.rows[i];
    const bool isChroma = i != 1;
    if (!isChroma || preOffsetInChroma) row.AddToInputs(WholeOffsets(args, kPre));
    row.constant += post[i] * kUnitWeight + kUnitWeight / 2;
    if (isChroma) row.constant *= 2;
  }
  return matrix;
}

/// Alpha 0 gives black.
template <class V>
V UnshapePixels(V pixels) {
  const simd::Float4 alpha = ByteAsFloat<3>(pixels);
  const simd::Float4 reciprocal = ReciprocalOfAlpha(alpha) & NotEqual(alpha, simd::Float4::Zero());
  return UnshapeByte<0>(pixels, 0, reciprocal) | UnshapeByte<1>(pixels, 0, reciprocal) |
         UnshapeByte<2>(pixels, 0, reciprocal) | (pixels & V::Splat32(0xFF000000));
}

template <class V>
void StoreShaped(uint8_t* to, const Samples422<V>& samples, V alpha, ByteRange range) {
  const V chroma = InterleaveLow8(samples.cb, samples.cr);
  range.Clamp(ShapeUyvyPairs(InterleaveLow8(chroma, samples.luma), WidenLow8(alpha))).Store(to);
  range.Clamp(ShapeUyvyPairs(InterleaveHigh8(chroma, samples.luma), WidenHigh8(alpha))).Store(to + V::kBytes);
}

template <class From, class To, Shaping kShaping = Shaping::None>
void EncodeColumns(const KernelArgs& args, const Form& form) {
  const AffineMatrix matrix = RoundingMatrix(args, kPixelBytes<From> == 4, form.preOffsetInChroma);
  simd::WithRegisters(form.registers, [&]<class V>() {
    const Encoder<V, 1> encoder(matrix);
    const ByteRange range = form.range;
    ConvertGroups<V, From, To>(args, form.columns, [&](SourceRow from, TargetRow to) {
      PixelGroup<V> pixels = LoadPixels<V, kPixelBytes<From>>(from.main);
      if constexpr (kShaping == Shaping::UnshapeSource) {
        pixels = MapPixels(pixels, [](V shaped) { return UnshapePixels(shaped); });
      }
      const QuadGroup<V> quads = SplitPixels(pixels);
      const Samples422<V> samples =
          encoder.WithChroma(encoder.Luma(quads), SumNeighbors(quads[0], quads[1]), SumNeighbors(quads[2], quads[3]));
      if constexpr (kShaping == Shaping::ShapeTarget) {
        StoreShaped(to.main, samples, AlphaBytes(pixels), range);
      } else {
        StoreSamples<To>(to, range.Clamp(samples));
      }
      if constexpr (To::kHasAlphaPlane) AlphaBytes(pixels).Store(to.alpha);
    });
  });
}

/// A pair in the tail takes the chroma of its first pixel.
template <class From, class To>
void EncodePacked(const KernelArgs& args, const Form& form) {
  EncodeColumns<From, To>(args, form);
  ConvertPixels<From, To>(args, TransformOf(args), form.columns);
}

/// Alpha reaches its plane unchanged, and a pair in the tail takes the mean.
template <class TailLayout, Shaping kShaping>
void Encode4224(const KernelArgs& args) {
  const uint32_t columns = WholeSteps(args, 8);
  EncodeColumns<Bgra, Yuv4224, kShaping>(args, {RegistersOf(args), columns, kVideoCodes});
  const auto step = [transform = TransformOf(args)](Pixel pixel) {
    return WithAlpha(transform(kShaping == Shaping::UnshapeSource ? UnshapeRgb(pixel) : pixel), pixel.a);
  };
  ConvertAveraging<Bgra, TailLayout>(args, step, columns);
}

}  // namespace

void ConvertBGRAToUYVY_MMX(const KernelArgs& args) {
  EncodePacked<Bgra, Uyvy>(args, {RegistersOf(args), WholeSteps(args, 4), kVideoCodes});
}

void ConvertBGRAToUYVY_SSE2(const KernelArgs& args) {
  EncodePacked<Bgra, Uyvy>(args, {Registers::Sse2, WholeSteps(args, 16), kAllCodes, true});
}

void ConvertBGRAToYUY2_MMX(const KernelArgs& args) {
  EncodePacked<Bgra, Yuy2>(args, {RegistersOf(args), WholeSteps(args, 8), kAllCodes});
}

void ConvertRGB24ToUYVY_MMX(const KernelArgs& args) {
  EncodePacked<Rgb24, Uyvy>(args, {RegistersOf(args), WholeSteps(args, 8), kAllCodes});
}

void ConvertRGB24ToYUY2_MMX(const KernelArgs& args) {
  const uint32_t columns = WholeSteps(args, 8);
  EncodeColumns<Rgb24, Yuy2>(args, {RegistersOf(args), columns, kAllCodes});
  ConvertAveraging<Rgb24, Yuy2>(args, TransformOf(args), columns);
}

void ConvertBGRAToYUV422P_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertBGRAToYUV422P_C(args);
  EncodeColumns<Bgra, Yuv422P>(args, {RegistersOf(args), args.size.width, kVideoCodes});
}

void ConvertRGB24ToYUV422P_MMX(const KernelArgs& args) {
  if (!args.MayUseIntegerSse()) return ConvertRGB24ToYUV422P_C(args);
  EncodeColumns<Rgb24, Yuv422P>(args, {RegistersOf(args), args.size.width, kVideoCodes});
}

void ConvertBGRAToYUV422PB_MMX(const KernelArgs& args) {
  EncodeColumns<Bgra, Yuv422PB>(args, {RegistersOf(args), args.size.width, kAllCodes});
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
