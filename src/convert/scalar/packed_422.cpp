/*
 * Converts packed 4:2:2 to RGB and back by pairing two layouts with a per-pixel transform. RGB
 * targets repeat a pair's chroma, while 4:2:2 targets store the mean of what its two pixels give.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"

namespace Ixo2::convert {

using namespace layout;

void ConvertUYVYToBGRA_C(const KernelArgs& args) { ConvertPixels<Uyvy, Bgra>(args, TransformOf(args)); }

void ConvertYUY2ToBGRA_C(const KernelArgs& args) { ConvertPixels<Yuy2, Bgra>(args, TransformOf(args)); }

void ConvertUYVYToRGB24_C(const KernelArgs& args) { ConvertPixels<Uyvy, Rgb24>(args, TransformOf(args)); }

void ConvertYUY2ToRGB24_C(const KernelArgs& args) { ConvertPixels<Yuy2, Rgb24>(args, TransformOf(args)); }

void ConvertYUV4224ToBGRA_C(const KernelArgs& args) { ConvertPixels<Yuv4224, Bgra>(args, TransformOf(args)); }

void ConvertBGRAToUYVY_C(const KernelArgs& args) { ConvertAveraging<Bgra, Uyvy>(args, TransformOf(args)); }

void ConvertBGRAToYUY2_C(const KernelArgs& args) { ConvertAveraging<Bgra, Yuy2>(args, TransformOf(args)); }

void ConvertRGB24ToUYVY_C(const KernelArgs& args) { ConvertAveraging<Rgb24, Uyvy>(args, TransformOf(args)); }

void ConvertRGB24ToYUY2_C(const KernelArgs& args) { ConvertAveraging<Rgb24, Yuy2>(args, TransformOf(args)); }

// The transform adds its offsets to alpha too, so the source's alpha is put back and reaches the
// alpha plane unchanged.
void ConvertBGRAToYUV4224_C(const KernelArgs& args) {
  ConvertAveraging<Bgra, Yuv4224>(
      args, [transform = TransformOf(args)](Pixel pixel) { return WithAlpha(transform(pixel), pixel.a); });
}

// The pixels of a pair differ in luma, which the matrix may mix into chroma, so their results are
// averaged again.
void ConvertUYVYToUYVY_C(const KernelArgs& args) { ConvertAveraging<Uyvy, Uyvy>(args, TransformOf(args)); }

}  // namespace Ixo2::convert
