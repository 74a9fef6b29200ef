/*
 * Runs a conversion request on the scalar kernels. Two tables lead from a pair of formats to a
 * kernel: kCopies for a format onto itself, kConversions for differing formats.
 * ColorSpaceConvertFlp uses both tables and the one-buffer forms, while ColorSpaceConvertFP
 * accepts a few copies and one conversion. Both check the request, look up the kernel and settle
 * the transform before they run anything, so no kernel has run when a request is refused.
 */
#include "convert/one_buffer.h"
#include "convert/pair_kernels.h"
#include "convert/request.h"
#include "convert/scalar/kernels.h"
#include "convert/shaping_kernels.h"
#include "runtime/trace.h"

namespace Ixo2::convert {
namespace {

using enum PixelFormatCode;

// Grouped by the planes and bytes per pixel to move, since a copy needs to know nothing else of a
// format. The 4:2:2:4 formats take two kernels in turn, the second for the alpha plane. A format
// missing here, such as Yuv420P, has no copy in these tables, as kConversions holds no pair of
// equal formats.
constexpr CopyKernel kCopies[] = {
    {{Bgra, Yuv4444, ClampedBgra, ClampedStudioBgra, StudioBgra, YCbCrA, ShapedBgra, ShapedYuv4444, ShapedYCbCrA,
      Yuv4444_709},
     CopyRows32bit},
    {{Rgb24}, CopyRows24bit},
    {{Uyvy, Uyvy709, MonoUyvy709}, CopyUyvyPlane},
    {{Yuv4224, MonoYuv4224, Yuv4224_709, ShapedYuv4224_709, MonoYuv4224_709}, InTurn<CopyUyvyPlane, CopyAlphaPlane>},
};

// UYVY has no alpha to copy, so the target's alpha plane is filled instead.
constexpr Kernel kAddAlphaPlane = InTurn<CopyUyvyPlane, FillPlane8bit>;
// Alpha is carried over unchanged, so this serves shaped and straight sources alike.
constexpr Kernel kMonochromeWithAlpha = InTurn<ConvertUYVYToMonochrome_C, CopyAlphaPlane>;

// A row joins each source of its first set with each target of its second: {Bgra, StudioBgra} and
// {Yuv4444, Yuv4444_709} make four pairs. They share the kernel, while the transform in the
// arguments can differ. No pair stands in two rows, so the order of the rows decides nothing; keep
// it so when adding one. Repacks from shaped to shaped, such as ShapedYuv4444 to ShapedYuv4224,
// reuse the kernel of the straight pair.
constexpr PairKernel kConversions[] = {
    // RGB to YCbCr.
    {{{Bgra, StudioBgra}, {Yuv4444, Yuv4444_709}}, ConvertBGRAandYUV4444_C},
    {{{ClampedBgra, ClampedStudioBgra}, {Yuv4444}}, ConvertBGRAToYUV4444Plus_C},
    {{{Bgra}, {YCbCrA}}, ConvertBGRAToYCbCrA_C},
    {{{ShapedBgra}, {ShapedYCbCrA}}, ConvertBGRAToYCbCrA_C},
    {{{Bgra}, {ShapedYCbCrA}}, ConvertBGRAToShapedYCbCrA_C},
    {{{Bgra, StudioBgra, ShapedBgra}, {Uyvy, Uyvy709}}, ConvertBGRAToUYVY_C},
    {{{Bgra, StudioBgra}, {Yuy2}}, ConvertBGRAToYUY2_C},
    {{{Bgra, StudioBgra}, {Yuv4224, Yuv4224_709}}, ConvertBGRAToYUV4224_C},
    {{{Bgra, StudioBgra}, {ShapedYuv4224, ShapedYuv4224_709}}, ConvertBGRAToShapedYUV4224_C},
    {{{ShapedBgra}, {Yuv4224, Yuv4224_709}}, ConvertShapedBGRAToYUV4224_C},
    {{{Bgra}, {Yuv420P}}, ConvertBGRAToYUV420P_C},
    {{{Bgra}, {Yuv420PI}}, ConvertBGRAToYUV420PI_C},
    {{{Bgra}, {Yuv422P}}, ConvertBGRAToYUV422P_C},
    {{{Bgra, StudioBgra}, {Yuv422PB}}, ConvertBGRAToYUV422PB_C},
    {{{Bgra, StudioBgra}, {Yuv411P}}, ConvertBGRAToYUV411P_C},
    {{{Rgb24}, {Uyvy, Uyvy709}}, ConvertRGB24ToUYVY_C},
    {{{Rgb24}, {Yuy2}}, ConvertRGB24ToYUY2_C},
    {{{Rgb24}, {Yuv420P}}, ConvertRGB24ToYUV420P_C},
    {{{Rgb24}, {Yuv422P}}, ConvertRGB24ToYUV422P_C},

    // YCbCr to RGB.
    {{{Yuv4444, Yuv4444_709}, {Bgra, StudioBgra}}, ConvertBGRAandYUV4444_C},
    {{{Uyvy}, {Bgra, StudioBgra}}, ConvertUYVYToBGRA_C},
    {{{Uyvy709}, {Bgra, StudioBgra, ShapedBgra}}, ConvertUYVYToBGRA_C},
    {{{Yuy2}, {Bgra, StudioBgra}}, ConvertYUY2ToBGRA_C},
    {{{Yuy2_709}, {Bgra}}, ConvertYUY2ToBGRA_C},
    {{{Yuv4224, Yuv4224_709}, {Bgra, StudioBgra}}, ConvertYUV4224ToBGRA_C},
    {{{Yuv4224}, {ShapedBgra}}, ConvertYUV4224ToShapedBGRA_C},
    {{{ShapedYuv4224, ShapedYuv4224_709}, {Bgra, StudioBgra}}, ConvertShapedYUV4224ToBGRA_C},
    {{{Yuv420P}, {Bgra, StudioBgra}}, ConvertYUV420PToBGRA_C},
    {{{Yuv420PI}, {Bgra, StudioBgra}}, ConvertYUV420PIToBGRA_C},
    {{{Yuv411P}, {Bgra, StudioBgra}}, ConvertYUV411PToBGRA_C},
    {{{Uyvy, Yuv4224, Uyvy709, Yuv4224_709}, {Rgb24}}, ConvertUYVYToRGB24_C},
    {{{Yuy2}, {Rgb24}}, ConvertYUY2ToRGB24_C},

    // RGB to RGB.
    {{{Rgb24}, {Bgra, OpaqueShapedBgra}}, ConvertRGB24ToBGRA_C},
    {{{Bgra}, {Rgb24}}, ConvertBGRAToRGB24_C},
    {{{Bgra}, {ShapedBgra}}, ShapeBGRA_C},
    {{{ShapedBgra}, {Bgra}}, UnshapeBGRA_C},

    // Between the two standards.
    {{{Uyvy}, {Uyvy709}}, ConvertUYVYToUYVY_C},
    {{{Uyvy709}, {Uyvy}}, ConvertUYVYToUYVY_C},

    // Between packed and planar YCbCr.
    {{{Uyvy}, {Yuv422P}}, ConvertUYVYToYUV422P_C},
    {{{Uyvy}, {Yuv422PB}}, ConvertUYVYToYUV422PB_C},
    {{{Uyvy}, {Yuv420P}}, ConvertUYVYToYUV420P_C},
    {{{Uyvy}, {Yuv420PI}}, ConvertUYVYToYUV420PI_C},
    {{{Yuy2}, {Yuv422P}}, ConvertYUY2ToYUV422P_C},
    {{{Yuy2}, {Yuv420P}}, ConvertYUY2ToYUV420P_C},
    {{{Yuy2}, {Yuv420PI}}, ConvertYUY2ToYUV420PI_C},
    {{{Yuv420P}, {Uyvy}}, ConvertYUV420PToUYVY_C},
    {{{Yuv420P}, {Yuy2}}, ConvertYUV420PToYUY2_C},
    {{{Yuv422PB}, {Uyvy}}, ConvertYUV422PBToUYVY_C},

    // Within packed BT.601.
    {{{Uyvy}, {Yuv4444}}, ConvertUYVYToYUV4444_C},
    {{{Uyvy}, {YCbCrA}}, ConvertUYVYToYCbCrA_C},
    {{{Uyvy}, {ShapedYCbCrA}}, ConvertUYVYToShapedYCbCrA_C},
    {{{Uyvy}, {YCbCr24}}, ConvertUYVYToYCbCr24_C},
    {{{Uyvy}, {Yuy2}}, ConvertUYVYToYUY2_C},
    {{{Uyvy}, {Yuv4224}}, kAddAlphaPlane},
    {{{Uyvy}, {MonoUyvy}}, ConvertUYVYToMonochrome_C},
    {{{Uyvy}, {Yuv422x10}}, ConvertUYVYToYUV422x10_C},
    {{{Yuy2}, {Uyvy}}, ConvertYUY2ToUYVY_C},
    {{{Yuv444}, {Uyvy}}, ConvertYUV444ToUYVY_C},
    {{{YCbCr24}, {Uyvy}}, ConvertYCbCr24ToUYVY_C},
    {{{Yuv4444}, {Uyvy}}, ConvertYUV4444ToUYVY_C},
    {{{Yuv4444}, {Yuv4224}}, ConvertYUV4444ToYUV4224_C},
    {{{ShapedYuv4444}, {ShapedYuv4224}}, ConvertYUV4444ToYUV4224_C},
    {{{YCbCrA}, {Yuv4224}}, ConvertYCbCrAToYUV4224_C},
    {{{Yuv4224}, {Uyvy}}, CopyUyvyPlane},
    {{{Yuv4224}, {Yuv4444}}, ConvertYUV4224ToYUV4444_C},
    {{{Yuv4224}, {YCbCrA}}, ConvertYUV4224ToYCbCrA_C},
    {{{Yuv4224}, {ShapedYCbCrA}}, ConvertYUV4224ToShapedYCbCrA_C},
    {{{Yuv4224}, {ShapedYuv4224}}, ShapeYUV4224_C},
    {{{ShapedYuv4224}, {Yuv4224}}, UnshapeYUV4224_C},
    {{{ShapedYuv4224}, {YCbCrA}}, ConvertShapedYUV4224ToYCbCrA_C},
    {{{ShapedYuv4224}, {ShapedYuv4444}}, ConvertYUV4224ToYUV4444_C},
    {{{ShapedYuv4224}, {ShapedYCbCrA}}, ConvertYUV4224ToYCbCrA_C},
    {{{ShapedYuv4224}, {ShapedMonoYuv4224}}, kMonochromeWithAlpha},

    // Within packed BT.709.
    {{{Uyvy709}, {Yuv4444_709}}, ConvertUYVYToYUV4444_C},
    {{{Uyvy709}, {Yuv4224_709}}, kAddAlphaPlane},
    {{{Uyvy709}, {MonoUyvy709}}, ConvertUYVYToMonochrome_C},
    {{{Uyvy709}, {Yuv422x10_709}}, ConvertUYVYToYUV422x10_C},
    {{{Yuv4444_709}, {Uyvy709}}, ConvertYUV4444ToUYVY_C},
    {{{Yuv4444_709}, {Yuv4224_709}}, ConvertYUV4444ToYUV4224_C},
    {{{Yuv4224_709}, {Uyvy709}}, CopyUyvyPlane},
    {{{Yuv4224_709}, {Yuv4444_709}}, ConvertYUV4224ToYUV4444_C},
    {{{Yuv4224_709}, {ShapedYuv4224_709}}, ShapeYUV4224_C},
    {{{Yuv4224_709}, {MonoYuv4224_709}}, kMonochromeWithAlpha},
    {{{ShapedYuv4224_709}, {Yuv4224_709}}, UnshapeYUV4224_C},
    {{{ShapedYuv4224_709}, {ShapedMonoYuv4224_709}}, kMonochromeWithAlpha},
};

// Null when neither the one-buffer forms nor the tables have the pair. Within one buffer a form
// made for that is preferred, and a pair without one falls back to the tables, with CheckOneBuffer
// still to come in the caller.
Kernel ChooseScalarKernel(const Request& request) {
  const Kernel oneBufferForm = request.oneBuffer ? FindScalarOneBufferKernel(request.from, request.to) : nullptr;
  return oneBufferForm ? oneBufferForm : FindKernel(kCopies, kConversions, request.from, request.to);
}

// Covers less than kCopies does: Uyvy onto itself is copied, but Yuv4224 onto itself gives null
// because kCopied lacks it. Of the pairs of differing formats, just Bgra to Yuv4444 has a kernel.
Kernel FindFixedPointKernel(PixelFormatCode from, PixelFormatCode to) {
  constexpr FormatSet kCopied{Bgra, Yuv4444, Uyvy, ClampedBgra, ClampedStudioBgra, StudioBgra};
  if (from == to && kCopied.Has(from)) return FindKernel(kCopies, kConversions, from, to);
  return from == Bgra && to == Yuv4444 ? ConvertBGRAToYUV4444Fixed_C : nullptr;
}

// True if a row would end inside a ten-bit group, which the caller refuses. Testing the target is
// enough for the tables above, where the ten-bit formats do not occur as a source.
bool HasPartialTenBitGroup(const Request& request) {
  constexpr FormatSet kTenBits{Yuv422x10, Yuv422x10_709};
  return kTenBits.Has(request.to) && request.args.size.width % kTenBitGroupPixels != 0;
}

// The transform that follows from the two formats alone. The flag beside the mode is true for the
// conversions between BT.601 and BT.709, in either direction.
ColorTransform ScalarDefaultOf(const Request& request) {
  const ConversionMode mode = DefaultModeOf(request.from, request.to);
  return GetConversionMatrixForMode(mode, mode == ConversionMode::Bt601ToBt709 || mode == ConversionMode::Bt709ToBt601);
}

}  // namespace

// The format is judged before the use of one buffer, so a request that fails on both counts
// returns kUnsupportedFormat.
Status ColorSpaceConvertFlp(Request& request) {
  Stopwatch stopwatch;
  if (const Status status = CheckRequest(request)) return status;
  const Kernel kernel = ChooseScalarKernel(request);
  if (!kernel || HasPartialTenBitGroup(request)) return kUnsupportedFormat;
  if (const Status status = CheckOneBuffer(request)) return status;

  // Kernels built on walk.h read the transform from args.params through TransformOf, so it must be
  // in place before RunKernel. A request refused just below with kUnsupportedVariant has both
  // fields already overwritten.
  request.held = request.args.params.transform = request.TransformInUse(ScalarDefaultOf(request));
  if (HasUnknownPlusFunction(request)) return kUnsupportedVariant;

  RunKernel(kernel, request.args);
  TraceConversion(kTraceLevelScalarPath, L"**** ColorSpaceConvertFlp", request, stopwatch);
  return kOk;
}

// Asks CheckRequest for pitches of whole words, unlike ColorSpaceConvertFlp. It needs no test for
// ten-bit groups, since FindFixedPointKernel returns no kernel for a ten-bit target.
Status ColorSpaceConvertFP(Request& request) {
  Stopwatch stopwatch;
  if (const Status status = CheckRequest(request, Pitches::WholeWords)) return status;
  const Kernel kernel = FindFixedPointKernel(request.from, request.to);
  if (!kernel) return kUnsupportedFormat;

  request.held = request.TransformInUse(ScalarDefaultOf(request));
  RunKernel(kernel, request.args);
  TraceConversion(kTraceLevelScalarPath, L"**** ColorSpaceConvertFP", request, stopwatch);
  return kOk;
}

}  // namespace Ixo2::convert
