/*
 * Maps pairs of pixel formats to the integer kernels that convert between them. The tables are
 * built at compile time; the two Find functions at the end look a pair up and return a kernel,
 * which the caller later runs with its KernelArgs. Choices that depend on the processor, the plus
 * function or the alpha value are not made during the lookup but inside small wrapper kernels,
 * each time they run. InTurn chains kernels where a conversion takes several passes over the same
 * args.
 */
#include "convert/integer_path.h"
#include "convert/pair_kernels.h"
#include "convert/scalar/kernels.h"
#include "convert/scalar/layouts.h"
#include "convert/shaping_kernels.h"
#include "convert/simd/kernels.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;

/// The MMX-only setting does not hold the first back.
template <Kernel kWithSse2, Kernel kWithout>
void BySse2(const KernelArgs& args) {
  (args.HasSse2() ? kWithSse2 : kWithout)(args);
}

/// The path has refused any other plus function.
void ByPlusFunction(const KernelArgs& args) {
  // Indexed by the numeric value of plusFunction, so the order matters: value 3 must reach Plus3.
  // There are seven entries, and a value above 6 would read past the end.
  constexpr Kernel kKernels[] = {ConvertBGRAToYUV4444Plus0_MMX, ConvertBGRAToYUV4444Plus1_MMX,
                                 ConvertBGRAToYUV4444Plus2_MMX, ConvertBGRAToYUV4444Plus3_MMX,
                                 ConvertBGRAToYUV4444Plus4_MMX, ConvertBGRAToYUV4444Plus5_MMX,
                                 ConvertBGRAToYUV4444Plus6_MMX};
  kKernels[static_cast<size_t>(args.plusFunction)](args);
}

// The lower two steps of kUnshape4224: SSE code if the args allow it, else scalar code.
void UnshapeYuv4224WithoutSse2(const KernelArgs& args) {
  (args.MayUseSse() ? UnshapeYUV4224_SIMD : UnshapeYUV4224_C)(args);
}

/// Premultiplies, in place, a target that has just been given the alpha value.
template <Kernel kShape>
void ShapeTarget(const KernelArgs& args) {
  // Premultiplying by full alpha changes nothing, so an opaque target is spared the second pass.
  if (args.alpha == 255) return;
  // Works on a copy, since the caller's args, and any kernel that follows in an InTurn chain,
  // still need the real source.
  KernelArgs inPlace = args;
  // Only the main and alpha planes are redirected to the target. Any other source plane still
  // describes the original picture, so kShape must read no more than these two and must cope with
  // source and target being the same memory.
  for (const uint32_t plane : {0u, kAlphaPlane}) inPlace.source[plane] = args.target[plane];
  kShape(inPlace);
}

/// UYVY has no shaped code, so the target's description decides whether the alpha goes into the colour.
void DropAlphaPlane(const KernelArgs& args) {
  // The copy has an empty target alpha plane, because UYVY has nowhere to put one.
  // ShapeYUV4224_MMX ends with CopyAlphaPlane and would otherwise be handed a plane that the
  // target does not have.
  KernelArgs colorOnly = args;
  colorOnly.target[kAlphaPlane] = {};
  (args.targetShaping == ShapedEnum::Shaped ? ShapeYUV4224_MMX : CopyUyvyPlane)(colorOnly);
}

constexpr Kernel kCopyWords = BySse2<CopyRows32bitXmem_SSE2, CopyRows32bitXmem_MMX>;
// Serves BGRA to 4:4:4:4 as well as the way back. A kernel sees nothing but its args, so the
// direction has to come from the matrix and offsets in them.
constexpr Kernel kMatrix4444 = BySse2<ConvertBGRAandYUV4444_SSE2, ConvertBGRAandYUV4444_MMX>;
// Also serves both directions. The two versions limit their vector results differently: the MMX
// one to Range::Video, the SSE2 one to Range::Full, so extreme colours can differ between
// processors.
constexpr Kernel kRematrixUyvy = BySse2<ConvertUYVYToUYVY_SSE2, ConvertUYVYToUYVY_MMX>;
constexpr Kernel kYuy2ToBgra = BySse2<ConvertYUY2ToBGRA_SSE2, ConvertYUY2ToBGRA_MMX>;
constexpr Kernel kUnshape4224 = BySse2<UnshapeYUV4224_SSE2, UnshapeYuv4224WithoutSse2>;
constexpr Kernel kAddAlphaPlane = InTurn<CopyUyvyPlane, FillPlane8bit>;
// The order matters: ShapeTarget reads colour and alpha back from the target, so both planes must
// be filled before it runs.
constexpr Kernel kAddAlphaPlaneAndShape = InTurn<kAddAlphaPlane, ShapeTarget<ShapeYUV4224_MMX>>;
// The monochrome kernel writes the main plane alone, so the alpha plane needs a copy of its own.
constexpr Kernel kMonochrome4224 = InTurn<ConvertUYVYToMonochrome_MMX, CopyAlphaPlane>;

// Each row gives a list of sources, a list of targets and the kernel for every combination: {Bgra,
// StudioBgra} to {Yuv4224, Yuv4224_709} covers four pairs. Formats can share a kernel where the
// bytes are handled alike or the args carry the difference. Plain repacks must keep source and
// target in the same colour standard; a change from Yuv4444 to Yuv4224_709, for instance, needs a
// Rematrix kernel. When adding a format, check each combination a row creates, not just the one
// wanted.
constexpr PairKernel kConversions[] = {
    // From BGRA. Only the 4:2:2:4 targets undo the premultiplying of a shaped source.
    {{{Bgra, StudioBgra}, {Yuv4444}}, kMatrix4444},
    {{{StudioBgra}, {Yuv4444_709}}, kMatrix4444},
    {{{Bgra}, {Yuv4444_709}}, ConvertBGRAToYUV4444_SSE2},
    {{{Bgra}, {YCbCrA, YCbCrA709}}, ConvertBGRAToYCbCrA_SSE2},
    {{{ClampedBgra, ClampedStudioBgra}, {Yuv4444}}, ByPlusFunction},
    {{{Bgra, StudioBgra, ShapedBgra}, {Uyvy, Uyvy709}}, BySse2<ConvertBGRAToUYVY_SSE2, ConvertBGRAToUYVY_MMX>},
    {{{Bgra, StudioBgra}, {Yuy2}}, ConvertBGRAToYUY2_MMX},
    {{{Bgra, StudioBgra}, {Yuv4224, Yuv4224_709}}, ConvertBGRAToYUV4224_MMX},
    {{{Bgra, StudioBgra}, {ShapedYuv4224, ShapedYuv4224_709}}, ConvertBGRAToShapedYUV4224_MMX},
    {{{ShapedBgra}, {Yuv4224, Yuv4224_709}}, ConvertShapedBGRAToYUV4224_SSE},
    {{{Bgra}, {Yuv420P}}, ConvertBGRAToYUV420P_MMX},
    {{{Bgra}, {Yuv420PI}}, ConvertBGRAToYUV420PI_MMX},
    {{{Bgra}, {Yuv422P}}, ConvertBGRAToYUV422P_MMX},
    {{{Bgra, StudioBgra}, {Yuv422PB}}, ConvertBGRAToYUV422PB_MMX},
    {{{Bgra, StudioBgra}, {Yuv411P}}, ConvertBGRAToYUV411P_MMX},
    {{{Bgra, ShapedBgra}, {Rgb24}}, ConvertBGRAToRGB24_MMX},
    {{{Bgra}, {ShapedBgra}}, ShapeBGRA_MMX},
    {{{ShapedBgra}, {Bgra}}, BySse2<UnshapeBGRA_SSE2, UnshapeBGRA_C>},

    // From RGB24.
    {{{Rgb24}, {Bgra, OpaqueShapedBgra}}, ConvertRGB24ToBGRA_MMX},
    {{{Rgb24}, {ShapedBgra}}, InTurn<ConvertRGB24ToBGRA_MMX, ShapeTarget<ShapeBGRA_MMX>>},
    {{{Rgb24}, {Uyvy, Uyvy709}}, ConvertRGB24ToUYVY_MMX},
    {{{Rgb24}, {Yuy2}}, ConvertRGB24ToYUY2_MMX},
    {{{Rgb24}, {Yuv420P}}, ConvertRGB24ToYUV420P_MMX},
    {{{Rgb24}, {Yuv422P}}, ConvertRGB24ToYUV422P_MMX},

    // From 4:4:4:4 YCbCr.
    {{{Yuv4444}, {Bgra, StudioBgra}}, kMatrix4444},
    {{{Yuv4444_709}, {StudioBgra}}, kMatrix4444},
    {{{Yuv4444_709}, {Bgra}}, ConvertYUV4444ToBGRA_SSE2},
    {{{Yuv4444}, {Uyvy}}, ConvertYUV4444ToUYVY_MMX},
    {{{Yuv4444_709}, {Uyvy709}}, ConvertYUV4444ToUYVY_MMX},
    {{{Yuv4444}, {Yuv4224}}, ConvertYUV4444ToYUV4224_MMX},
    {{{ShapedYuv4444}, {ShapedYuv4224}}, ConvertYUV4444ToYUV4224_MMX},
    {{{Yuv4444_709}, {Yuv4224_709}}, ConvertYUV4444ToYUV4224_MMX},
    {{{Yuv4444}, {Yuv4224_709}}, ConvertYUV4444ToYUV4224Rematrix_SSE2},
    {{{YCbCrA, YCbCrA709}, {Bgra}}, ConvertYCbCrAToBGRA_SSE2},
    {{{YCbCrA}, {Yuv4224}}, ConvertYCbCrAToYUV4224_MMX},
    {{{YCbCrA709}, {Yuv4224_709}}, ConvertYCbCrAToYUV4224_MMX},
    {{{YCbCrA}, {Yuv4224_709}}, ConvertYCbCrAToYUV4224Rematrix_SSE2},
    {{{YCbCrA709}, {Yuv4224}}, ConvertYCbCrAToYUV4224Rematrix_SSE2},
    {{{YCbCrA}, {YCbCr24}}, ConvertYCbCrAToYCbCr24_C},

    // From UYVY.
    {{{Uyvy, Uyvy709}, {Bgra, StudioBgra, ShapedBgra}}, BySse2<ConvertUYVYToBGRA_SSE2, ConvertUYVYToBGRA_MMX>},
    {{{Uyvy, Uyvy709, Yuv4224, Yuv4224_709}, {Rgb24}}, BySse2<ConvertUYVYToRGB24_SSE2, ConvertUYVYToRGB24_MMX>},
    {{{Uyvy}, {Yuv4444}}, ConvertUYVYToYUV4444_MMX},
    {{{Uyvy709}, {Yuv4444_709}}, ConvertUYVYToYUV4444_MMX},
    {{{Uyvy709}, {Yuv4444}}, ConvertUYVYToYUV4444Rematrix_SSE2},
    {{{Uyvy}, {YCbCrA}}, ConvertUYVYToYCbCrA_SSE2},
    {{{Uyvy709}, {YCbCrA709}}, ConvertUYVYToYCbCrA_SSE2},
    {{{Uyvy}, {Uyvy709}}, kRematrixUyvy},
    {{{Uyvy709}, {Uyvy}}, kRematrixUyvy},
    {{{Uyvy}, {Yuy2}}, ConvertUYVYandYUY2_MMX<layout::Yuy2>},
    {{{Uyvy, MonoUyvy}, {MonoUyvy}}, ConvertUYVYToMonochrome_MMX},
    {{{Uyvy709, MonoUyvy709}, {MonoUyvy709}}, ConvertUYVYToMonochrome_MMX},
    {{{Uyvy}, {Yuv4224}}, kAddAlphaPlane},
    {{{Uyvy709}, {Yuv4224_709}}, kAddAlphaPlane},
    {{{Uyvy}, {ShapedYuv4224}}, kAddAlphaPlaneAndShape},
    {{{Uyvy709}, {ShapedYuv4224_709}}, kAddAlphaPlaneAndShape},
    {{{Uyvy}, {Yuv4224_709}}, BySse2<ConvertUYVYToYUV4224_SSE2, ConvertUYVYToYUV4224_MMX>},
    {{{Uyvy}, {Yuv420P}}, ConvertUYVYToYUV420P_MMX},
    {{{Uyvy}, {Yuv422P}}, ConvertUYVYToYUV422P_MMX},
    {{{Uyvy}, {Yuv422PB}}, ConvertUYVYToYUV422PB_MMX},

    // From YUY2.
    {{{Yuy2}, {Bgra, StudioBgra}}, kYuy2ToBgra},
    {{{Yuy2_709}, {Bgra}}, kYuy2ToBgra},
    {{{Yuy2}, {Rgb24}}, BySse2<ConvertYUY2ToRGB24_SSE2, ConvertYUY2ToRGB24_MMX>},
    {{{Yuy2}, {Uyvy}}, ConvertUYVYandYUY2_MMX<layout::Uyvy>},
    {{{Yuy2}, {Yuv420P}}, ConvertYUY2ToYUV420P_MMX},
    {{{Yuy2}, {Yuv422P}}, BySse2<ConvertYUY2ToYUV422P_SSE2, ConvertYUY2ToYUV422P_MMX>},

    // From 4:2:2:4.
    {{{Yuv4224, Yuv4224_709}, {Bgra, StudioBgra}}, ConvertYUV4224ToBGRA_MMX},
    {{{ShapedYuv4224}, {ShapedBgra}}, ConvertYUV4224ToBGRA_MMX},
    {{{Yuv4224}, {ShapedBgra}}, ConvertYUV4224ToShapedBGRA_MMX},
    {{{ShapedYuv4224, ShapedYuv4224_709}, {Bgra, StudioBgra}}, ConvertShapedYUV4224ToBGRA_SSE},
    {{{Yuv4224}, {Yuv4444}}, ConvertYUV4224ToYUV4444_MMX},
    {{{ShapedYuv4224}, {ShapedYuv4444}}, ConvertYUV4224ToYUV4444_MMX},
    {{{Yuv4224_709}, {Yuv4444_709}}, ConvertYUV4224ToYUV4444_MMX},
    {{{Yuv4224}, {YCbCrA}}, ConvertYUV4224ToYCbCrA_SSE2},
    {{{ShapedYuv4224}, {ShapedYCbCrA}}, ConvertYUV4224ToYCbCrA_SSE2},
    {{{Yuv4224_709}, {YCbCrA709}}, ConvertYUV4224ToYCbCrA_SSE2},
    {{{Yuv4224}, {Uyvy}}, DropAlphaPlane},
    {{{Yuv4224_709}, {Uyvy709}}, DropAlphaPlane},
    {{{ShapedYuv4224}, {Uyvy}}, CopyUyvyPlane},
    {{{Yuv4224}, {ShapedYuv4224}}, ShapeYUV4224_MMX},
    {{{Yuv4224_709}, {ShapedYuv4224_709}}, ShapeYUV4224_MMX},
    {{{ShapedYuv4224}, {Yuv4224}}, kUnshape4224},
    {{{ShapedYuv4224_709}, {Yuv4224_709}}, kUnshape4224},
    {{{Yuv4224, MonoYuv4224}, {MonoYuv4224}}, kMonochrome4224},
    {{{Yuv4224_709, MonoYuv4224_709}, {MonoYuv4224_709}}, kMonochrome4224},
    {{{ShapedYuv4224}, {ShapedMonoYuv4224}}, kMonochrome4224},
    {{{ShapedYuv4224_709}, {ShapedMonoYuv4224_709}}, kMonochrome4224},

    // From planar layouts.
    {{{Yuv420P}, {Bgra, StudioBgra}}, BySse2<ConvertYUV420PToBGRA_SSE2, ConvertYUV420PToBGRA_MMX>},
    {{{Yuv420PI}, {Bgra, StudioBgra}}, ConvertYUV420PIToBGRA_MMX},
    {{{Yuv411P}, {Bgra, StudioBgra}}, ConvertYUV411PToBGRA_MMX},
    {{{Yuv420P}, {Uyvy}}, BySse2<ConvertYUV420PToUYVY_SSE2, ConvertYUV420PToUYVY_C>},
    {{{Yuv420P}, {Yuy2}}, BySse2<ConvertYUV420PToYUY2_SSE2, ConvertYUV420PToYUY2_C>},
    {{{Yuv422P}, {Uyvy}}, ConvertYUV422PToUYVY_MMX},
    {{{Yuv422PB}, {Uyvy}}, ConvertYUV422PBToUYVY_MMX},
};

// Grouped by how the samples lie in memory, not by what they mean, so the 32-bit formats share one
// copy. The 4:2:2:4 formats need two passes, one for the colour plane and one for alpha.
constexpr CopyKernel kCopies[] = {
    {{Bgra, ClampedBgra, ClampedStudioBgra, StudioBgra, ShapedBgra}, kCopyWords},
    {{Yuv4444, ShapedYuv4444, Yuv4444_709, YCbCrA, ShapedYCbCrA, YCbCrA709}, kCopyWords},
    {{Rgb24}, CopyRows24bit},
    {{Key}, CopyRows8bit},
    {{Uyvy, Uyvy709}, CopyUyvyPlane},
    {{Yuv4224, ShapedYuv4224, Yuv4224_709, ShapedYuv4224_709}, InTurn<CopyUyvyPlane, CopyAlphaPlane>},
};

// Every pair here also has an ordinary kernel in kConversions, but not the other way round: Yuy2
// to Yuv420P, for one, has no one-buffer form.
constexpr PairKernel kOneBufferForms[] = {
    {{{Yuv420P}, {Bgra, StudioBgra}}, BySse2<ConvertYUV420PToBGRA_OneBuffer_SSE2, ConvertYUV420PToBGRA_OneBuffer_MMX>},
    {{{Yuv420PI}, {Bgra, StudioBgra}}, ConvertYUV420PIToBGRA_OneBuffer_MMX},
    {{{Bgra}, {Yuv420P}}, ConvertBGRAToYUV420P_OneBuffer_MMX},
    {{{Bgra}, {Yuv420PI}}, ConvertBGRAToYUV420PI_OneBuffer_MMX},
    {{{Bgra, StudioBgra}, {Yuv411P}}, ConvertBGRAToYUV411P_OneBuffer_MMX},
    {{{Uyvy}, {Yuv420P}}, ConvertUYVYToYUV420P_OneBuffer_MMX},
    {{{Uyvy}, {Yuv422P}}, ConvertUYVYToYUV422P_OneBuffer_MMX},
};

}  // namespace

// Passes an empty copy list, so plain copies are never offered as one-buffer kernels.
Kernel FindIntegerOneBufferKernel(PixelFormatCode from, PixelFormatCode to) {
  return FindKernel({}, kOneBufferForms, from, to);
}

// Searches the copies as well as the conversions, so a format paired with itself can be served
// too.
Kernel FindIntegerKernel(PixelFormatCode from, PixelFormatCode to) {
  return FindKernel(kCopies, kConversions, from, to);
}

}  // namespace Ixo2::convert
