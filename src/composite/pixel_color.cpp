/*
 * Converts one packed colour between RGB and YCbCr in floating point; both functions compute three
 * channels and let WithColor pack them with the input's alpha.
 */
#include "composite/pixel_color.h"

#include "composite/mix.h"

namespace Ixo2::composite {
namespace {

uint32_t WithColor(uint32_t pixel, double first, double second, double third) {
  const uint8_t bytes[] = {TruncateToByte(first), TruncateToByte(second), TruncateToByte(third), AlphaOf(pixel)};
  return LoadUnaligned<uint32_t>(bytes);
}

}  // namespace

uint32_t ConvertRGBToYCbCrPixel(uint32_t color) {
  const double b = ByteOf(color, 0), g = ByteOf(color, 1), r = ByteOf(color, 2);
  // The extra half in each offset makes the truncation round: white gives y = 235.545, stored as
  // 235. Backwards, that 235 gives 254.916, stored as 254.
  const double cb = -0.148 * r - 0.291 * g + 0.439 * b + 128.5;
  const double y = 0.257 * r + 0.504 * g + 0.098 * b + 16.5;
  const double cr = 0.439 * r - 0.368 * g - 0.071 * b + 128.5;
  return WithColor(color, cb, y, cr);
}

uint32_t ConvertYCbCrToRGBPixel(uint32_t color) {
  const double cb = ByteOf(color, 0) - 128, luma = 1.164 * (ByteOf(color, 1) - 16), cr = ByteOf(color, 2) - 128;
  return WithColor(color, luma + 2.018 * cb, luma - 0.391 * cb - 0.813 * cr, luma + 1.596 * cr);
}

}  // namespace Ixo2::composite
