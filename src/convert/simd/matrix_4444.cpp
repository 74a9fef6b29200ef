/*
 * Converts four-byte pixels to four-byte pixels through the matrix in two parts: the leading
 * columns in vector registers, the rest one pixel at a time. Both forms, plain and studio, run
 * their vector part through ConvertColumns. The studio form also clamps the source ahead of the
 * matrix and applies a plus function behind it. Each form must start its second part at the column
 * count it gave the first, or columns would be skipped or converted twice.
 */
#include "convert/scalar/walk.h"
#include "convert/simd/affine.h"
#include "convert/simd/frame.h"
#include "convert/simd/kernels.h"

namespace Ixo2::convert {
namespace {

using layout::Bgra;
using layout::Yuv4444;
using simd::Registers;

// A width of 15 gives 8 vector columns with the larger step and 14 with the smaller. Registers may
// be wider than the step, as WalkGroups completes a partial group through a scratch buffer.
uint32_t MmxColumns(const KernelArgs& args) { return WholeSteps(args, args.MayUseIntegerSse() ? 8 : 2); }

/// `convert(matrix, first, second)` makes the channels of two vectors of pixels.
template <class Convert>
void ConvertColumns(const KernelArgs& args, Registers registers, uint32_t columns, Convert convert) {
  // Folded once per call, since the matrix is the same for every register width and row.
  const AffineMatrix folded = FoldOffsets(args.params);
  simd::WithRegisters(registers, [&]<class V>() {
    const PixelMatrix<V> matrix(folded);
    ConvertGroups<V, Bgra, Yuv4444>(args, columns, [=](SourceRow from, TargetRow to) {
      const PixelGroup<V> pixels = LoadPixels<V>(from.main);
      // Each `convert` yields half a group, so two fill it: 8 + 8 pixels with 16-byte vectors.
      StorePixels(to.main, Interleave(convert(matrix, pixels[0], pixels[1]), convert(matrix, pixels[2], pixels[3])));
    });
  });
}

void ConvertPlain(const KernelArgs& args, Registers registers, uint32_t columns) {
  ConvertColumns(args, registers, columns,
                 [](const auto& matrix, auto first, auto second) { return matrix(first, second); });
  ConvertPixels<Bgra, Yuv4444>(args, TransformOf(args), columns);
}

template <class V>
V ClampToStudio(V pixels) {
  // The multiplication copies a level into the three colour bytes, as 16 would become 0x101010.
  // Byte 3 gets the bounds 0 and 0xFF, so alpha passes unchanged.
  constexpr uint32_t kEachColor = 0x010101;
  return ClampU8(pixels, V::Splat32(kLumaZero * kEachColor), V::Splat32(0xFF000000 | kStudioWhite * kEachColor));
}

template <PlusFunction kFunction, class V>
Channels<V> ApplyPlusFunction(const Channels<V>& in) {
  using enum PlusFunction;
  const V opaque = V::Splat16(255);
  // The alpha offset can push alpha out of 0..255. Saturated, both it and `opaque - alpha` stay in
  // that range, and a product with a colour is at most 255 * 255 = 65025, which fits 16 bits.
  const V alpha = Saturate(in.a);
  if constexpr (kFunction == MultiplyByAlpha || kFunction == MultiplyByInvertedAlpha) {
    const V factor = kFunction == MultiplyByAlpha ? alpha : opaque - alpha;
    return ShapeChannels<V>({in.c0, in.c1, in.c2, factor});
  } else if constexpr (kFunction == SubtractBlack || kFunction == SubtractWhite) {
    // The colour is saturated only afterwards.
    const auto share = [&](int level) { return Div255(MulLow16(opaque - alpha, V::Splat16(level))); };
    // A share is level * (255 - alpha) / 255: nothing at alpha 255, the whole level at alpha 0.
    // The two functions differ only in the luma level; the chroma share is the same.
    const V luma = share(kFunction == SubtractBlack ? kLumaZero : kStudioWhite);
    return {in.c0 - share(kChromaZero), in.c1 - luma, in.c2 - share(kChromaZero), alpha};
  } else if constexpr (kFunction == InvertAlpha) {
    return {in.c0, in.c1, in.c2, opaque - alpha};
  } else {
    // Without a function, alpha goes on unsaturated, and the packing in Interleave limits it.
    return {in.c0, in.c1, in.c2, kFunction == OpaqueAlpha ? opaque : in.a};
  }
}

// Takes the function at run time, unlike the vector part, so one instantiation of the pixel walk
// serves all plus functions.
void FinishStudioRows(const KernelArgs& args, PlusFunction function, uint32_t firstColumn) {
  const auto step = [&](Pixel pixel) { return TransformStudioPixel(args.params.transform, function, pixel); };
  ConvertPixels<Bgra, Yuv4444>(args, step, firstColumn);
}

template <PlusFunction kFunction>
void ConvertStudio(const KernelArgs& args) {
  ConvertColumns(args, RegistersOf(args), MmxColumns(args), [](const auto& matrix, auto first, auto second) {
    return ApplyPlusFunction<kFunction>(matrix(ClampToStudio(first), ClampToStudio(second)));
  });
  FinishStudioRows(args, kFunction, MmxColumns(args));
}

}  // namespace

void ConvertBGRAandYUV4444_MMX(const KernelArgs& args) { ConvertPlain(args, RegistersOf(args), MmxColumns(args)); }
// The step is fixed at 16, so a width of 30 leaves 14 columns to the pixel walk.
void ConvertBGRAandYUV4444_SSE2(const KernelArgs& args) { ConvertPlain(args, Registers::Sse2, WholeSteps(args, 16)); }

// Even without a plus function the source is clamped, which sets this entry apart from
// ConvertBGRAandYUV4444_MMX.
void ConvertBGRAToYUV4444Plus0_MMX(const KernelArgs& args) { ConvertStudio<PlusFunction::None>(args); }
void ConvertBGRAToYUV4444Plus1_MMX(const KernelArgs& args) { ConvertStudio<PlusFunction::InvertAlpha>(args); }
void ConvertBGRAToYUV4444Plus2_MMX(const KernelArgs& args) { ConvertStudio<PlusFunction::MultiplyByAlpha>(args); }
void ConvertBGRAToYUV4444Plus3_MMX(const KernelArgs& args) {
  ConvertStudio<PlusFunction::MultiplyByInvertedAlpha>(args);
}
void ConvertBGRAToYUV4444Plus4_MMX(const KernelArgs& args) { ConvertStudio<PlusFunction::SubtractBlack>(args); }
void ConvertBGRAToYUV4444Plus5_MMX(const KernelArgs& args) { ConvertStudio<PlusFunction::SubtractWhite>(args); }
void ConvertBGRAToYUV4444Plus6_MMX(const KernelArgs& args) { ConvertStudio<PlusFunction::OpaqueAlpha>(args); }

}  // namespace Ixo2::convert
