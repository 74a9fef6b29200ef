/*
 * Decodes packed 4:2:2, with or without an alpha plane, to RGB of three or four bytes a pixel.
 * DecodeColumns converts the leading columns in vectors, and its caller must finish each row with
 * ConvertPixels from the same column. Premultiplying is undone ahead of the matrix or applied
 * behind it, and both parts of a row have to agree on that.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"
#include "convert/shaping_lanes.h"
#include "convert/simd/affine.h"
#include "convert/simd/kernels.h"
#include "convert/simd/samples_422.h"

namespace Ixo2::convert {
namespace {

using namespace layout;
using simd::Registers;

template <class From, class To, Shaping kShaping = Shaping::None>
void DecodeColumns(const KernelArgs& args, Registers registers, uint32_t columns) {
  const AffineMatrix matrix = FoldOffsets(CopyKernelParams422(args.params));
  const auto& rows = args.params.rows;
  // PairDecoder can then weigh luma once and reuse the products for all three rows. With unequal
  // weights that would give the second and third rows wrong luma.
  const bool hasOneLumaWeight = rows[0][1] == rows[1][1] && rows[0][1] == rows[2][1];
  WithCore(registers, hasOneLumaWeight, [&]<class V, bool kShortCore>() {
    const PairDecoder<V, kShortCore> decoder(matrix);
    const auto decode = [decoder](V pairs, V alpha) {
      if constexpr (kShaping == Shaping::UnshapeSource) pairs = UnshapeUyvyPairs(pairs, alpha);
      const Channels<V> color = decoder(SplitPairs<From>(pairs), alpha);
      return kShaping == Shaping::ShapeTarget ? ShapeChannels(color) : color;
    };
    // A source without an alpha plane gets this constant in every byte, so the widening below
    // works alike for both cases.
    const V alphaValue = V::Splat8(args.alpha);
    ConvertGroups<V, From, To>(args, columns, [=](SourceRow from, TargetRow to) {
      const V alpha = From::kHasAlphaPlane ? V::Load(from.alpha) : alphaValue;
      // A group of 16 pixels takes two 16-byte loads of pairs but only one of alpha, whose low
      // half belongs to the first load and high half to the second.
      StorePixels<kPixelBytes<To>>(to.main, Interleave(decode(V::Load(from.main), WidenLow8(alpha)),
                                                       decode(V::Load(from.main + V::kBytes), WidenHigh8(alpha))));
    });
  });
}

// The step must be even, so that the pixel walk starts on the first pixel of a pair. A width of 30
// splits into 24 + 6 with step 8, and 16 + 14 with step 16.
template <class From, class To>
void Decode(const KernelArgs& args, Registers registers, uint32_t step) {
  const uint32_t columns = WholeSteps(args, step);
  DecodeColumns<From, To>(args, registers, columns);
  ConvertPixels<From, To>(args, TransformOf(args), columns);
}

}  // namespace

void ConvertUYVYToBGRA_MMX(const KernelArgs& args) {
  // The step drops to 4 without integer SSE: a width of 22 then has 20 vector columns instead of
  // 16.
  Decode<Uyvy, Bgra>(args, RegistersOf(args), args.MayUseIntegerSse() ? 8 : 4);
}

void ConvertYUY2ToBGRA_MMX(const KernelArgs& args) { Decode<Yuy2, Bgra>(args, RegistersOf(args), 8); }
void ConvertUYVYToRGB24_MMX(const KernelArgs& args) { Decode<Uyvy, Rgb24>(args, RegistersOf(args), 8); }
void ConvertYUY2ToRGB24_MMX(const KernelArgs& args) { Decode<Yuy2, Rgb24>(args, RegistersOf(args), 8); }
void ConvertYUV4224ToBGRA_MMX(const KernelArgs& args) { Decode<Yuv4224, Bgra>(args, RegistersOf(args), 8); }

void ConvertUYVYToBGRA_SSE2(const KernelArgs& args) { Decode<Uyvy, Bgra>(args, Registers::Sse2, 16); }
void ConvertYUY2ToBGRA_SSE2(const KernelArgs& args) { Decode<Yuy2, Bgra>(args, Registers::Sse2, 16); }
void ConvertUYVYToRGB24_SSE2(const KernelArgs& args) { Decode<Uyvy, Rgb24>(args, Registers::Sse2, 16); }
void ConvertYUY2ToRGB24_SSE2(const KernelArgs& args) { Decode<Yuy2, Rgb24>(args, Registers::Sse2, 16); }

void ConvertYUV4224ToShapedBGRA_MMX(const KernelArgs& args) {
  const uint32_t columns = WholeSteps(args, 8);
  DecodeColumns<Yuv4224, Bgra, Shaping::ShapeTarget>(args, RegistersOf(args), columns);
  // Shapes after the transform, as the vector part does, because alpha has to scale the RGB
  // result.
  const auto step = [transform = TransformOf(args)](Pixel pixel) { return ShapeRgbByDivision(transform(pixel)); };
  ConvertPixels<Yuv4224, Bgra>(args, step, columns);
}

void ConvertShapedYUV4224ToBGRA_SSE(const KernelArgs& args) {
  if (!args.MayUseSse()) return ConvertShapedYUV4224ToBGRA_C(args);
  const uint32_t columns = WholeSteps(args, 8);
  DecodeColumns<Yuv4224, Bgra, Shaping::UnshapeSource>(args, RegistersOf(args), columns);
  // The step here is the plain transform, so unshaping is left to the source layout, where the
  // vector part does it explicitly.
  ConvertPixels<ShapedYuv4224, Bgra>(args, TransformOf(args), columns);
}

}  // namespace Ixo2::convert
