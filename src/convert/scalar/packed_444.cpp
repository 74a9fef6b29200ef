/*
 * Converts between layouts that keep full chroma for each pixel, so no samples are shared and each
 * kernel is just two layouts and a per-pixel step.
 */
#include "convert/scalar/kernels.h"
#include "convert/scalar/walk.h"

namespace Ixo2::convert {

using namespace layout;

// Both layouts are the same type, so the transform alone decides the direction.
void ConvertBGRAandYUV4444_C(const KernelArgs& args) { ConvertPixels<Bgra, Yuv4444>(args, TransformOf(args)); }

void ConvertBGRAToYUV4444Plus_C(const KernelArgs& args) {
  ConvertPixels<Bgra, Yuv4444>(
      args, [&](Pixel pixel) { return TransformStudioPixel(args.params.transform, args.plusFunction, pixel); });
}

void ConvertBGRAToYUV4444Fixed_C(const KernelArgs& args) {
  ConvertPixels<Bgra, Yuv4444>(args, [](Pixel pixel) {
    const auto weigh = [&](int blue, int green, int red, int zero) {
      // The shift rounds down, also below zero. White gives luma 16 + (56288 * 255 >> 16) = 235,
      // and the chroma weights sum to 0, so greys give 128. No result leaves the byte range, hence
      // no clamp.
      return static_cast<uint8_t>(zero + ((blue * pixel.c0 + green * pixel.c1 + red * pixel.c2) >> 16));
    };
    return Pixel{weigh(28784, -19072, -9712, kChromaZero), weigh(6416, 33040, 16832, kLumaZero),
                 weigh(-4680, -24104, 28784, kChromaZero), pixel.a};
  });
}

void ConvertRGB24ToBGRA_C(const KernelArgs& args) { ConvertPixels<Rgb24, Bgra>(args, kSamePixel); }

void ConvertBGRAToRGB24_C(const KernelArgs& args) { ConvertPixels<Bgra, Rgb24>(args, kSamePixel); }

void ConvertBGRAToYCbCrA_C(const KernelArgs& args) { ConvertPixels<Bgra, YCbCrA>(args, TransformOf(args)); }

// Shaping comes last because it needs the transformed alpha; at alpha 0 the colour falls to its
// zero levels.
void ConvertBGRAToShapedYCbCrA_C(const KernelArgs& args) {
  ConvertPixels<Bgra, YCbCrA>(args,
                              [transform = TransformOf(args)](Pixel pixel) { return ShapeYCbCr(transform(pixel)); });
}

}  // namespace Ixo2::convert
