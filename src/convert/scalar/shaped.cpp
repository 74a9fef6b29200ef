/*
 * Conversions that add or remove premultiplied alpha, here called shaping, or that read or write a
 * shaped layout. The step handed to the loops fixes the order of the work: RGB is shaped after the
 * transform and unshaped before it.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"

namespace Ixo2::convert {

using namespace layout;

void ConvertShapedYUV4224ToYCbCrA_C(const KernelArgs& args) {
  ConvertPixels<Yuv4224, YCbCrA>(args, [](Pixel pixel) { return UnshapeYCbCr(pixel); });
}

void ConvertYUV4224ToShapedYCbCrA_C(const KernelArgs& args) {
  ConvertPixels<Yuv4224, YCbCrA>(args, [](Pixel pixel) { return ShapeYCbCr(pixel); });
}

void ConvertUYVYToShapedYCbCrA_C(const KernelArgs& args) {
  ConvertPixels<Uyvy, YCbCrA>(args, [](Pixel pixel) { return ShapeYCbCr(pixel); });
}

void ConvertYUV4224ToShapedBGRA_C(const KernelArgs& args) {
  ConvertPixels<Yuv4224, Bgra>(
      args, [transform = TransformOf(args)](Pixel pixel) { return ShapeRgbByDivision(transform(pixel)); });
}

void ConvertShapedYUV4224ToBGRA_C(const KernelArgs& args) {
  ConvertPixels<ShapedYuv4224, Bgra>(args, TransformOf(args));
}

// WithAlpha puts the source's alpha back on the transformed pixel, so the transform has no say in
// it.
void ConvertBGRAToShapedYUV4224_C(const KernelArgs& args) {
  ConvertAveraging<Bgra, ShapedYuv4224>(
      args, [transform = TransformOf(args)](Pixel pixel) { return WithAlpha(transform(pixel), pixel.a); });
}

// Unshaping comes before the chroma is averaged, so a faint pixel weighs as much in the mean as an
// opaque one.
void ConvertShapedBGRAToYUV4224_C(const KernelArgs& args) {
  ConvertAveraging<Bgra, Yuv4224>(
      args, [transform = TransformOf(args)](Pixel pixel) { return WithAlpha(transform(UnshapeRgb(pixel)), pixel.a); });
}

}  // namespace Ixo2::convert
