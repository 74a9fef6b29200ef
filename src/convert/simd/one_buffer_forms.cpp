/*
 * Serves planar images held in one buffer: each entry has the chroma planes filled in for its
 * planar side, then hands the completed arguments to the kernel for separate planes. The format
 * code must name the layout of that side, since the planes are derived from it.
 */
#include "convert/one_buffer.h"
#include "convert/simd/kernels.h"

namespace Ixo2::convert {

void ConvertYUV420PToBGRA_OneBuffer_MMX(const KernelArgs& args) {
  ConvertYUV420PToBGRA_MMX(WithSourceChroma(args, PixelFormatCode::Yuv420P));
}

void ConvertYUV420PToBGRA_OneBuffer_SSE2(const KernelArgs& args) {
  ConvertYUV420PToBGRA_SSE2(WithSourceChroma(args, PixelFormatCode::Yuv420P));
}

void ConvertYUV420PIToBGRA_OneBuffer_MMX(const KernelArgs& args) {
  ConvertYUV420PIToBGRA_MMX(WithSourceChroma(args, PixelFormatCode::Yuv420PI));
}

void ConvertBGRAToYUV420P_OneBuffer_MMX(const KernelArgs& args) {
  ConvertBGRAToYUV420P_MMX(WithTargetChroma(args, PixelFormatCode::Yuv420P));
}

// Calls the same function as the entry above under another name, so only the format code makes the
// result differ.
void ConvertBGRAToYUV420PI_OneBuffer_MMX(const KernelArgs& args) {
  ConvertBGRAToYUV420PI_MMX(WithTargetChroma(args, PixelFormatCode::Yuv420PI));
}

void ConvertBGRAToYUV411P_OneBuffer_MMX(const KernelArgs& args) {
  ConvertBGRAToYUV411P_MMX(WithTargetChroma(args, PixelFormatCode::Yuv411P));
}

void ConvertUYVYToYUV420P_OneBuffer_MMX(const KernelArgs& args) {
  ConvertUYVYToYUV420P_MMX(WithTargetChroma(args, PixelFormatCode::Yuv420P));
}

void ConvertUYVYToYUV422P_OneBuffer_MMX(const KernelArgs& args) {
  ConvertUYVYToYUV422P_MMX(WithTargetChroma(args, PixelFormatCode::Yuv422P));
}

}  // namespace Ixo2::convert
