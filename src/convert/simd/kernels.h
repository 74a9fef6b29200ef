#pragma once

#include "convert/kernel_args.h"

// The kernels of the integer path. An `_MMX` entry runs on every processor, in the widest registers that the request
// allows. An `_SSE2` entry needs SSE2 unless it says otherwise, and an `_SSE` entry hands the request to its scalar
// twin where it may not use SSE. Two entries for one conversion can differ in the last columns of a row.
namespace Ixo2::convert {

// Packed 4:2:2(:4) to RGB.
void ConvertUYVYToBGRA_MMX(const KernelArgs& args);
void ConvertUYVYToBGRA_SSE2(const KernelArgs& args);
void ConvertYUY2ToBGRA_MMX(const KernelArgs& args);
void ConvertYUY2ToBGRA_SSE2(const KernelArgs& args);
void ConvertUYVYToRGB24_MMX(const KernelArgs& args);
void ConvertUYVYToRGB24_SSE2(const KernelArgs& args);
void ConvertYUY2ToRGB24_MMX(const KernelArgs& args);
void ConvertYUY2ToRGB24_SSE2(const KernelArgs& args);
void ConvertYUV4224ToBGRA_MMX(const KernelArgs& args);
void ConvertYUV4224ToShapedBGRA_MMX(const KernelArgs& args);
void ConvertShapedYUV4224ToBGRA_SSE(const KernelArgs& args);

// Planar layouts to BGRA.
void ConvertYUV420PToBGRA_MMX(const KernelArgs& args);
void ConvertYUV420PToBGRA_SSE2(const KernelArgs& args);
void ConvertYUV420PIToBGRA_MMX(const KernelArgs& args);
void ConvertYUV411PToBGRA_MMX(const KernelArgs& args);

// RGB to 4:2:2(:4).
void ConvertBGRAToUYVY_MMX(const KernelArgs& args);
void ConvertBGRAToUYVY_SSE2(const KernelArgs& args);
void ConvertBGRAToYUY2_MMX(const KernelArgs& args);
void ConvertRGB24ToUYVY_MMX(const KernelArgs& args);
void ConvertRGB24ToYUY2_MMX(const KernelArgs& args);
void ConvertBGRAToYUV422P_MMX(const KernelArgs& args);
void ConvertRGB24ToYUV422P_MMX(const KernelArgs& args);
void ConvertBGRAToYUV422PB_MMX(const KernelArgs& args);
void ConvertBGRAToYUV4224_MMX(const KernelArgs& args);
void ConvertBGRAToShapedYUV4224_MMX(const KernelArgs& args);
void ConvertShapedBGRAToYUV4224_SSE(const KernelArgs& args);

// RGB to 4:2:0 and 4:1:1.
void ConvertBGRAToYUV420P_MMX(const KernelArgs& args);
void ConvertRGB24ToYUV420P_MMX(const KernelArgs& args);
void ConvertBGRAToYUV411P_MMX(const KernelArgs& args);
/// The planes tell which lines share a chroma row.
inline constexpr Kernel ConvertBGRAToYUV420PI_MMX = ConvertBGRAToYUV420P_MMX;

// 4:4:4:4 through the matrix, either way; and from sources with clamp levels, with each plus function.
void ConvertBGRAandYUV4444_MMX(const KernelArgs& args);
void ConvertBGRAandYUV4444_SSE2(const KernelArgs& args);
void ConvertBGRAToYUV4444Plus0_MMX(const KernelArgs& args);
void ConvertBGRAToYUV4444Plus1_MMX(const KernelArgs& args);
void ConvertBGRAToYUV4444Plus2_MMX(const KernelArgs& args);
void ConvertBGRAToYUV4444Plus3_MMX(const KernelArgs& args);
void ConvertBGRAToYUV4444Plus4_MMX(const KernelArgs& args);
void ConvertBGRAToYUV4444Plus5_MMX(const KernelArgs& args);
void ConvertBGRAToYUV4444Plus6_MMX(const KernelArgs& args);

// UYVY between BT.601 and BT.709. An alpha plane becomes opaque.
void ConvertUYVYToUYVY_MMX(const KernelArgs& args);
void ConvertUYVYToUYVY_SSE2(const KernelArgs& args);
void ConvertUYVYToYUV4224_MMX(const KernelArgs& args);
void ConvertUYVYToYUV4224_SSE2(const KernelArgs& args);

// These ask the system for SSE2 themselves, and run without it too.
void ConvertUYVYToYUV4444Rematrix_SSE2(const KernelArgs& args);
void ConvertYCbCrAToYUV4224Rematrix_SSE2(const KernelArgs& args);
void ConvertYUV4444ToYUV4224Rematrix_SSE2(const KernelArgs& args);
void ConvertYCbCrAToBGRA_SSE2(const KernelArgs& args);
void ConvertYUV4444ToBGRA_SSE2(const KernelArgs& args);
void ConvertBGRAToYCbCrA_SSE2(const KernelArgs& args);
void ConvertBGRAToYUV4444_SSE2(const KernelArgs& args);
void ConvertUYVYToYCbCrA_SSE2(const KernelArgs& args);
void ConvertYUV4224ToYCbCrA_SSE2(const KernelArgs& args);

// Between packed 4:2:2 and planar layouts.
void ConvertUYVYToYUV422P_MMX(const KernelArgs& args);
void ConvertYUY2ToYUV422P_MMX(const KernelArgs& args);
void ConvertYUY2ToYUV422P_SSE2(const KernelArgs& args);
void ConvertUYVYToYUV422PB_MMX(const KernelArgs& args);
void ConvertUYVYToYUV420P_MMX(const KernelArgs& args);
void ConvertYUY2ToYUV420P_MMX(const KernelArgs& args);
void ConvertYUV422PToUYVY_MMX(const KernelArgs& args);
void ConvertYUV422PBToUYVY_MMX(const KernelArgs& args);
void ConvertYUV420PToUYVY_SSE2(const KernelArgs& args);
void ConvertYUV420PToYUY2_SSE2(const KernelArgs& args);

// For a planar side that is given as one buffer, by its plane 0.
void ConvertYUV420PToBGRA_OneBuffer_MMX(const KernelArgs& args);
void ConvertYUV420PToBGRA_OneBuffer_SSE2(const KernelArgs& args);
void ConvertYUV420PIToBGRA_OneBuffer_MMX(const KernelArgs& args);
void ConvertBGRAToYUV420P_OneBuffer_MMX(const KernelArgs& args);
void ConvertBGRAToYUV420PI_OneBuffer_MMX(const KernelArgs& args);
void ConvertBGRAToYUV411P_OneBuffer_MMX(const KernelArgs& args);
void ConvertUYVYToYUV420P_OneBuffer_MMX(const KernelArgs& args);
void ConvertUYVYToYUV422P_OneBuffer_MMX(const KernelArgs& args);

// Between packed layouts.
/// The target's order decides which byte an odd last pixel leaves alone.
template <class To>
void ConvertUYVYandYUY2_MMX(const KernelArgs& args);
void ConvertUYVYToMonochrome_MMX(const KernelArgs& args);
void ConvertUYVYToYUV4444_MMX(const KernelArgs& args);
void ConvertYUV4224ToYUV4444_MMX(const KernelArgs& args);
void ConvertYUV4444ToUYVY_MMX(const KernelArgs& args);
void ConvertYUV4444ToYUV4224_MMX(const KernelArgs& args);
void ConvertYCbCrAToYUV4224_MMX(const KernelArgs& args);
void ConvertBGRAToRGB24_MMX(const KernelArgs& args);
void ConvertRGB24ToBGRA_MMX(const KernelArgs& args);
void ConvertYCbCrAToYCbCr24_C(const KernelArgs& args);

// Copies of four-byte pixels, also in place.
void CopyRows32bitXmem_MMX(const KernelArgs& args);
void CopyRows32bitXmem_SSE2(const KernelArgs& args);

// Premultiplying, also in place.
void ShapeBGRA_MMX(const KernelArgs& args);
/// Copies the alpha plane, if the target has one.
void ShapeYUV4224_MMX(const KernelArgs& args);

}  // namespace Ixo2::convert
