#pragma once

#include <cstdint>

#include "convert/kernel_args.h"

// The scalar kernels. Those between RGB and YCbCr apply `args.params.transform` in double precision. Chroma is repeated
// where it grows; where it shrinks, matrix kernels and 4:2:0 splits take the mean and other repacks the first pixel's.
namespace Ixo2::convert {

// 4:4:4(:4).
void ConvertBGRAandYUV4444_C(const KernelArgs& args);
/// For sources with clamp levels: limits them to 16..235, and applies the plus function.
void ConvertBGRAToYUV4444Plus_C(const KernelArgs& args);
/// BT.601 by built-in 16-bit coefficients.
void ConvertBGRAToYUV4444Fixed_C(const KernelArgs& args);
void ConvertRGB24ToBGRA_C(const KernelArgs& args);
void ConvertBGRAToRGB24_C(const KernelArgs& args);
void ConvertBGRAToYCbCrA_C(const KernelArgs& args);
void ConvertBGRAToShapedYCbCrA_C(const KernelArgs& args);

// Packed 4:2:2(:4) and RGB.
void ConvertUYVYToBGRA_C(const KernelArgs& args);
void ConvertYUY2ToBGRA_C(const KernelArgs& args);
void ConvertUYVYToRGB24_C(const KernelArgs& args);
void ConvertYUY2ToRGB24_C(const KernelArgs& args);
void ConvertYUV4224ToBGRA_C(const KernelArgs& args);
void ConvertBGRAToUYVY_C(const KernelArgs& args);
void ConvertBGRAToYUY2_C(const KernelArgs& args);
void ConvertRGB24ToUYVY_C(const KernelArgs& args);
void ConvertRGB24ToYUY2_C(const KernelArgs& args);
void ConvertBGRAToYUV4224_C(const KernelArgs& args);
void ConvertUYVYToUYVY_C(const KernelArgs& args);

// Planar layouts and RGB.
void ConvertYUV420PToBGRA_C(const KernelArgs& args);
void ConvertYUV411PToBGRA_C(const KernelArgs& args);
void ConvertBGRAToYUV420P_C(const KernelArgs& args);
void ConvertBGRAToYUV411P_C(const KernelArgs& args);
void ConvertBGRAToYUV422P_C(const KernelArgs& args);
void ConvertBGRAToYUV422PB_C(const KernelArgs& args);
void ConvertRGB24ToYUV420P_C(const KernelArgs& args);
void ConvertRGB24ToYUV422P_C(const KernelArgs& args);

// Packed 4:2:2 and planar layouts.
void ConvertUYVYToYUV422P_C(const KernelArgs& args);
void ConvertYUY2ToYUV422P_C(const KernelArgs& args);
void ConvertUYVYToYUV420P_C(const KernelArgs& args);
void ConvertYUY2ToYUV420P_C(const KernelArgs& args);
void ConvertUYVYToYUV422PB_C(const KernelArgs& args);
void ConvertYUV420PToUYVY_C(const KernelArgs& args);
void ConvertYUV420PToYUY2_C(const KernelArgs& args);
void ConvertYUV422PBToUYVY_C(const KernelArgs& args);

// Interlaced 4:2:0 differs from progressive 4:2:0 only in which lines share a chroma row, and the planes tell that.
inline constexpr Kernel ConvertYUV420PIToBGRA_C = ConvertYUV420PToBGRA_C;
inline constexpr Kernel ConvertBGRAToYUV420PI_C = ConvertBGRAToYUV420P_C;
inline constexpr Kernel ConvertUYVYToYUV420PI_C = ConvertUYVYToYUV420P_C;
inline constexpr Kernel ConvertYUY2ToYUV420PI_C = ConvertYUY2ToYUV420P_C;

// For a planar side that is given as one buffer, by its plane 0.
void ConvertYUV420PToBGRA_OneBuffer_C(const KernelArgs& args);
void ConvertYUV420PIToBGRA_OneBuffer_C(const KernelArgs& args);
void ConvertBGRAToYUV420P_OneBuffer_C(const KernelArgs& args);
void ConvertBGRAToYUV420PI_OneBuffer_C(const KernelArgs& args);
void ConvertBGRAToYUV411P_OneBuffer_C(const KernelArgs& args);
void ConvertUYVYToYUV420P_OneBuffer_C(const KernelArgs& args);
void ConvertUYVYToYUV422P_OneBuffer_C(const KernelArgs& args);

// Packed YCbCr.
void ConvertUYVYToYUV4444_C(const KernelArgs& args);
void ConvertUYVYToYCbCrA_C(const KernelArgs& args);
void ConvertUYVYToYCbCr24_C(const KernelArgs& args);
void ConvertYUV4224ToYUV4444_C(const KernelArgs& args);
void ConvertYUV4224ToYCbCrA_C(const KernelArgs& args);
void ConvertYUV4444ToUYVY_C(const KernelArgs& args);
void ConvertYUV4444ToYUV4224_C(const KernelArgs& args);
void ConvertYCbCrAToYUV4224_C(const KernelArgs& args);
void ConvertYCbCr24ToUYVY_C(const KernelArgs& args);
/// Takes the mean of a pair's chroma.
void ConvertYUV444ToUYVY_C(const KernelArgs& args);
void ConvertUYVYToYUY2_C(const KernelArgs& args);
void ConvertYUY2ToUYVY_C(const KernelArgs& args);
void ConvertUYVYToMonochrome_C(const KernelArgs& args);
/// The width must be a multiple of kTenBitGroupPixels.
void ConvertUYVYToYUV422x10_C(const KernelArgs& args);
inline constexpr uint32_t kTenBitGroupPixels = 8;

// Between shaped and straight layouts.
void ConvertShapedYUV4224ToYCbCrA_C(const KernelArgs& args);
void ConvertYUV4224ToShapedYCbCrA_C(const KernelArgs& args);
void ConvertUYVYToShapedYCbCrA_C(const KernelArgs& args);
void ConvertYUV4224ToShapedBGRA_C(const KernelArgs& args);
void ConvertShapedYUV4224ToBGRA_C(const KernelArgs& args);
void ConvertBGRAToShapedYUV4224_C(const KernelArgs& args);
void ConvertShapedBGRAToYUV4224_C(const KernelArgs& args);

// Copies of plane 0, by the size of its pixels.
void CopyRows32bit(const KernelArgs& args);
void CopyRows24bit(const KernelArgs& args);
void CopyRows8bit(const KernelArgs& args);
void CopyUyvyPlane(const KernelArgs& args);
/// Does nothing for a target without an alpha plane.
void CopyAlphaPlane(const KernelArgs& args);
/// Sets the target's alpha plane to `args.alpha`.
void FillPlane8bit(const KernelArgs& args);

/// One kernel after the other.
template <Kernel... kSteps>
void InTurn(const KernelArgs& args) {
  (kSteps(args), ...);
}

}  // namespace Ixo2::convert
