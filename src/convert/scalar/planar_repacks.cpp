/*
 * Moves YCbCr samples between packed and planar layouts with no colour transform, so kSamePixel is
 * the step throughout. ConvertPixels serves the targets that can take the chroma of a group's
 * first pixel, ConvertAveraging the 4:2:0 ones, whose chroma stands for two lines.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"

namespace Ixo2::convert {

using namespace layout;

void ConvertUYVYToYUV422P_C(const KernelArgs& args) { ConvertPixels<Uyvy, Yuv422P>(args, kSamePixel); }

void ConvertYUY2ToYUV422P_C(const KernelArgs& args) { ConvertPixels<Yuy2, Yuv422P>(args, kSamePixel); }

// Both pixels of a pair carry its chroma, so Cb 100 on one line and 103 on the other give 406 / 4
// = 101.
void ConvertUYVYToYUV420P_C(const KernelArgs& args) { ConvertAveraging<Uyvy, Yuv420P>(args, kSamePixel); }

void ConvertYUY2ToYUV420P_C(const KernelArgs& args) { ConvertAveraging<Yuy2, Yuv420P>(args, kSamePixel); }

void ConvertUYVYToYUV422PB_C(const KernelArgs& args) { ConvertPixels<Uyvy, Yuv422PB>(args, kSamePixel); }

void ConvertYUV420PToUYVY_C(const KernelArgs& args) { ConvertPixels<Yuv420P, Uyvy>(args, kSamePixel); }

void ConvertYUV420PToYUY2_C(const KernelArgs& args) { ConvertPixels<Yuv420P, Yuy2>(args, kSamePixel); }

void ConvertYUV422PBToUYVY_C(const KernelArgs& args) { ConvertPixels<Yuv422PB, Uyvy>(args, kSamePixel); }

}  // namespace Ixo2::convert
