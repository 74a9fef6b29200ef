/*
 * Computes one pixel of a studio-range conversion: the input is limited, transformed and given its
 * plus function in doubles, and only then clamped and truncated to bytes.
 */
#include "convert/scalar/pixel.h"

namespace Ixo2::convert {
namespace {

// The alpha passed in also becomes the result's alpha, so MultiplyByInvertedAlpha returns the
// inverted one.
Channels<double> Scale(const Channels<double>& color, double alpha) {
  const double factor = alpha / 255;
  return {color.c0 * factor, color.c1 * factor, color.c2 * factor, alpha};
}

// Takes away the part a background has in a pixel blended over it. At alpha 51 that is 0.8, so a
// white background costs luma 188; at alpha 255 nothing changes.
Channels<double> SubtractBackground(const Channels<double>& color, double luma) {
  const double share = (255 - color.a) / 255;
  return {color.c0 - kChromaZero * share, color.c1 - luma * share, color.c2 - kChromaZero * share, color.a};
}

Channels<double> Apply(PlusFunction function, const Channels<double>& color) {
  switch (function) {
    case PlusFunction::InvertAlpha: return {color.c0, color.c1, color.c2, 255 - color.a};
    case PlusFunction::MultiplyByAlpha: return Scale(color, color.a);
    case PlusFunction::MultiplyByInvertedAlpha: return Scale(color, 255 - color.a);
    case PlusFunction::SubtractBlack: return SubtractBackground(color, kLumaZero);
    case PlusFunction::SubtractWhite: return SubtractBackground(color, kStudioWhite);
    case PlusFunction::OpaqueAlpha: return {color.c0, color.c1, color.c2, 255};
    default: return color;
  }
}

}  // namespace

Pixel TransformStudioPixel(const ColorTransform& transform, PlusFunction function, Pixel in) {
  const auto limit = [](uint8_t sample) { return std::clamp(sample, kLumaZero, kStudioWhite); };
  // Alpha is not limited, as it uses the full 0..255.
  const Pixel limited{limit(in.c0), limit(in.c1), limit(in.c2), in.a};
  return TruncateToPixel(Apply(function, TransformUnclamped(transform, limited)));
}

}  // namespace Ixo2::convert
