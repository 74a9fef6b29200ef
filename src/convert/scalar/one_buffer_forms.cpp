/*
 * Lets the planar kernels run on a picture given as one buffer: each function has the chroma
 * planes of the planar side worked out for the format code it names, then hands the completed
 * arguments to the kernel for separate planes.
 */
#include "convert/one_buffer.h"
#include "convert/scalar/kernels.h"

namespace Ixo2::convert {

void ConvertYUV420PToBGRA_OneBuffer_C(const KernelArgs& args) {
  ConvertYUV420PToBGRA_C(WithSourceChroma(args, PixelFormatCode::Yuv420P));
}

// This calls the same function as the Yuv420P form, so only the format code tells the two line
// orders apart.
void ConvertYUV420PIToBGRA_OneBuffer_C(const KernelArgs& args) {
  ConvertYUV420PIToBGRA_C(WithSourceChroma(args, PixelFormatCode::Yuv420PI));
}

void ConvertBGRAToYUV420P_OneBuffer_C(const KernelArgs& args) {
  ConvertBGRAToYUV420P_C(WithTargetChroma(args, PixelFormatCode::Yuv420P));
}

void ConvertBGRAToYUV420PI_OneBuffer_C(const KernelArgs& args) {
  ConvertBGRAToYUV420PI_C(WithTargetChroma(args, PixelFormatCode::Yuv420PI));
}

void ConvertBGRAToYUV411P_OneBuffer_C(const KernelArgs& args) {
  ConvertBGRAToYUV411P_C(WithTargetChroma(args, PixelFormatCode::Yuv411P));
}

void ConvertUYVYToYUV420P_OneBuffer_C(const KernelArgs& args) {
  ConvertUYVYToYUV420P_C(WithTargetChroma(args, PixelFormatCode::Yuv420P));
}

void ConvertUYVYToYUV422P_OneBuffer_C(const KernelArgs& args) {
  ConvertUYVYToYUV422P_C(WithTargetChroma(args, PixelFormatCode::Yuv422P));
}

}  // namespace Ixo2::convert
