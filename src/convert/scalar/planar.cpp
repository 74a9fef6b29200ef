/*
 * Scalar conversions between planar YCbCr and BGRA or RGB24, with the colour transform taken from
 * the arguments. Planar sources are read pixel by pixel through ConvertPixels; planar targets go
 * through ConvertAveraging, which transforms each pixel first and then takes the mean chroma of
 * the group.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"

namespace Ixo2::convert {

using namespace layout;

void ConvertYUV420PToBGRA_C(const KernelArgs& args) { ConvertPixels<Yuv420P, Bgra>(args, TransformOf(args)); }

void ConvertYUV411PToBGRA_C(const KernelArgs& args) { ConvertPixels<Yuv411P, Bgra>(args, TransformOf(args)); }

// Four pixels whose Cb is 100, 101, 101 and 101 after the transform store 403 / 4 = 100.
void ConvertBGRAToYUV420P_C(const KernelArgs& args) { ConvertAveraging<Bgra, Yuv420P>(args, TransformOf(args)); }

void ConvertBGRAToYUV411P_C(const KernelArgs& args) { ConvertAveraging<Bgra, Yuv411P>(args, TransformOf(args)); }

void ConvertBGRAToYUV422P_C(const KernelArgs& args) { ConvertAveraging<Bgra, Yuv422P>(args, TransformOf(args)); }

void ConvertBGRAToYUV422PB_C(const KernelArgs& args) { ConvertAveraging<Bgra, Yuv422PB>(args, TransformOf(args)); }

void ConvertRGB24ToYUV420P_C(const KernelArgs& args) { ConvertAveraging<Rgb24, Yuv420P>(args, TransformOf(args)); }

void ConvertRGB24ToYUV422P_C(const KernelArgs& args) { ConvertAveraging<Rgb24, Yuv422P>(args, TransformOf(args)); }

}  // namespace Ixo2::convert
